// How popups move: they open with a quick ease-out growth about their centre that overshoots a
// little, also over a scene that froze at once; the pause popup fades away over the running
// counter; the level-complete popup lands its stars one after another, each with a sound, and
// counts the balance up to the stored one.
#include <algorithm>
#include <string>
#include <vector>

#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;
using gameplay_test::world_of;
using gameplay_test::world_scale_x;

class PopupMotion : public GameplayTest {};

TEST_F(PopupMotion, PauseOpensGrowingAboutItsCentreWithAnOvershootAndFadesAway) {
  start_level(1);
  Play_Screen_1* p = play();
  tap(p->counter().Pause_Button);
  ASSERT_TRUE(advance_until([&] { return p->popup_shown() == "pause"; }, 0.5));
  ASSERT_TRUE(stage::director().paused());
  const stage::Node* frame = p->popup_nodes().Pause_Panel.get()->parent();
  const stage::Vec2 centre = world_of(frame);
  const float full = p->screen().uniform();
  std::vector<float> scales{world_scale_x(*frame)};
  for (int i = 0; i < 30; ++i) {
    harness().frames(1);
    scales.push_back(world_scale_x(*frame));
    EXPECT_EQ(world_of(frame), centre);
  }
  EXPECT_GT(scales.front(), 0.0f);
  EXPECT_LT(scales.front(), 0.8f * full);
  // Fast at first: most of the way in the first third.
  EXPECT_GT(scales[6], 0.9f * full);
  EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 1.02f * full) << "no overshoot";
  EXPECT_FLOAT_EQ(scales.back(), full);
  EXPECT_EQ(p->popup_nodes().Pause_Backdrop.get()->opacity(), 255);

  // The scene lets go of the popup's fields at the tap; the panel's holder fades on its own and
  // is freed when the fade is over, so it is followed through a checked handle of its own.
  const stage::NodeHandle<stage::Node> holder(p->popup_nodes().Pause_Panel.get()->parent());
  ASSERT_TRUE(holder);
  tap(p->popup_nodes().Pause_Play_Item.get());
  ASSERT_FALSE(stage::director().paused());
  int last = 255;
  bool faded = false;
  for (int i = 0; i < 15 && holder; ++i) {
    harness().frames(1);
    if (!holder) break;
    const int now = holder.get()->opacity();
    EXPECT_LE(now, last);
    faded = faded || now < last;
    last = now;
  }
  EXPECT_TRUE(faded);
}

// The sound star `i` (0, 1, 2) lands with: a note of its own, each higher than the last.
std::string star_sound(int i) {
  return "Star_" + std::to_string(i + 1) + ".mp3";
}

TEST_F(PopupMotion, StarsLandOneAfterAnotherEachWithASoundAndTheBalanceCountsUp) {
  start_level(1);
  Play_Screen_1* p = play();
  set_order({1});
  tap_ingredient(1);                       // one coin earned by the burger
  PlayScreenProbe::state(*p).Score = 150;  // three stars
  PlayScreenProbe::clock(*p).set_seconds_left(1);
  ASSERT_TRUE(advance_until([&] { return p->popup_shown() == "complete"; }, 2.0));
  const int earned = p->play_state().Coins_Earned;
  ASSERT_GT(earned, 0);
  audio().clear();
  const stage::Sprite* stars[] = {p->popup_nodes().Complete_Star_1.get(),
                                  p->popup_nodes().Complete_Star_2.get(),
                                  p->popup_nodes().Complete_Star_3.get()};
  const stage::Label* coins = p->popup_nodes().Complete_Coin_Label.get();
  EXPECT_EQ(coins->text(), std::to_string(COIN_TEMP - earned));

  // The frame each star lands in (its sound) and when it first shows.
  int landed[3] = {-1, -1, -1};
  int shown[3] = {-1, -1, -1};
  std::vector<int> counted{std::stoi(coins->text())};
  for (int frame = 0; frame < 120; ++frame) {
    harness().frames(1);
    for (int i = 0; i < 3; ++i) {
      if (shown[i] < 0 && stars[i]->opacity() > 0) shown[i] = frame;
      if (landed[i] < 0 && played(star_sound(i))) landed[i] = frame;
    }
    if (counted.back() != std::stoi(coins->text())) counted.push_back(std::stoi(coins->text()));
  }
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    ASSERT_GE(landed[i], 0) << "the star made no sound";
    EXPECT_LE(shown[i], landed[i]);
    if (i > 0) {
      EXPECT_GE(landed[i] - landed[i - 1], 10) << "two stars land together";
      EXPECT_GT(shown[i], landed[i - 1]) << "the star showed before the last landed";
    }
    EXPECT_FLOAT_EQ(stars[i]->scale_x(), 1.0f);
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(effect_count(star_sound(i)), 1) << star_sound(i);
  EXPECT_EQ(counted.back(), COIN_TEMP);
  for (std::size_t i = 1; i < counted.size(); ++i) EXPECT_GT(counted[i], counted[i - 1]);
  EXPECT_TRUE(stage::director().paused()) << "the freeze behind the popup holds";
}

}  // namespace
