// The soft "no": a tap on something that cannot be used now shakes it briefly and plays the
// muted Soft_No.mp3 (only with the sound on), and changes nothing else. The shake shows over a
// frozen popup too, and leaves the picture exactly where it was.
#include <string>
#include <vector>

#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;

class SoftNo : public GameplayTest {
 protected:
  // Steps frames for `seconds` and reports whether `node` ever left `rest`, ending back on it.
  bool shakes_and_settles(const stage::Node& node, stage::Vec2 rest, double seconds = 0.5) {
    bool moved = false;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      harness().frames(1);
      moved = moved || node.position() != rest;
    }
    EXPECT_EQ(node.position(), rest) << "the shake did not end where it began";
    return moved;
  }
};

TEST_F(SoftNo, ALockedIngredientShakesAndSaysNoWithTheSoundOnOnly) {
  for (int music : {1, 0}) {
    SCOPED_TRACE(music);
    restart();
    game::reset_globals_to_launch_values();
    MUSIC = music;
    start_level(1);  // ingredient 2 is locked
    Play_Screen_1* p = play();
    const stage::Sprite* lock = p->counter().Locked_Boxes[2];
    const stage::Vec2 rest = lock->position();
    audio().clear();
    tap_ingredient(2);
    EXPECT_EQ(effects(),
              music == 1 ? std::vector<std::string>{"Soft_No.mp3"} : std::vector<std::string>{});
    EXPECT_TRUE(shakes_and_settles(*lock, rest));
    EXPECT_EQ(p->play_state().Plate_Count, 0);
  }
}

TEST_F(SoftNo, ATimeItemTheBalanceDoesNotCoverSaysNoAndIsNotBought) {
  COIN_TEMP = 499;
  start_level(33);  // both time items on offer
  Play_Screen_1* p = play();
  const stage::Sprite* freeze = p->counter().Shop_Stop;
  const stage::Vec2 rest = freeze->position();
  audio().clear();
  tap(freeze);
  EXPECT_EQ(effects(), std::vector<std::string>{"Soft_No.mp3"});
  EXPECT_EQ(p->play_state().Stop_Active, 0);
  EXPECT_EQ(COIN_TEMP, 499);
  EXPECT_TRUE(shakes_and_settles(*freeze, rest));
}

TEST_F(SoftNo, ABoosterTooDearShakesOverTheFrozenStartPopup) {
  COIN_TEMP = 100;
  Play_Screen_1* p = at_start_popup(60);  // all three boosters on offer
  ASSERT_NE(p, nullptr);
  const stage::MenuItemImage* heart = p->popup_nodes().Start_Heart_Item.get();
  const stage::Vec2 rest = heart->position();
  audio().clear();
  tap_node(*heart);
  EXPECT_EQ(effects(), std::vector<std::string>{"Soft_No.mp3"});
  EXPECT_TRUE(stage::director().paused());
  EXPECT_TRUE(shakes_and_settles(*heart, rest));
  EXPECT_EQ(p->play_state().Heart_Active, 0);
}

}  // namespace
