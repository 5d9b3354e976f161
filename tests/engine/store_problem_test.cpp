// Why saving fails, as the stores report it, and the one rule every store reads numbers with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "stage/log.h"
#include "stage/store.h"
#include "store_fixture.h"

namespace {

namespace fs = std::filesystem;

using FileStore = store_fixture::StoreFolderTest;

// Keeps the expected warnings out of the test's output.
class QuietLog {
 public:
  QuietLog() {
    stage::set_log_sink([](stage::LogLevel, std::string_view, std::string_view) {});
  }
  ~QuietLog() { stage::set_log_sink({}); }
};

TEST(StoredNumbers, OnlyPlainDecimalWholeNumbersInRangeAreRead) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"0", 0},
      {"16", 16},
      {"-5", -5},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", {}},
      {"-2147483649", {}},
      {"", {}},
      {" 0x10 ", {}},
      {"0x10", {}},
      {"1e3", {}},
      {"+5", {}},
      {" 5", {}},
      {"5 ", {}},
      {"1.0", {}},
      {"-", {}},
      {"--1", {}},
      {"12abc", {}},
      {"NaN", {}},
      {"Infinity", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(stage::parse_stored_int(c.text), c.value);
  }
}

// Both files are written through a link to /dev/full, whose every write fails with ENOSPC: a
// full disk that even root cannot write to. The failed flush removes the links, so the next
// flush finds room again.
TEST_F(FileStore, AFullDiskIsReportedUntilAFlushSucceeds) {
  QuietLog quiet;
  stage::FileStore store(path, "test-store 1");
  EXPECT_EQ(store.save_problem(), stage::SaveProblem::None);
  fs::create_symlink("/dev/full", path + ".tmp");
  fs::create_symlink("/dev/full", path + ".bak.tmp");
  store.set_int("A", 1);
  store.flush();
  EXPECT_EQ(store.save_problem(), stage::SaveProblem::DiskFull);
  store.flush();
  EXPECT_EQ(store.save_problem(), stage::SaveProblem::None);
  EXPECT_EQ(stage::FileStore(path, "test-store 1").get_int("A"), 1);
}

TEST_F(FileStore, AFolderThatCannotBeMadeIsAnotherProblem) {
  QuietLog quiet;
  std::ofstream(folder.file("blocker")) << "";
  stage::FileStore store(folder.file("blocker/progress.store"), "test-store 1");
  store.set_int("A", 1);
  store.flush();
  EXPECT_EQ(store.save_problem(), stage::SaveProblem::Other);  // ENOTDIR
}

TEST_F(FileStore, OneGoodFileOfTheTwoIsASave) {
  QuietLog quiet;
  stage::FileStore store(path, "test-store 1");
  fs::create_symlink("/dev/full", path + ".bak.tmp");
  store.set_int("A", 2);
  store.flush();
  EXPECT_EQ(store.save_problem(), stage::SaveProblem::None);
}

TEST(MemoryStore, FlushesFailWithTheCauseGivenUntilToldOtherwise) {
  stage::MemoryStore store;
  store.fail_flushes(stage::SaveProblem::Blocked);
  EXPECT_EQ(store.save_problem(), stage::SaveProblem::None) << "nothing flushed yet";
  store.set_int("A", 1);
  store.flush();
  EXPECT_EQ(store.save_problem(), stage::SaveProblem::Blocked);
  store.fail_flushes(stage::SaveProblem::None);
  store.flush();
  EXPECT_EQ(store.save_problem(), stage::SaveProblem::None);
  EXPECT_EQ(store.stored("A"), 1);
}

}  // namespace
