// The keys a player reaches for, through the director's key path as the window and the page
// deliver them: Escape pauses and resumes a level and leads from the map to the title, Space and
// Enter press the open popup's main button, M switches the sound in every scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gameplay_fixture.h"
#include "screens/hello_world.h"
#include "screens/level_screen.h"
#include "stage/trace.h"

namespace {

using gameplay_test::GameplayTest;
using stage::Key;

bool press(Key key) {
  return stage::director().key_down(key);
}

class Keys : public GameplayTest {
 protected:
  // Runs the level's clock out with `score` points; the result popup is up afterwards.
  void finish(int score) {
    PlayScreenProbe::state(*play()).Score = score;
    PlayScreenProbe::clock(*play()).set_seconds_left(1);
    ASSERT_TRUE(advance_until([&] { return play()->popup_open(); }, 2.0));
  }
  // Waits for the scene change a key asked for.
  void scene_change_from(const stage::Scene* before) {
    ASSERT_TRUE(advance_until(
        [&] {
          return stage::director().running_scene() != before && !stage::director().in_transition();
        },
        2.0));
  }
  void show(std::unique_ptr<stage::Scene> scene) {
    harness();
    if (stage::director().running_scene() == nullptr) {
      stage::director().run_with_scene(std::move(scene));
    } else {
      stage::director().replace_scene(std::move(scene), 0.0f);
    }
    harness().frames(2);
  }
};

TEST_F(Keys, EscapeInPlayPausesAsThePauseButtonDoesAndEscapeAgainPlaysOn) {
  start_level(2);
  advance(1.0);
  audio().clear();

  EXPECT_TRUE(press(Key::Escape));
  advance(0.2);
  EXPECT_EQ(play()->popup_shown(), "pause");
  EXPECT_TRUE(stage::director().paused());
  EXPECT_EQ(effects(), (std::vector<std::string>{"Button.mp3", "lose.mp3"}));
  const int seconds = play()->level_clock().state().Seconds_Left;
  advance(3.0);
  EXPECT_EQ(play()->level_clock().state().Seconds_Left, seconds);

  EXPECT_TRUE(press(Key::Escape));
  EXPECT_FALSE(play()->popup_open());
  EXPECT_FALSE(stage::director().paused());
  advance(1.1);
  EXPECT_EQ(play()->level_clock().state().Seconds_Left, seconds - 1);
}

// Where a tap on the pause button would not be taken, Escape changes nothing either; the level
// still takes the key, so that Android's back button never leaves the app mid-level.
enum class Where { StartPopup, DeskClosedAfterAServe, GameOverPopup };

class EscapeRefused : public Keys, public ::testing::WithParamInterface<Where> {};

TEST_P(EscapeRefused, ChangesNothingWhereThePauseButtonIsNotTaken) {
  if (GetParam() == Where::StartPopup) {
    enter(2);
    ASSERT_TRUE(open_start_popup(*play()));
  } else {
    start_level(2);
    if (GetParam() == Where::DeskClosedAfterAServe) {
      serve_order();
      ASSERT_EQ(play()->play_state().Touch_Enabled, 0);
    } else {
      finish(0);
    }
  }
  const std::string popup(play()->popup_shown());
  const bool paused = stage::director().paused();
  audio().clear();

  EXPECT_TRUE(press(Key::Escape));
  advance(0.3);
  EXPECT_EQ(play()->popup_shown(), popup);
  EXPECT_EQ(stage::director().paused(), paused);
  EXPECT_FALSE(played("Button.mp3"));
  EXPECT_FALSE(played("lose.mp3"));
}

INSTANTIATE_TEST_SUITE_P(Keys, EscapeRefused,
                         ::testing::Values(Where::StartPopup, Where::DeskClosedAfterAServe,
                                           Where::GameOverPopup),
                         [](const ::testing::TestParamInfo<Where>& where) {
                           switch (where.param) {
                             case Where::StartPopup:
                               return std::string("StartPopup");
                             case Where::DeskClosedAfterAServe:
                               return std::string("DeskClosedAfterAServe");
                             case Where::GameOverPopup:
                               return std::string("GameOverPopup");
                           }
                           return std::string("Unknown");
                         });

class MainButtonKey : public Keys, public ::testing::WithParamInterface<Key> {};

TEST_P(MainButtonKey, PressesTheMainButtonOfEachPopup) {
  const Key key = GetParam();
  // The announcement's OK leads to the start popup, whose play button starts the level.
  enter(4);
  ASSERT_TRUE(advance_until(
      [&] { return play()->popup_shown() == "unlock" && stage::director().paused(); }, 3.0));
  EXPECT_TRUE(press(key));
  ASSERT_TRUE(advance_until(
      [&] { return play()->popup_shown() == "start" && stage::director().paused(); }, 3.0));
  EXPECT_TRUE(press(key));
  ASSERT_TRUE(advance_until([&] { return play()->play_state().Touch_Enabled != 0; }, 3.0));
  EXPECT_FALSE(press(key));  // no popup up: nothing to press

  // The pause popup's play button.
  EXPECT_TRUE(press(Key::Escape));
  advance(0.2);
  ASSERT_EQ(play()->popup_shown(), "pause");
  EXPECT_TRUE(press(key));
  EXPECT_FALSE(stage::director().paused());
  EXPECT_FALSE(play()->popup_open());

  // Game over: restart plays the same level again.
  finish(0);
  ASSERT_EQ(play()->popup_shown(), "over");
  EXPECT_TRUE(press(key));
  scene_change_from(stage::director().running_scene());
  ASSERT_NE(play(), nullptr);
  EXPECT_EQ(LEVEL_LBL_TMP, 4);
  start_current_level();

  // Level complete: next goes on to the following level.
  finish(TARGET_TMP);
  ASSERT_EQ(play()->popup_shown(), "complete");
  EXPECT_TRUE(press(key));
  scene_change_from(stage::director().running_scene());
  ASSERT_NE(play(), nullptr);
  EXPECT_EQ(LEVEL_LBL_TMP, 5);
}

INSTANTIATE_TEST_SUITE_P(Keys, MainButtonKey, ::testing::Values(Key::Space, Key::Enter),
                         [](const ::testing::TestParamInfo<Key>& key) {
                           return std::string(key.param == Key::Space ? "Space" : "Enter");
                         });

TEST_F(Keys, EscapeOnTheMapGoesBackToTheTitleAndOnTheTitleIsLeftToThePlatform) {
  show(Level_Screen::createScene());
  audio().clear();
  EXPECT_TRUE(press(Key::Escape));
  EXPECT_EQ(effects(), std::vector<std::string>{"Button.mp3"});
  advance(1.0);
  ASSERT_NE(game_test::running_layer<HelloWorld>(), nullptr);

  const stage::Scene* title = stage::director().running_scene();
  for (const Key key : {Key::Escape, Key::Space, Key::Enter, Key::F9}) {
    EXPECT_FALSE(press(key));
  }
  advance(1.0);
  EXPECT_EQ(stage::director().running_scene(), title);
}

TEST_F(Keys, MSwitchesTheSoundOffAndOnInEveryScene) {
  const std::vector<std::function<std::unique_ptr<stage::Scene>()>> scenes = {
      [] { return HelloWorld::createScene(); }, [] { return Level_Screen::createScene(); },
      [] { return Play_Screen_1::createScene(); }};
  for (const auto& make : scenes) {
    show(make());
    SCOPED_TRACE(stage::Trace::scene_name(*stage::director().running_scene()));
    EXPECT_TRUE(press(Key::M));
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(store().get_int(game::kSoundOffKey), 1);
    EXPECT_TRUE(press(Key::M));
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(store().get_int(game::kSoundOffKey), 0);
  }
}

}  // namespace
