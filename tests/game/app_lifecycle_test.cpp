// Launch, background and foreground as the platform drives them, through the native entry
// point and the real director on the null backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "app/globals.h"
#include "app/native_entry.h"
#include "app/progress_store.h"
#include "gameplay/play_screen.h"
#include "screens/hello_world.h"
#include "screens/level_screen.h"
#include "stage/stage.h"
#include "stage_null/harness.h"
#include "support.h"

namespace {

using game_test::launch;
using Call = stage::RecordingAudio::Call;

// Audio calls as "op file" strings (plus " loop" for looping music), easy to compare in order.
std::vector<std::string> describe(const std::vector<Call>& calls) {
  std::vector<std::string> out;
  for (const Call& c : calls) {
    std::string text = c.op;
    if (!c.file.empty()) text += " " + c.file;
    if (c.op == "play_music" && c.loop) text += " loop";
    out.push_back(text);
  }
  return out;
}

stage::testing::HarnessOptions wide_screen_without_view() {
  stage::testing::HarnessOptions options;
  options.pixel_width = 1280;
  options.pixel_height = 720;
  options.create_view = false;
  return options;
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { game::reset_globals_to_launch_values(); }
  void TearDown() override { game::reset_globals_to_launch_values(); }
  stage::testing::Harness h{wide_screen_without_view()};
};

TEST_F(LifecycleTest, LaunchMakesTheTutorialViewWithTheFixedHeightDesignAndShowsTheTitle) {
  ASSERT_EQ(stage::director().view(), nullptr);
  launch();

  stage::RenderView* view = stage::director().view();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->name(), "Tutorial");
  EXPECT_EQ(view->design_resolution(), (stage::Size{1024.0f, 768.0f}));
  EXPECT_NEAR(stage::director().visible_size().width, 768.0f * 1280.0f / 720.0f, 0.01f);
  EXPECT_FLOAT_EQ(stage::director().visible_size().height, 768.0f);

  h.frames(1);
  EXPECT_NE(game_test::running_layer<HelloWorld>(), nullptr);
  EXPECT_EQ(describe(h.audio().calls()), std::vector<std::string>{"play_music BG.mp3 loop"});
}

TEST(LifecycleWithView, LaunchKeepsAViewThePlatformAlreadyMade) {
  game::reset_globals_to_launch_values();
  stage::testing::Harness h;
  stage::RenderView* before = stage::director().view();
  ASSERT_NE(before, nullptr);
  game_native_entry(nullptr);
  EXPECT_TRUE(game_application()->finished_launching());
  EXPECT_EQ(stage::director().view(), before);
  game::reset_globals_to_launch_values();
}

TEST_F(LifecycleTest, ContextAttributesAreRgba8Depth24Stencil8WithoutMultisampling) {
  stage::ContextAttributes other;
  other.red_bits = other.green_bits = other.blue_bits = 5;
  other.depth_bits = 16;
  other.stencil_bits = 0;
  other.multisampling = 4;
  stage::RenderView::set_context_attributes(other);

  game_native_entry(nullptr);
  game_application()->init_context_attributes();

  const stage::ContextAttributes rgba8_depth24_stencil8{.red_bits = 8,
                                                        .green_bits = 8,
                                                        .blue_bits = 8,
                                                        .alpha_bits = 8,
                                                        .depth_bits = 24,
                                                        .stencil_bits = 8,
                                                        .multisampling = 0};
  EXPECT_TRUE(stage::RenderView::context_attributes() == rgba8_depth24_stencil8);
}

// The launch order: music first, then the 72 seeding writes, and only then the title scene.
// The one read allowed before the music is the player's sound switch, which decides it.
class WatchingStore : public stage::MemoryStore {
 public:
  explicit WatchingStore(stage::testing::Harness& h) : h_(h) {}
  int get_int(std::string_view key) override {
    if (key != game::kSoundOffKey) note();
    return MemoryStore::get_int(key);
  }
  void set_int(std::string_view key, int value) override {
    note();
    MemoryStore::set_int(key, value);
  }
  void flush() override {
    note();
    MemoryStore::flush();
  }
  std::size_t audio_calls_at_first_touch = 0;
  bool touched = false;
  bool scene_running_while_touched = false;

 private:
  void note() {
    if (!touched) audio_calls_at_first_touch = h_.audio().calls().size();
    touched = true;
    if (stage::director().running_scene() != nullptr) scene_running_while_touched = true;
  }
  stage::testing::Harness& h_;
};

TEST_F(LifecycleTest, MusicStartsBeforeTheStoreIsTouchedAndSeedingEndsBeforeTheTitle) {
  auto owned = std::make_unique<WatchingStore>(h);
  WatchingStore* store = owned.get();
  stage::director().set_store(std::move(owned));

  launch();

  EXPECT_TRUE(store->touched);
  EXPECT_EQ(store->audio_calls_at_first_touch, 1u);  // "BG.mp3" already playing
  EXPECT_FALSE(store->scene_running_while_touched);
  EXPECT_EQ(store->events().size(), 144u);
  EXPECT_NE(stage::director().running_scene(), nullptr);
}

struct SoundSwitchCase {
  int music;
  std::vector<std::string> expected_audio;
};

