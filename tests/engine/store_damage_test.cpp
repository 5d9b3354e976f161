// The file store against damage it did not cause: every truncation and every single-bit flip of
// a real progress file, with and without a good copy beside it, and a main file that cannot be
// replaced at all. Nothing may load wrong values, and nothing is lost while a good copy exists.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "stage/log.h"
#include "stage/store.h"
#include "store_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "burger-counter-store 1";

using namespace store_fixture;  // NOLINT(google-build-using-namespace)

using Values = std::map<std::string, int>;

// The progress of a player some way into the game: marker, balance and the 70 level flags.
Values some_progress() {
  Values values = {{"ONE_TIME_LOAD_KEY", 1}, {"COIN_TEMP_KEY", 12345}};
  for (int level = 1; level <= 70; ++level) {
    values["UNLOCK_LEVEL_" + std::to_string(level) + "_KEY"] = level <= 23 ? 1 : 0;
  }
  return values;
}

Values loaded(stage::FileStore& store, const Values& keys) {
  Values values;
  for (const auto& [key, value] : keys) {
    if (store.contains(key)) values[key] = store.get_int(key);
  }
  return values;
}

class StoreDamage : public ::testing::Test {
 protected:
  StoreDamage() {
    save_values(path, kHeader, progress);
    good = read_file(path);
  }

  // The good copy beside the main file, or none. Loading never writes, so it stays as it is.
  void use_copy(bool with_copy) {
    if (with_copy) {
      write_file(path + ".bak", good);
    } else {
      fs::remove(path + ".bak");
    }
  }

  // Loads with `damaged` as the main file.
  void expect_safe_load(const std::string& damaged, bool with_copy, const std::string& what) {
    write_file(path, damaged);
    WarningCapture warnings;
    stage::FileStore store(path, kHeader);
    const Values values = loaded(store, progress);
    if (with_copy) {
      ASSERT_EQ(values, progress) << what << ": lost progress although a good copy existed";
    } else {
      // Either the damage did not matter, or the store starts empty and says so.
      ASSERT_TRUE(values == progress || values.empty()) << what << ": loaded wrong values";
      if (values.empty()) {
        ASSERT_EQ(warnings.lines().size(), 1u) << what;
      }
    }
    ASSERT_LE(warnings.lines().size(), 1u) << what;
  }

  TempFolder folder;
  const std::string path = folder.file("progress.store");
  const Values progress = some_progress();
  std::string good;
};

TEST_F(StoreDamage, EveryTruncationLoadsTheCopyOrNothing) {
  for (const bool with_copy : {true, false}) {
    use_copy(with_copy);
    for (std::size_t length = 0; length < good.size(); ++length) {
      expect_safe_load(
          good.substr(0, length), with_copy,
          "cut to " + std::to_string(length) + (with_copy ? " with" : " without") + " a copy");
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(StoreDamage, EverySingleBitFlipLoadsTheCopyOrNothing) {
  for (const bool with_copy : {true, false}) {
    use_copy(with_copy);
    for (std::size_t at = 0; at < good.size(); ++at) {
      for (int bit = 0; bit < 8; ++bit) {
        std::string damaged = good;
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
        expect_safe_load(damaged, with_copy,
                         "bit " + std::to_string(bit) + " of byte " + std::to_string(at) +
                             (with_copy ? " with" : " without") + " a copy");
        if (HasFatalFailure()) return;
      }
    }
  }
}

// A folder where the main file should be: it cannot be replaced, but every flush still reaches
// the copy, leaves no temporary file behind and warns once.
TEST(StoreMainFileBlocked, TheCopyIsStillWrittenAndTheNextLaunchLoadsIt) {
  TempFolder folder;
  const std::string path = folder.file("progress.store");
  fs::create_directory(path);
  {
    WarningCapture warnings;
    stage::FileStore store(path, kHeader);
    store.set_int("COIN_TEMP_KEY", 700);
    store.flush();
    store.set_int("UNLOCK_LEVEL_2_KEY", 1);
    store.flush();
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    ASSERT_EQ(warnings.lines().size(), 2u) << "one for the unreadable main file, one for writing";
    EXPECT_NE(warnings.lines()[1].find("cannot replace store file " + path), std::string::npos)
        << warnings.lines()[1];
    EXPECT_NE(warnings.lines()[1].find(path + ".bak"), std::string::npos) << warnings.lines()[1];
  }
  WarningCapture quiet_here;  // the unreadable main file is reported again, as at every launch
  stage::FileStore next_launch(path, kHeader);
  EXPECT_EQ(next_launch.get_int("COIN_TEMP_KEY"), 700);
  EXPECT_EQ(next_launch.get_int("UNLOCK_LEVEL_2_KEY"), 1);
}

// A file that cannot be read is not a damaged one: the warning gives the system's reason.
TEST(StoreUnreadable, TheWarningSaysWhyNotDamaged) {
  TempFolder folder;
  const std::string long_name = folder.file(std::string(300, 'a'));
  const std::string a_folder = folder.file("progress.store");
  fs::create_directory(a_folder);
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {{long_name, "File name too long"}, {a_folder, "Is a directory"}};
  for (const auto& c : cases) {
    WarningCapture warnings;
    stage::FileStore store(c.path, kHeader);
    ASSERT_EQ(warnings.lines().size(), 1u) << c.reason;
    EXPECT_NE(warnings.lines()[0].find("cannot read store file"), std::string::npos)
        << warnings.lines()[0];
    EXPECT_NE(warnings.lines()[0].find(c.reason), std::string::npos) << warnings.lines()[0];
    EXPECT_EQ(warnings.lines()[0].find("damaged"), std::string::npos) << warnings.lines()[0];
  }
}

}  // namespace
