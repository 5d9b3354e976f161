// The title screen as a player meets it on a 16:9 screen: the drop-in, the blinking mascot, the
// title sound and the sliding play button, and taps on and off that button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/progress_store.h"
#include "screens/hello_world.h"
#include "screens/level_screen.h"
#include "stage/stage.h"
#include "stage_null/harness.h"
#include "support.h"

namespace {

constexpr float kScaleX = (768.0f * 1280.0f / 720.0f) / 1024.0f;  // 1.333...
constexpr float kScaleY = 1.0f;
// Pictures keep their proportions: one scale along both axes, the height's.
constexpr float kPicture = kScaleY;
constexpr float kNear = 0.5f;  // points; frames of 1/60 s do not land exactly on a time

using game_test::wide_screen;

stage::Vec2 design(float x, float y) {
  return {x * kScaleX, y * kScaleY};
}

stage::Vec2 centre_of(const stage::Rect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// Builds the title afresh from the launch values with MUSIC set to `music`; nullptr when it did
// not build.
HelloWorld* title_with_music(int music) {
  game::reset_globals_to_launch_values();
  MUSIC = music;
  stage::director().run_with_scene(HelloWorld::createScene());
  return game_test::running_layer<HelloWorld>();
}

class TitleScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::reset_globals_to_launch_values();
    stage::director().run_with_scene(HelloWorld::createScene());
    title = game_test::running_layer<HelloWorld>();
    ASSERT_NE(title, nullptr);
  }
  void TearDown() override { game::reset_globals_to_launch_values(); }

  stage::testing::Harness h{wide_screen()};
  HelloWorld* title = nullptr;
};

TEST_F(TitleScreenTest, BuildsItsNodesScaledToTheScreen) {
  EXPECT_EQ(title->name(), "HelloWorld");
  EXPECT_FLOAT_EQ(title->screen().x(), kScaleX);
  EXPECT_FLOAT_EQ(title->screen().y(), kScaleY);
  EXPECT_EQ(title->state().Title_Sound_Played, 0);

  struct Expected {
    stage::Sprite* sprite;
    const char* image;
    stage::Vec2 position;
    int z;
  };
  const float half_w = title->screen().visible_size().width / 2,
              half_h = title->screen().visible_size().height / 2;
  const std::vector<Expected> nodes = {
      {title->nodes().Title_Back_1, "MainScreen_BG1.png", {half_w, half_h}, 1},
      {title->nodes().Title_Back_2, "MainScreen_BG2.png", {half_w, half_h}, 1},
      {title->nodes().Title_Logo, "title.png", design(679, 1297), 6},
      {title->nodes().Title_Mascot, "Main_char_1.png", design(346, 328), 5},
      {title->nodes().Title_Play_Button, "MainPlay_BTN.png", design(1844, 180), 5},
  };
  for (const Expected& e : nodes) {
    SCOPED_TRACE(e.image);
    ASSERT_NE(e.sprite, nullptr);
    EXPECT_EQ(e.sprite->parent(), title);
    EXPECT_EQ(e.sprite->image(), e.image);
    EXPECT_NEAR(e.sprite->position().x, e.position.x, 1e-3);
    EXPECT_NEAR(e.sprite->position().y, e.position.y, 1e-3);
    EXPECT_FLOAT_EQ(e.sprite->scale_x(), kPicture);
    EXPECT_FLOAT_EQ(e.sprite->scale_y(), kPicture);
    EXPECT_EQ(e.sprite->z_order(), e.z);
  }
  // The second backdrop draws above the first.
  const auto& order = title->children_in_draw_order();
  EXPECT_LT(std::find(order.begin(), order.end(), title->nodes().Title_Back_1),
            std::find(order.begin(), order.end(), title->nodes().Title_Back_2));
}

