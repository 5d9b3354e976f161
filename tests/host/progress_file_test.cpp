// The Android app's progress file (ProgressFile, run on the desktop JVM): what the page saves
// comes back, every write is synced before it counts, a failed one leaves the old file whole and
// says why, and a damaged or missing file reads as nothing so the page uses its own copy.
#include <gtest/gtest.h>
#include <jni.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "test_jvm.h"

namespace {

namespace fs = std::filesystem;

// These tests drive a Java probe class through JNI. The fixture gives each test its own folder and
// path, write() and read() call the probe's static methods, and the tests compare the answers with
// what the file system then holds. The sync count is kept on the Java side and outlives a single
// test, so setup empties it first. A JVM must already exist with the calling thread attached,
// since env() gives null otherwise.
constexpr const char* kProbe = "com/burgercounter/game/ProgressFileProbe";

class ProgressFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "bc-progress-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs the writable buffer of a non-const
    // string.
    folder_ = ::mkdtemp(pattern.data());
    path_ = (folder_ / "progress.txt").string();
    take_syncs();
  }
  void TearDown() override {
    // With an error_code, remove_all reports a failed removal there instead of throwing out of the
    // teardown.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  JNIEnv* env() { return bc_test::jvm_env(); }
  jclass probe() { return env()->FindClass(kProbe); }

  std::optional<std::string> read() {
    jclass cls = probe();
    std::optional<std::string> text = bc_test::call_static_string(env(), cls, "read", path_);
    env()->DeleteLocalRef(cls);
    return text;
  }

  // Without `failure` the probe receives a Java null, and the write is expected to go through and
  // answer 0; with a message, the tests expect a nonzero answer chosen by that message.
  int write(const std::string& lines, const char* failure = nullptr) {
    JNIEnv* e = env();
    jclass cls = probe();
    jmethodID id = e->GetStaticMethodID(
        cls, "write", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)I");
    jstring path = e->NewStringUTF(path_.c_str());
    jstring text = e->NewStringUTF(lines.c_str());
    jstring fail = failure != nullptr ? e->NewStringUTF(failure) : nullptr;
    const int answer = e->CallStaticIntMethod(cls, id, path, text, fail);
    EXPECT_FALSE(e->ExceptionCheck());
    e->DeleteLocalRef(path);
    e->DeleteLocalRef(text);
    if (fail != nullptr) e->DeleteLocalRef(fail);
    e->DeleteLocalRef(cls);
    return answer;
  }

  // Taking must also reset the count: two writes, each followed by a take, are expected to give 1
  // and 1, not 1 and 2.
  int take_syncs() {
    JNIEnv* e = env();
    jclass cls = probe();
    const int count =
        e->CallStaticIntMethod(cls, e->GetStaticMethodID(cls, "takeSyncCount", "()I"));
    e->DeleteLocalRef(cls);
    return count;
  }

  std::string file_text() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder_;
  std::string path_;
};

TEST_F(ProgressFileTest, WhatIsWrittenIsSyncedAndReadBack) {
  const std::string lines =
      "burger-counter:COIN_TEMP_KEY=250\nburger-counter:UNLOCK_LEVEL_2_KEY=1\n";
  ASSERT_EQ(write(lines), 0);
  EXPECT_EQ(take_syncs(), 1) << "the file is synced before the write counts";
  EXPECT_EQ(read(), lines);
  const std::string text = file_text();
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test; the checksum's value is left open.
  EXPECT_EQ(text.rfind("burger-counter-progress 1\n" + lines + "checksum=", 0), 0u) << text;
  EXPECT_FALSE(fs::exists(path_ + ".tmp"));

  ASSERT_EQ(write("a=2\n"), 0);
  EXPECT_EQ(take_syncs(), 1);
  EXPECT_EQ(read(), "a=2\n") << "a write replaces the whole file";
}

TEST_F(ProgressFileTest, AFailedSyncLeavesTheOldFileAndSaysWhy) {
  ASSERT_EQ(write("a=1\n"), 0);
  struct Case {
    const char* message;
    int answer;
  };
  const Case cases[] = {
      {"fsync failed: ENOSPC (No space left on device)", 1},
      {"open failed: EROFS (Read-only file system)", 2},
      {"open failed: EACCES (Permission denied)", 2},
      {"I/O error", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Each case writes over the same "a=1" file, so the old text must survive one failure for the
    // next case to start right.
    EXPECT_EQ(write("a=2\n", c.message), c.answer);
    EXPECT_EQ(read(), "a=1\n");
    EXPECT_FALSE(fs::exists(path_ + ".tmp")) << "no half-written file is left behind";
  }
}

TEST_F(ProgressFileTest, MissingOrDamagedFilesReadAsNothing) {
  EXPECT_EQ(read(), std::nullopt) << "missing";
  ASSERT_EQ(write("a=1\nb=22\n"), 0);
  const std::string good = file_text();
  std::string flipped = good;
  // Turns b=22 into b=32: length and lines stay the same, so the checksum has to give it away.
  flipped[good.find("22")] = '3';
  const std::string damaged[] = {
      flipped,                                                // a changed byte
      good.substr(0, good.size() / 2),                        // cut short
      good.substr(0, good.rfind("checksum=")),                // the checksum line lost
      "someone-else 1\n" + good.substr(good.find('\n') + 1),  // another header
      "",
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before read() opens it.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
    EXPECT_EQ(read(), std::nullopt);
  }
  fs::remove(path_);
  fs::create_directory(path_);
  EXPECT_EQ(read(), std::nullopt) << "a folder in its place";
  // No failure message is passed here, so the 3 comes from a real refusal by the file system.
  EXPECT_EQ(write("a=1\n"), 3) << "and a write cannot replace it";
}

}  // namespace
