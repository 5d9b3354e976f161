// A window session recorded while synthetic SDL events drive it plays again headless, through
// the real binary, to the same trace (scene, audio, store and state records, with their times)
// and the same progress file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "window_session.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The trace lines of the records a replay must reproduce.
std::vector<std::string> game_records(const fs::path& trace) {
  std::vector<std::string> out;
  std::istringstream lines(read_file(trace));
  for (std::string line; std::getline(lines, line);) {
    for (const char* event : {"\"event\":\"scene\"", "\"event\":\"audio\"", "\"event\":\"store\"",
                              "\"event\":\"state\""}) {
      if (line.find(event) != std::string::npos) out.push_back(line);
    }
  }
  return out;
}

// World point of desk slot n: nine columns 100 points apart, odd n in the top row.
std::pair<float, float> desk_slot(int n) {
  return {60.0f + 100.0f * static_cast<float>((n + 1) / 2 - 1), n % 2 == 1 ? 126.0f : 43.0f};
}

class WindowReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("window-replay-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(static_cast<long>(getpid())));
    fs::remove_all(root_);
    fs::create_directories(root_ / "window");
    fs::create_directories(root_ / "replay");
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(WindowReplay, ARecordedWindowSessionReplaysHeadlessToTheSameTraceAndStore) {
  const fs::path recording = root_ / "session.script";
  std::uint64_t steps = 0;
  {
    desktop_test::SessionOptions options;
    options.data_dir = root_ / "window";
    options.trace = root_ / "window.jsonl";
    options.record = recording;
    desktop_test::WindowSession session(options);
    ASSERT_TRUE(session.started()) << session.error();
    session.click(160, 820, 180);  // the title's play button, once it has slid in
    session.click(230, 455, 525);  // level 1 on the map
    session.click(350, 512, 200);  // the start popup's play button
    // Level 1's ingredients, tapped over and over from the moment the desk opens.
    const int ingredients[] = {1, 4, 5, 9, 13};
    for (int i = 0; i < 40; ++i) {
      const auto [x, y] = desk_slot(ingredients[i % 5]);
      session.click(470 + 9 * static_cast<std::uint64_t>(i), x, y);
    }
    session.key(700, SDLK_ESCAPE);  // pause, then the popup's main button plays on
    session.key(740, SDLK_RETURN);
    session.key(760, SDLK_m);  // sound off and on again
    session.key(780, SDLK_m);
    // A press the window's focus loss takes away: the recording says so.
    session.at(790, [&session] {
      session.push_button(SDL_MOUSEBUTTONDOWN, 900, 700);
      desktop_test::WindowSession::push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
      session.push_button(SDL_MOUSEBUTTONUP, 900, 700);
    });
    session.at(800, [] {
      desktop_test::WindowSession::push_window_event(SDL_WINDOWEVENT_MINIMIZED);
      desktop_test::WindowSession::push_window_event(SDL_WINDOWEVENT_RESTORED);
    });
    for (int i = 0; i < 20; ++i) {
      const auto [x, y] = desk_slot(ingredients[i % 5]);
      session.click(820 + 9 * static_cast<std::uint64_t>(i), x, y);
    }
    session.at(1080, [] {});
    steps = session.run();
  }
  ASSERT_GE(steps, 1080u);

  const std::string script = read_file(recording);
  for (const char* expected : {"down 820 180", "key escape", "key enter", "key m",
                               "down 900 700\ncancel\n", "background", "foreground", "\nstate\n"}) {
    EXPECT_NE(script.find(expected), std::string::npos) << expected << " in\n" << script;
  }

  const std::string command =
      std::string("\"") + BC_BINARY + "\" --headless --seed 7 --size 1024x768 --assets \"" +
      BC_ASSET_DIR + "\" --data-dir \"" + (root_ / "replay").string() + "\" --script \"" +
      recording.string() + "\" --trace \"" + (root_ / "replay.jsonl").string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  const std::vector<std::string> window = game_records(root_ / "window.jsonl");
  const std::vector<std::string> replay = game_records(root_ / "replay.jsonl");
  ASSERT_GT(window.size(), 20u);
  EXPECT_EQ(window, replay);
  // The session did what it set out to do: a level was played, coins earned and saved.
  ASSERT_FALSE(window.empty());
  EXPECT_NE(window.back().find("\"scene\":\"Play_Screen_1\""), std::string::npos) << window.back();
  EXPECT_NE(read_file(root_ / "window.jsonl").find("\"key\":\"COIN_TEMP_KEY\""), std::string::npos);
  EXPECT_EQ(read_file(root_ / "window" / "progress.store"),
            read_file(root_ / "replay" / "progress.store"));
}

}  // namespace