// Back-in-out backs off and overshoots: early in the drop the title rises above its start, late
// in it the title dips below its landing point, and at 1.5 s it rests there.
TEST_F(TitleScreenTest, TitleDropsInWithBackInOutEasingAndLandsAtOnePointFiveSeconds) {
  const float start_y = design(679, 1297).y, end_y = design(679, 529).y;
  h.advance(0.2);
  EXPECT_GT(title->nodes().Title_Logo->position().y, start_y);
  for (const double t : {0.3, 0.75, 1.2}) {
    SCOPED_TRACE(t);
    h.advance(t - stage::director().time());
    const float expected =
        start_y + (end_y - start_y) * stage::easing::back_in_out(static_cast<float>(t / 1.5));
    EXPECT_NEAR(title->nodes().Title_Logo->position().y, expected, 3.0f);
  }
  EXPECT_LT(title->nodes().Title_Logo->position().y, end_y);  // the overshoot at 1.2 s
  h.advance(1.5 - stage::director().time());
  EXPECT_NEAR(title->nodes().Title_Logo->position().x, design(679, 529).x, kNear);
  EXPECT_NEAR(title->nodes().Title_Logo->position().y, end_y, kNear);
  h.advance(2.0);
  EXPECT_NEAR(title->nodes().Title_Logo->position().y, end_y, kNear);  // and stays there
}

TEST_F(TitleScreenTest, TitleBreathesAndRocksAndTheMascotBobsTwoPoints) {
  const float rest_y = design(346, 328).y;
  h.advance(0.5);
  EXPECT_NEAR(title->nodes().Title_Logo->rotation(), 2.0f, 0.1f);
  EXPECT_NEAR(title->nodes().Title_Mascot->position().y, rest_y - 2.0f, 0.05f);
  h.advance(0.5);
  EXPECT_NEAR(title->nodes().Title_Logo->rotation(), -2.0f, 0.1f);
  EXPECT_NEAR(title->nodes().Title_Logo->scale_x(), 0.95f * kPicture, 0.005f);
  EXPECT_NEAR(title->nodes().Title_Logo->scale_y(), 0.95f * kPicture, 0.005f);
  EXPECT_NEAR(title->nodes().Title_Mascot->position().y, rest_y + 2.0f, 0.05f);
  h.advance(0.5);
  EXPECT_NEAR(title->nodes().Title_Logo->scale_x(), kPicture, 0.005f);
}

TEST_F(TitleScreenTest, MascotClosesItsEyesAtOneSecondForAFifthOfASecondEveryThreeSeconds) {
  struct Moment {
    double t;
    const char* image;
  };
  const std::vector<Moment> moments = {
      {0.95, "Main_char_1.png"}, {1.05, "Main_char_2.png"}, {1.15, "Main_char_2.png"},
      {1.25, "Main_char_1.png"}, {4.15, "Main_char_1.png"}, {4.25, "Main_char_2.png"},
      {4.45, "Main_char_1.png"}, {7.45, "Main_char_2.png"},
  };
  for (const Moment& m : moments) {
    h.advance(m.t - stage::director().time());
    EXPECT_EQ(title->nodes().Title_Mascot->image(), m.image) << "at " << m.t << " s";
  }
}

TEST(TitleScreenSound, AtOnePointFiveSecondsTheTitleSoundPlaysOnceAndThePlayButtonSlidesIn) {
  for (const int music : {1, 0}) {
    SCOPED_TRACE("MUSIC = " + std::to_string(music));
    stage::testing::Harness run(wide_screen());
    HelloWorld* screen = title_with_music(music);
    ASSERT_NE(screen, nullptr);

    run.advance(1.45);
    EXPECT_TRUE(run.audio().effects().empty());
    EXPECT_NEAR(screen->nodes().Title_Play_Button->position().x, design(1844, 180).x, kNear);
    run.advance(0.1);
    EXPECT_EQ(screen->state().Title_Sound_Played, 1);
    const std::vector<std::string> title_sound =
        music == 1 ? std::vector<std::string>{"Title_Sound.mp3"} : std::vector<std::string>{};
    EXPECT_EQ(run.audio().effects(), title_sound);

    // Back-in-out: the button first backs off to the right, then comes in and settles.
    run.advance(0.1);
    EXPECT_GT(screen->nodes().Title_Play_Button->position().x, design(1844, 180).x);
    run.advance(2.6 - stage::director().time());
    EXPECT_NEAR(screen->nodes().Title_Play_Button->position().x, design(820, 180).x, kNear);
    EXPECT_NEAR(screen->nodes().Title_Play_Button->position().y, design(820, 180).y, kNear);
    run.advance(5.0);
    EXPECT_EQ(run.audio().effects(), title_sound);  // once per entry
  }
  game::reset_globals_to_launch_values();
}