// Launch, the title's first seconds, then two trips to the background and back.
TEST(Lifecycle, BackgroundAndForegroundStopAndStartTheLoopAndTouchAudioOnlyWithMusicOn) {
  const std::vector<SoundSwitchCase> cases = {
      {1,
       {"play_music BG.mp3 loop", "play_effect Title_Sound.mp3", "pause_music", "pause_all_effects",
        "resume_music", "resume_all_effects", "pause_music", "pause_all_effects", "resume_music",
        "resume_all_effects"}},
      {0, {}},
  };
  for (const SoundSwitchCase& c : cases) {
    SCOPED_TRACE("MUSIC = " + std::to_string(c.music));
    stage::testing::Harness run(wide_screen_without_view());
    game::reset_globals_to_launch_values();
    MUSIC = c.music;
    stage::Application& app = launch();
    run.advance(2.0);
    for (int trip = 0; trip < 2; ++trip) {
      app.entered_background();
      EXPECT_FALSE(stage::director().animating());
      app.will_enter_foreground();
      EXPECT_TRUE(stage::director().animating());
    }
    EXPECT_EQ(describe(run.audio().calls()), c.expected_audio);
  }
  game::reset_globals_to_launch_values();
}

TEST_F(LifecycleTest, NothingMovesWhileInTheBackground) {
  stage::Application& app = launch();
  h.advance(1.0);
  app.entered_background();
  h.advance(3.0);
  EXPECT_TRUE(h.audio().effects().empty());  // the title sound is due at 1.5 s of play
  app.will_enter_foreground();
  h.advance(0.6);
  EXPECT_EQ(h.audio().effects(), std::vector<std::string>{"Title_Sound.mp3"});
}

// The balance that served burgers add lives in memory; going to the background saves it, so a
// game killed there keeps it at the next launch. The sound switch plays no part in this.
TEST(Lifecycle, BackgroundSavesTheBalanceAndItSurvivesTheNextLaunch) {
  for (const int music : {1, 0}) {
    SCOPED_TRACE("MUSIC = " + std::to_string(music));
    stage::testing::Harness run(wide_screen_without_view());
    game::reset_globals_to_launch_values();
    MUSIC = music;
    stage::Application& app = launch();
    COIN_TEMP += 15;  // a burger served, no coin collected since
    run.store().clear_events();

    app.entered_background();

    const auto& events = run.store().events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, stage::MemoryStore::Event::Kind::Write);
    EXPECT_EQ(events[0].key, "COIN_TEMP_KEY");
    EXPECT_EQ(events[0].value, 15);
    EXPECT_EQ(events[1].kind, stage::MemoryStore::Event::Kind::Flush);

    // The process dies in the background; the next one starts from the launch values.
    game::reset_globals_to_launch_values();
    launch();
    EXPECT_EQ(COIN_TEMP, 15);
  }
  game::reset_globals_to_launch_values();
}

// A first launch all the way to the first level: title, play button once it has slid in, the
// map, level 1. With the sound off (as --mute sets it) not a single audio call is made.
TEST(Lifecycle, FirstLaunchLeadsFromTheTitleOverTheMapIntoLevelOne) {
  for (const int music : {1, 0}) {
    SCOPED_TRACE("MUSIC = " + std::to_string(music));
    stage::testing::Harness h(wide_screen_without_view());
    game::reset_globals_to_launch_values();
    MUSIC = music;
    launch();
    h.advance(3.0);
    HelloWorld* title = game_test::running_layer<HelloWorld>();
    ASSERT_NE(title, nullptr);
    const stage::Rect play = title->nodes().Title_Play_Button->bounding_box();
    h.tap({play.x + play.width / 2, play.y + play.height / 2});
    h.advance(0.6);
    Level_Screen* map = game_test::running_layer<Level_Screen>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->nodes().Level_Buttons[1]->normal_image(), "Level_Box_1.png");
    EXPECT_EQ(map->nodes().Level_Buttons[2]->normal_image(), "Lock_Box.png");
    stage::ImageButton* level_1 = map->nodes().Level_Buttons[1];
    h.tap(level_1->parent()->to_world_space(level_1->position()));
    EXPECT_EQ(UNLOCK_LEVELS, 1);
    if (music == 1) {
      EXPECT_EQ(describe(h.audio().calls()),
                (std::vector<std::string>{"play_music BG.mp3 loop", "play_effect Title_Sound.mp3",
                                          "play_effect Button.mp3", "play_effect win.mp3"}));
    } else {
      EXPECT_TRUE(h.audio().calls().empty());
    }
    h.advance(0.6);
    EXPECT_NE(game_test::running_layer<Play_Screen_1>(), nullptr);
  }
  game::reset_globals_to_launch_values();
}

struct LogLine {
  stage::LogLevel level;
  std::string tag;
};

TEST_F(LifecycleTest, NativeEntryLogsOneMainLineAndASecondCallReplacesTheApplication) {
  std::vector<LogLine> lines;
  stage::set_log_sink([&lines](stage::LogLevel level, std::string_view tag, std::string_view) {
    lines.push_back({level, std::string(tag)});
  });

  game_native_entry(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, stage::LogLevel::Debug);
  EXPECT_EQ(lines[0].tag, "main");
  EXPECT_EQ(GameApplication::instances_alive(), 1);

  game_native_entry(nullptr);
  stage::set_log_sink({});
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(GameApplication::instances_alive(), 1);  // the first one is gone
  EXPECT_NE(game_application(), nullptr);
  EXPECT_EQ(stage::Application::current(), game_application());
}

}  // namespace
