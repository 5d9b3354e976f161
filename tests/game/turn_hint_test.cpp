// Held upright: while the view shows the "turn your device" hint the game is away as in the
// background (no time passes, nothing is drawn, the sound stops), and turning back brings a level
// back with the pause popup open.
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/native_entry.h"
#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;

class TurnHint : public GameplayTest {
 protected:
  // Turns the headless view, as the runner's `resize` does.
  void turn(int width, int height) {
    ASSERT_TRUE(stage::director().view()->set_pixel_size(width, height));
    stage::director().view_size_changed();
  }
  int audio_calls(const std::string& op) {
    int count = 0;
    for (const auto& call : audio().calls()) count += call.op == op;
    return count;
  }
};

TEST_F(TurnHint, ALevelStopsBehindTheHintAndComesBackPaused) {
  start_level(1);
  game_native_entry(nullptr);  // the application that hears the platform
  MUSIC = 1;
  Play_Screen_1* p = play();
  const int seconds = p->level_clock().state().Seconds_Left;
  const double clock = gameplay_test::now();

  turn(768, 1024);
  EXPECT_TRUE(stage::director().turn_hint_shown());
  EXPECT_FALSE(stage::director().animating()) << "nothing is drawn behind the hint";
  EXPECT_EQ(audio_calls("pause_music"), 1);
  advance(5.0);
  EXPECT_EQ(gameplay_test::now(), clock);
  EXPECT_EQ(p->level_clock().state().Seconds_Left, seconds);

  // Going to the background and back while upright changes nothing: the hint still shows.
  stage::director().enter_background();
  stage::director().enter_foreground();
  EXPECT_FALSE(stage::director().animating());

  turn(1024, 768);
  EXPECT_FALSE(stage::director().turn_hint_shown());
  EXPECT_TRUE(stage::director().animating());
  EXPECT_EQ(audio_calls("resume_music"), 1);
  EXPECT_EQ(p->popup_shown(), "pause") << "the player chooses when to go on";
  EXPECT_TRUE(stage::director().paused());
  advance(2.0);
  EXPECT_EQ(p->level_clock().state().Seconds_Left, seconds);
}

TEST_F(TurnHint, ASquareViewShowsTheHintAndTheBackgroundKeepsTheGameAway) {
  start_level(1);
  game_native_entry(nullptr);
  stage::director().enter_background();
  turn(800, 800);  // the page's portrait query counts a square as upright
  EXPECT_TRUE(stage::director().turn_hint_shown());
  turn(1280, 720);  // turned back while still in the background: the game stays away
  EXPECT_FALSE(stage::director().turn_hint_shown());
  EXPECT_FALSE(stage::director().animating());
  stage::director().enter_foreground();
  EXPECT_TRUE(stage::director().animating());
}

}  // namespace