TEST_F(TitleScreenTest, PlayButtonKeepsPulsingDuringAndAfterItsSlide) {
  h.advance(0.3);
  EXPECT_NEAR(title->nodes().Title_Play_Button->scale_x(), 0.9f * kPicture, 0.005f);
  EXPECT_NEAR(title->nodes().Title_Play_Button->scale_y(), 0.9f * kPicture, 0.005f);
  h.advance(1.0);
  EXPECT_NEAR(title->nodes().Title_Play_Button->scale_x(), kPicture, 0.005f);
  h.advance(2.6 - stage::director().time() + 0.3);  // 2.9 s: pulse cycle 3, after its shrink
  EXPECT_NEAR(title->nodes().Title_Play_Button->scale_x(), 0.9f * kPicture, 0.005f);
}

struct TapCase {
  const char* what;
  double at;       // seconds after the build
  bool on_button;  // tap the button's bounds at that moment, else `point`
  stage::Vec2 point;
  bool leaves;
};

// A tap leaves for the map only inside the button's bounds at the moment of the tap.
TEST(TitleScreenTaps, OnlyATapInsideThePlayButtonsCurrentBoundsOpensTheMap) {
  const std::vector<TapCase> cases = {
      {"on the button while it slides in", 2.1, true, {}, true},
      {"on the button after it settled", 3.0, true, {}, true},
      {"where the button will be, before it comes", 1.0, false, design(820, 180), false},
      {"on the mascot", 3.0, false, design(346, 328), false},
      {"on the title", 3.0, false, design(679, 529), false},
      {"on an empty corner", 3.0, false, design(1010, 10), false},
  };
  for (const TapCase& c : cases) {
    for (const int music : {1, 0}) {
      SCOPED_TRACE(std::string(c.what) + ", MUSIC = " + std::to_string(music));
      stage::testing::Harness run(wide_screen());
      HelloWorld* screen = title_with_music(music);
      ASSERT_NE(screen, nullptr);
      run.advance(c.at);
      run.audio().clear();

      const stage::Rect bounds = screen->nodes().Title_Play_Button->bounding_box();
      const stage::Vec2 point = c.on_button ? centre_of(bounds) : c.point;
      if (!c.on_button) {
        ASSERT_FALSE(bounds.contains(point));
      }
      run.tap(point);

      const bool pressed = c.leaves && music == 1;
      EXPECT_EQ(run.audio().effects(),
                pressed ? std::vector<std::string>{"Button.mp3"} : std::vector<std::string>{});
      if (c.leaves) {
        run.advance(0.3);
        EXPECT_TRUE(stage::director().in_transition());  // the 0.5 s fade is under way
        run.advance(0.3);
        EXPECT_FALSE(stage::director().in_transition());
        EXPECT_NE(game_test::running_layer<Level_Screen>(), nullptr);
      } else {
        run.advance(1.0);
        EXPECT_EQ(game_test::running_layer<HelloWorld>(), screen);
      }
    }
  }
  game::reset_globals_to_launch_values();
}

TEST_F(TitleScreenTest, TappingThePlayButtonAddsAPressPulseToItsOwnPulse) {
  h.advance(3.0);  // the slide has ended; only the endless pulse runs
  ASSERT_EQ(title->nodes().Title_Play_Button->running_action_count(), 1u);
  h.down(centre_of(title->nodes().Title_Play_Button->bounding_box()));
  EXPECT_EQ(title->nodes().Title_Play_Button->running_action_count(), 2u);
}

// The button darkens at once and stays dark while the finger rests on it, the title's fade-out
// included, which takes the touch away.
TEST_F(TitleScreenTest, ThePlayButtonStaysPressedWhileTheFingerRests) {
  h.advance(3.0);
  const stage::Sprite* button = title->nodes().Title_Play_Button;
  h.down(centre_of(button->bounding_box()));
  // The fade lasts 0.5 s; the title is drawn (and alive) for its first half only.
  for (int i = 0; i < 14; ++i) {
    EXPECT_LT(button->color().r, 255) << "let go after " << i << " frames";
    h.frames(1);
  }
}

}  // namespace
