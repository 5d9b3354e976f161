// Crash safety of the file store. A child process flushes in a loop and is killed with SIGKILL at
// random instants; whatever it leaves behind must load as one complete, consistent round that is
// at least as new as the last flush the child saw finish. And a power cut: the system calls of a
// first launch and a later one replayed on a model disk, every state a cut may leave loaded.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "power_cut_disk.h"
#include "stage/log.h"
#include "stage/store.h"

namespace {

namespace fs = std::filesystem;

// The first line of every store file these tests write.
constexpr std::string_view kHeader = "test-store 1";

constexpr int kKeys = 80;
constexpr int kKills = 40;

std::string key_name(int i) {
  return "UNLOCK_LEVEL_" + std::to_string(i) + "_KEY";
}

// Loops forever: every round writes the next counter value to every key, flushes, then reports
// the value through the pipe (so the parent knows it reached the disk).
[[noreturn]] void flush_forever(const std::string& path, int report_fd) {
  stage::FileStore store(path, kHeader);
  int value = store.get_int(key_name(0));
  // A safety net in case the parent dies: the child never outlives a few seconds.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < give_up) {
    ++value;
    for (int i = 0; i < kKeys; ++i) store.set_int(key_name(i), value);
    store.flush();
    if (::write(report_fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) break;
  }
  ::_exit(0);
}

// The last value the child reported as flushed (0 when none), draining the pipe.
int last_reported(int read_fd) {
  int last = 0;
  int value = 0;
  while (::read(read_fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
  return last;
}

TEST(FileStoreCrash, KilledDuringFlushesLeavesOneWholeRound) {
  std::string pattern = (fs::temp_directory_path() / "stage-crash-XXXXXX").string();
  const fs::path folder = ::mkdtemp(pattern.data());
  const std::string path = (folder / "progress.store").string();

  // Round 0 on disk before the first kill, so "never empty" holds from the start.
  {
    stage::FileStore seed(path, kHeader);
    for (int i = 0; i < kKeys; ++i) seed.set_int(key_name(i), 0);
    seed.flush();
  }

  std::vector<std::string> warnings;
  stage::set_log_sink([&](stage::LogLevel level, std::string_view, std::string_view text) {
    if (level >= stage::LogLevel::Warning) warnings.emplace_back(text);
  });

  std::mt19937 delays(20240611u);
  std::uniform_int_distribution<int> delay_us(0, 20000);
  int previous = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      flush_forever(path, fds[1]);
    }
    ::close(fds[1]);
    const int delay = delay_us(delays);
    const timespec pause{0, static_cast<long>(delay) * 1000L};
    ::nanosleep(&pause, nullptr);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child starts from what is on disk, so a child killed early leaves `previous` there.
    const int flushed = std::max(previous, last_reported(fds[0]));
    ::close(fds[0]);

    stage::FileStore store(path, kHeader);
    const int value = store.get_int(key_name(0));
    for (int i = 0; i < kKeys; ++i) {
      ASSERT_EQ(store.get_int(key_name(i)), value) << "mixed rounds at key " << i;
    }
    // Every key is present: a missing one would read 0 while key 0 reads more.
    ASSERT_GE(value, previous) << "went back in time";
    ASSERT_GE(value, flushed) << "lost a flush the child saw finish";
    ASSERT_LE(value, flushed + 1) << "more rounds on disk than the child wrote";
    previous = value;
  }
  stage::set_log_sink({});
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_GT(previous, 0) << "the child never got a flush done; the test proved nothing";

  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

// The player's home exists; the data folder and the two above it do not (a first launch).
constexpr const char* kHome = "/home/player";
constexpr const char* kDataFolder = "/home/player/.local/share/burger-counter";
const std::string kStorePath = std::string(kDataFolder) + "/progress.store";
constexpr int kPowerCutKeys = 4;

power_cut::Image fresh_home() {
  return {{"/", "/home", kHome}, {}};
}

void save_round(stage::FileStore& store, int round) {
  for (int i = 0; i < kPowerCutKeys; ++i) store.set_int(key_name(i), round);
  store.flush();
}

TEST(FileStorePowerCut, NoStateIsOlderThanTheLastFinishedSave) {
  std::vector<std::string> warnings;
  stage::set_log_sink([&](stage::LogLevel level, std::string_view, std::string_view text) {
    if (level >= stage::LogLevel::Warning) warnings.emplace_back(text);
  });
  power_cut::Disk disk(fresh_home());
  // finished[round] is the number of steps after which that round's flush had returned.
  std::vector<std::size_t> finished{0};
  {
    stage::FileStore first_launch(kStorePath, kHeader, disk);
    for (int round = 1; round <= 2; ++round) {
      save_round(first_launch, round);
      finished.push_back(disk.steps());
    }
  }
  {
    stage::FileStore later_launch(kStorePath, kHeader, disk);
    ASSERT_EQ(later_launch.get_int(key_name(0)), 2);
    save_round(later_launch, 3);
    finished.push_back(disk.steps());
  }
  ASSERT_TRUE(warnings.empty()) << warnings.front();

  std::size_t states = 0;
  for (std::size_t prefix = 0; prefix <= disk.steps(); ++prefix) {
    int last_finished = 0;
    while (last_finished + 1 < static_cast<int>(finished.size()) &&
           finished[static_cast<std::size_t>(last_finished) + 1] <= prefix) {
      ++last_finished;
    }
    for (const power_cut::Image& state : disk.crash_states(prefix)) {
      ++states;
      power_cut::Disk after(state);
      stage::FileStore store(kStorePath, kHeader, after);
      const int round = store.get_int(key_name(0));
      SCOPED_TRACE("power cut after step " + std::to_string(prefix) + ", state " +
                   std::to_string(states));
      ASSERT_GE(round, last_finished) << "lost a finished save";
      ASSERT_LE(round, last_finished + 1) << "a round that was never written";
      for (int i = 1; i < kPowerCutKeys; ++i) ASSERT_EQ(store.get_int(key_name(i)), round);
    }
  }
  stage::set_log_sink({});
  // Each state kept or dropped something: far more states than steps shows the cut was varied.
  EXPECT_GT(states, 2 * disk.steps());
  std::printf("power cut: %zu steps, %zu states checked\n", disk.steps(), states);
}

TEST(FileStorePowerCut, NewFoldersAndTheFolderAboveAreSynced) {
  power_cut::Disk disk(fresh_home());
  stage::FileStore store(kStorePath, kHeader, disk);
  save_round(store, 1);
  const std::vector<std::string> first = disk.folder_syncs();
  // The two files' folder after their renames, each new folder, and the home holding ".local".
  const std::multiset<std::string> expected{kDataFolder,           kDataFolder,
                                            kDataFolder,           "/home/player/.local/share",
                                            "/home/player/.local", kHome};
  EXPECT_EQ(std::multiset<std::string>(first.begin(), first.end()), expected);
  EXPECT_EQ(disk.file_syncs(), 2u);

  // Once the folders exist, a flush syncs only the two files and their folder.
  save_round(store, 2);
  const std::vector<std::string> both = disk.folder_syncs();
  EXPECT_EQ(std::vector<std::string>(both.begin() + static_cast<long>(first.size()), both.end()),
            (std::vector<std::string>{kDataFolder, kDataFolder}));
  EXPECT_EQ(disk.file_syncs(), 4u);
}

}  // namespace
