// The player's sound switch: off and on, saved at once and kept across launches.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "app/globals.h"
#include "app/native_entry.h"
#include "app/progress_store.h"
#include "app/screen_report.h"
#include "app/sound.h"
#include "screens/hello_world.h"
#include "stage/stage.h"
#include "stage_null/harness.h"
#include "support.h"

namespace {

using game_test::launch;

std::vector<std::string> audio_ops(stage::testing::Harness& h) {
  std::vector<std::string> out;
  for (const auto& call : h.audio().calls()) {
    out.push_back(call.file.empty() ? call.op : call.op + " " + call.file);
  }
  return out;
}

class SoundSwitch : public ::testing::Test {
 protected:
  void SetUp() override { game::reset_globals_to_launch_values(); }
  void TearDown() override { game::reset_globals_to_launch_values(); }
  stage::testing::Harness h;
};

TEST_F(SoundSwitch, OffStopsTheMusicSilencesEverythingAndIsSavedOnTurnsItBack) {
  stage::Application& app = launch();
  h.advance(2.0);
  h.audio().clear();

  game::toggle_sound();
  EXPECT_EQ(MUSIC, 0);
  EXPECT_EQ(h.store().get_int(game::kSoundOffKey), 1);
  // The title's sounds, a button and a trip to the background: nothing reaches the audio.
  game::play_sound("Button.mp3");
  app.entered_background();
  app.will_enter_foreground();
  h.advance(3.0);
  EXPECT_EQ(audio_ops(h), std::vector<std::string>{"stop_music"});

  h.audio().clear();
  game::toggle_sound();
  EXPECT_EQ(MUSIC, 1);
  EXPECT_EQ(h.store().get_int(game::kSoundOffKey), 0);
  game::play_sound("Button.mp3");
  EXPECT_EQ(audio_ops(h),
            (std::vector<std::string>{"play_music BG.mp3", "play_effect Button.mp3"}));
}

// A phone has no M key: the title's sound switch does what M does, and shows which it is.
TEST_F(SoundSwitch, TheTitlesSoundButtonSwitchesAsTheKeyDoes) {
  launch();
  h.advance(2.0);
  const HelloWorld* title = game_test::running_layer<HelloWorld>();
  ASSERT_NE(title, nullptr);
  const stage::ImageButton* button = title->nodes().Sound_Button;
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(MUSIC, 1);
  EXPECT_EQ(button->normal_image(), "Sound_On_BTN.png");
  const stage::Rect box = game::world_box(*button);
  const stage::Vec2 centre{box.x + box.width / 2, box.y + box.height / 2};
  h.tap(centre);
  EXPECT_EQ(MUSIC, 0);
  EXPECT_EQ(h.store().get_int(game::kSoundOffKey), 1);
  EXPECT_EQ(button->normal_image(), "Sound_Off_BTN.png");
  EXPECT_EQ(game_test::running_layer<HelloWorld>(), title) << "the tap reached the play button";
  h.tap(centre);
  EXPECT_EQ(MUSIC, 1);
  EXPECT_EQ(h.store().get_int(game::kSoundOffKey), 0);
  EXPECT_EQ(button->normal_image(), "Sound_On_BTN.png");
}

TEST_F(SoundSwitch, EachSwitchIsFlushedAtOnce) {
  launch();
  const std::size_t before = h.store().events().size();
  game::toggle_sound();
  const auto& events = h.store().events();
  ASSERT_EQ(events.size(), before + 2);
  EXPECT_EQ(events[before].key, game::kSoundOffKey);
  EXPECT_EQ(events[before + 1].kind, stage::MemoryStore::Event::Kind::Flush);
}

struct LaunchCase {
  std::optional<int> stored;  // SOUND_OFF_KEY before the launch; nullopt: absent
  bool muted_by_flag;         // --mute
  int music_after_launch;
};

// A switch left off in an earlier session keeps the next launch silent; it never overrides a
// launch asked to be mute.
TEST(SoundSwitchAtLaunch, TheStoredSwitchDecidesTheMusicAndTheTitleSound) {
  const std::vector<LaunchCase> cases = {
      {std::nullopt, false, 1}, {0, false, 1}, {1, false, 0}, {0, true, 0}, {1, true, 0}};
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE("stored " + (c.stored ? std::to_string(*c.stored) : std::string("absent")) +
                 (c.muted_by_flag ? ", muted" : ""));
    game::reset_globals_to_launch_values();
    stage::testing::Harness h;
    if (c.stored) h.store().set_int(game::kSoundOffKey, *c.stored);
    if (c.muted_by_flag) MUSIC = 0;
    launch();
    h.advance(3.0);
    EXPECT_EQ(MUSIC, c.music_after_launch);
    const std::vector<std::string> expected =
        c.music_after_launch == 1
            ? std::vector<std::string>{"play_music BG.mp3", "play_effect Title_Sound.mp3"}
            : std::vector<std::string>{};
    EXPECT_EQ(audio_ops(h), expected);
  }
  game::reset_globals_to_launch_values();
}

}  // namespace
