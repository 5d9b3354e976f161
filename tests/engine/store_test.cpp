// The file-backed key-value store: round trips, the on-disk format, damage handling, refused
// keys, unwritable folders and the default location.
#include "stage/store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "stage/log.h"
#include "store_fixture.h"

namespace {

namespace fs = std::filesystem;

// The first line of every store file these tests write.
constexpr std::string_view kHeader = "test-store 1";

using namespace store_fixture;  // NOLINT(google-build-using-namespace)

using FileStore = StoreFolderTest;

// The inner scope destroys the first store before the second opens the file, so the values below
// can only come from disk. INT_MIN gets its own key because its magnitude, 2147483648, does not
// fit an int: a reader that parsed the digits first and negated them afterwards would overflow.
TEST_F(FileStore, ValuesSurviveANewInstance) {
  {
    stage::FileStore store(path, kHeader);
    EXPECT_EQ(store.get_int("ABSENT"), 0);
    store.set_int("COIN_TEMP_KEY", 120);
    store.set_int("COIN_TEMP_KEY", 125);  // the later write wins
    store.set_int("NEGATIVE", -7);
    store.set_int("MIN", INT_MIN);
    store.set_int("MAX", INT_MAX);
    store.set_int("with space", 3);
    store.flush();
  }
  stage::FileStore reloaded(path, kHeader);
  EXPECT_EQ(reloaded.get_int("COIN_TEMP_KEY"), 125);
  EXPECT_EQ(reloaded.get_int("NEGATIVE"), -7);
  EXPECT_EQ(reloaded.get_int("MIN"), INT_MIN);
  EXPECT_EQ(reloaded.get_int("MAX"), INT_MAX);
  EXPECT_EQ(reloaded.get_int("with space"), 3);
  EXPECT_EQ(reloaded.get_int("ABSENT"), 0);
}

// The value 2 is still pending when the store is destroyed. Reading 1 back shows that neither
// set_int nor the destructor writes the file, so a value that must be kept needs a flush after it.
TEST_F(FileStore, UnflushedValuesAreNotOnDisk) {
  {
    stage::FileStore store(path, kHeader);
    store.set_int("A", 1);
    store.flush();
    store.set_int("A", 2);
  }
  EXPECT_EQ(stage::FileStore(path, kHeader).get_int("A"), 1);
}

TEST_F(FileStore, WritesTheDocumentedFormatToTheFileAndItsCopy) {
  stage::FileStore store(path, kHeader);
  store.set_int("Z", INT_MAX);
  store.set_int("B_KEY", 0);
  store.set_int("B KEY", -5);
  store.set_int("A_KEY", 1);
  store.flush();
  // Sorted by byte value (' ' before '_'); the checksum is the CRC-32 of the lines above it.
  const std::string expected =
      "test-store 1\n"
      "A_KEY=1\n"
      "B KEY=-5\n"
      "B_KEY=0\n"
      "Z=2147483647\n"
      "checksum=a8a73240\n";
  EXPECT_EQ(read_file(path), expected);
  EXPECT_EQ(read_file(path + ".bak"), expected);
  // A flush writes through these two temporary names, and neither may be left behind once it is
  // done.
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  EXPECT_FALSE(fs::exists(path + ".bak.tmp"));
}

TEST_F(FileStore, EveryFlushWritesEvenWithoutChanges) {
  stage::FileStore store(path, kHeader);
  store.set_int("A", 1);
  store.flush();
  // Both files are removed behind the store's back. A flush that skipped its work because no value
  // had changed would leave them missing.
  fs::remove(path);
  fs::remove(path + ".bak");
  store.flush();
  EXPECT_EQ(stage::FileStore(path, kHeader).get_int("A"), 1);
  EXPECT_TRUE(fs::exists(path + ".bak"));
}

TEST_F(FileStore, CreatesMissingFoldersForItselfOnly) {
  const std::string nested = folder.file("a/b/progress.store");
  stage::FileStore store(nested, kHeader);
  EXPECT_FALSE(fs::exists(folder.path() / "a")) << "nothing is created before the first flush";
  store.set_int("A", 4);
  store.flush();
  EXPECT_EQ(stage::FileStore(nested, kHeader).get_int("A"), 4);
  // The mask drops the file type bits, and 0700 gives access to the owner alone. Folders made with
  // mode 0777 under the common umask 022 would show 0755 and fail here.
  for (const char* sub : {"a", "a/b"}) {
    struct stat info {};
    ASSERT_EQ(::stat((folder.path() / sub).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << sub;
  }
}

// Each way of damaging the main file; the copy written by the same flush must be used instead.
struct Damage {
  const char* name;
  std::function<std::string(const std::string&)> apply;  // good contents -> damaged contents
};

// The entries count on the file saved by the test below: the 12 characters of the header,
// COINS=30, LEVEL=7 and the checksum line. So substr(12) keeps everything from the first newline
// on, and rfind("check") cuts off the last line while the values stay whole.
const Damage kDamages[] = {
    {"truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
    {"cut before the checksum", [](const std::string& s) { return s.substr(0, s.rfind("check")); }},
    {"flipped value digit",
     [](const std::string& s) {
       // COINS sorts first but its value starts with 3, so the first =7 belongs to LEVEL. LEVEL=8
       // is still a well-formed line, and only the checksum can expose it.
       std::string d = s;
       d[d.find("=7") + 1] = '8';
       return d;
     }},
    {"flipped checksum digit",
     [](const std::string& s) {
       std::string d = s;
       // The last character is the newline, so size() - 2 is the final checksum digit. Swapping 0
       // for 1 and anything else for 0 changes it whatever it was.
       char& c = d[d.size() - 2];
       c = c == '0' ? '1' : '0';
       return d;
     }},
    {"garbage", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0junk", 14); }},
    {"empty", [](const std::string&) { return std::string(); }},
    {"other version", [](const std::string& s) { return "test-store 2" + s.substr(12); }},
    {"another program's file", [](const std::string& s) { return "other-store 1" + s.substr(12); }},
    {"extra line after the checksum", [](const std::string& s) { return s + "X=1\n"; }},
};

TEST_F(FileStore, DamagedFileFallsBackToTheCopyAndWarnsOnce) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    TempFolder own;  // a fresh folder for each damage
    const std::string file = own.file("progress.store");
    save_values(file, kHeader, {{"LEVEL", 7}, {"COINS", 30}});
    write_file(file, damage.apply(read_file(file)));

    WarningCapture warnings;
    stage::FileStore store(file, kHeader);
    EXPECT_EQ(store.get_int("LEVEL"), 7);
    EXPECT_EQ(store.get_int("COINS"), 30);
    store.get_int("LEVEL");
    ASSERT_EQ(warnings.lines().size(), 1u);
    EXPECT_NE(warnings.lines()[0].find(file), std::string::npos) << warnings.lines()[0];

    // The next flush repairs the main file.
    store.flush();
    WarningCapture quiet;
    EXPECT_EQ(stage::FileStore(file, kHeader).get_int("LEVEL"), 7);
    // The value alone would prove little, since the copy also holds 7. The silence shows that the
    // main file was accepted.
    EXPECT_TRUE(quiet.lines().empty());
  }
}

TEST_F(FileStore, DamagedFileAndCopyStartEmpty) {
  write_file(path, "not a store");
  // The copy has the right header and a well-formed line, so its checksum is what rules it out;
  // were it accepted, A would read 1. One warning covers both files.
  write_file(path + ".bak", "test-store 1\nA=1\nchecksum=00000000\n");
  WarningCapture warnings;
  stage::FileStore store(path, kHeader);
  EXPECT_EQ(store.get_int("A"), 0);
  EXPECT_EQ(warnings.lines().size(), 1u);
  store.set_int("A", 2);
  store.flush();
  EXPECT_EQ(stage::FileStore(path, kHeader).get_int("A"), 2);
}

// Unlike damage, a missing main file brings no warning: the copy is used silently.
TEST_F(FileStore, MissingFileIsReplacedByTheCopy) {
  save_values(path, kHeader, {{"A", 9}});
  fs::remove(path);
  WarningCapture warnings;
  EXPECT_EQ(stage::FileStore(path, kHeader).get_int("A"), 9);
  EXPECT_TRUE(warnings.lines().empty());
}

TEST_F(FileStore, InvalidKeysAreRefusedAndReportedOnce) {
  // An equals sign or a line break in a key would be mistaken for the structure of the key=value
  // lines. The last key needs its length of 7 spelled out, or the string would end at the NUL.
  const std::string bad_keys[] = {"",         "A=B",         "line\nbreak",
                                  "tab\tkey", "caf\xc3\xa9", std::string("nul\0key", 7)};
  WarningCapture warnings;
  stage::FileStore store(path, kHeader);
  store.set_int("GOOD", 1);
  for (const std::string& key : bad_keys) {
    SCOPED_TRACE(key);
    store.set_int(key, 5);
    store.set_int(key, 6);
    EXPECT_EQ(store.get_int(key), 0);
  }
  // Six keys set twice each make twelve refused writes but six warnings: the limit is one per key,
  // not one per store.
  EXPECT_EQ(warnings.lines().size(), std::size(bad_keys));
  store.flush();
  stage::FileStore reloaded(path, kHeader);
  EXPECT_EQ(reloaded.get_int("GOOD"), 1);
  EXPECT_EQ(warnings.lines().size(), std::size(bad_keys)) << "the written file must load cleanly";
}

TEST_F(FileStore, UnwritableFolderKeepsValuesInMemoryAndWarnsOnce) {
  // A regular file where a folder should be: no one, not even root, can create the store there.
  write_file(folder.file("blocker"), "");
  const std::string blocked = folder.file("blocker/progress.store");
  WarningCapture warnings;
  stage::FileStore store(blocked, kHeader);
  store.set_int("A", 3);
  store.flush();
  store.set_int("A", 4);
  // This flush fails like the first. It adds no warning, and neither failure drops the value in
  // memory.
  store.flush();
  EXPECT_EQ(store.get_int("A"), 4);
  ASSERT_EQ(warnings.lines().size(), 1u);
  EXPECT_NE(warnings.lines()[0].find(blocked), std::string::npos);
}

// Sets or unsets an environment variable for the scope, restoring the old value.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer from getenv may not survive the setenv or
    // unsetenv that follows. name_ stays a bare pointer, so the name must outlive the object.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_.empty() ? ::unsetenv(name_) : ::setenv(name_, old_.c_str(), 1); }

 private:
  const char* name_;
  std::string old_;
};

TEST_F(FileStore, DefaultPathFollowsTheDataFolderConvention) {
  // HOME stays fixed while XDG_DATA_HOME varies: an absolute path is used, an unset or relative
  // one falls back to .local/share under HOME.
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(stage::FileStore::default_folder("some-game"), "/data/xdg/some-game");
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(stage::FileStore::default_folder("some-game"), "/home/player/.local/share/some-game");
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(stage::FileStore::default_folder("some-game"), "/home/player/.local/share/some-game");
  }
}

TEST(MemoryStore, RecordsWritesAndFlushesInOrder) {
  stage::MemoryStore store;
  EXPECT_EQ(store.get_int("A"), 0);
  // get_int gives 0 for an absent key, while stored gives nullopt and so can tell absence from a
  // stored 0.
  EXPECT_EQ(store.stored("A"), std::nullopt);
  store.set_int("A", 1);
  store.flush();
  store.set_int("A", 2);
  EXPECT_EQ(store.get_int("A"), 2);
  EXPECT_EQ(store.stored("A"), 2);
  using Kind = stage::MemoryStore::Event::Kind;
  const auto& events = store.events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, Kind::Write);
  EXPECT_EQ(events[0].key, "A");
  EXPECT_EQ(events[0].value, 1);
  EXPECT_EQ(events[1].kind, Kind::Flush);
  EXPECT_EQ(events[2].kind, Kind::Write);
  EXPECT_EQ(events[2].value, 2);
}

}  // namespace
