// The level start popup as the player meets it: when it opens and freezes the scene, what it
// shows, where its buttons are on wide screens, buying boosters, and starting the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "case_names.h"
#include "gameplay/screen_scale.h"
#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;

using gameplay_test::Harness;

// The popup freezes the level by pausing the stage director, so this one flag tells the tests a
// frozen scene from a running one.
bool director_paused() {
  return stage::director().paused();
}

class StartPopup : public GameplayTest {};

TEST_F(StartPopup, OpensAfterHalfASecondGrowsAndThenFreezesTheScene) {
  // Set before the level is entered, so that the popup's coin label can be checked against a
  // number found nowhere else in the test.
  COIN_TEMP = 345;
  Play_Screen_1* play = enter_level(2);
  ASSERT_NE(play, nullptr);

  harness().advance(0.45);
  EXPECT_EQ(play->popup_nodes().Start_Menu.get(), nullptr);
  EXPECT_FALSE(played("start.mp3"));
  harness().advance(0.1);
  ASSERT_NE(play->popup_nodes().Start_Menu.get(), nullptr);
  EXPECT_EQ(play->popup_shown(), "start");
  EXPECT_EQ(effects(), std::vector<std::string>{"start.mp3"});
  EXPECT_EQ(play->popup_nodes().Start_Level_Label.get()->text(), "LEVEL :- 2");
  EXPECT_EQ(play->popup_nodes().Start_Coin_Label.get()->text(), "345");
  EXPECT_EQ(play->popup_nodes().Start_Target_Label.get()->text(), "60");
  EXPECT_EQ(gameplay_test::layer_z(*play->popup_nodes().Start_Backdrop.get()), 50);
  EXPECT_EQ(gameplay_test::layer_z(*play->popup_nodes().Start_Menu.get()), 51);
  // At most 0.05 s has passed since the opening, so the menu must still be growing. A scale of 1
  // here would mean it appeared at full size.
  EXPECT_LT(gameplay_test::world_scale_x(*play->popup_nodes().Start_Menu.get()), 1.0f);

  // Grown after 0.5 s, the scene still running; frozen 0.7 s after opening.
  harness().advance(0.5);
  EXPECT_FLOAT_EQ(gameplay_test::world_scale_x(*play->popup_nodes().Start_Menu.get()), 1.0f);
  EXPECT_FLOAT_EQ(gameplay_test::world_scale_y(*play->popup_nodes().Start_Panel.get()), 1.0f);
  EXPECT_EQ(play->popup_nodes().Start_Backdrop.get()->opacity(), 255);
  EXPECT_FALSE(director_paused());
  harness().advance(0.2);
  EXPECT_TRUE(director_paused());

  // Frozen means frozen: a long wait changes nothing behind the popup.
  const int seconds = play->level_clock().state().Seconds_Left;
  harness().advance(5.0);
  EXPECT_EQ(play->level_clock().state().Seconds_Left, seconds);
  EXPECT_EQ(play->popup_shown(), "start");
}

// The waits after the press add up to 0.45, 0.55, 1.45, 1.55 and 2.1 s. The popup goes between the
// first two, the clock ticks between the next two, and the customer has arrived by the last.
// Changing one wait shifts every check after it.
TEST_F(StartPopup, TheLevelStartsOneAndAHalfSecondsAfterThePlayPress) {
  Play_Screen_1* play = at_start_popup(2);
  ASSERT_NE(play, nullptr);
  // Drops the popup's own start.mp3, so that the list compared below holds just what the press
  // played.
  harness().audio().clear();

  press_play_on_start_popup(*play);
  EXPECT_FALSE(director_paused());
  EXPECT_EQ(effects(), std::vector<std::string>{"Button.mp3"});

  // 0.5 s of closing, then the popup is gone; it has faded out well before.
  harness().advance(0.45);
  ASSERT_NE(play->popup_nodes().Start_Menu.get(), nullptr);
  // The menu's parent carries the fade, so its opacity is read there. The nodes still exist at
  // this point, although nothing of them is seen any more.
  EXPECT_EQ(play->popup_nodes().Start_Menu.get()->parent()->opacity(), 0);
  harness().advance(0.1);
  EXPECT_EQ(play->popup_nodes().Start_Menu.get(), nullptr);
  EXPECT_EQ(play->popup_shown(), "");
  // The backdrop sits at z-order 50 and the menu at 51, so no child at 50 or above means that both
  // layers are gone, not just the menu.
  for (const stage::Node* child : play->children_in_draw_order()) EXPECT_LT(child->z_order(), 50);

  // One second later: the clock's first tick, the first order and the Girl coming up.
  harness().advance(0.9);
  EXPECT_EQ(play->level_clock().state().Seconds_Left, 60);
  EXPECT_FALSE(played("show_small.mp3"));
  harness().advance(0.1);
  EXPECT_EQ(play->level_clock().state().Seconds_Left, 59);
  EXPECT_TRUE(played("show_small.mp3"));
  EXPECT_GE(play->order_board().state().Order_Length, 1);
  EXPECT_EQ(play->customer_cycle().state().Customer_Kind, game::Girl);
  // The one running action is the Girl's move up to the counter. Touches stay off during it, and
  // 0.55 s later she stands at her resting place (0, 0) with touches on.
  EXPECT_EQ(play->counter().Customer_Layers[game::Girl]->running_action_count(), 1u);
  EXPECT_EQ(play->play_state().Touch_Enabled, 0);
  harness().advance(0.55);
  EXPECT_EQ(play->play_state().Touch_Enabled, 1);
  EXPECT_EQ(play->counter().Customer_Layers[game::Girl]->position(), (stage::Vec2{0, 0}));
}

// The press comes before the popup's pending freeze; the level must start all the same.
TEST_F(StartPopup, PlayPressedBeforeTheFreezeStillStartsTheLevel) {
  // The first press falls within the half second of growing, the second after the growing but
  // before the freeze, and the last just ahead of the freeze at 0.7 s.
  for (double after_opening : {0.3, 0.6, 0.69}) {
    SCOPED_TRACE(after_opening);
    // Each round plays into the level and changes the globals, so the next one starts from launch
    // values and a restarted game.
    game::reset_globals_to_launch_values();
    restart();
    Play_Screen_1* play = enter_level(2);
    ASSERT_NE(play, nullptr);
    // The wait ends as soon as the menu exists, which makes that moment the zero point for
    // after_opening. The 30 s is just an upper bound.
    ASSERT_TRUE(
        advance_until([&] { return play->popup_nodes().Start_Menu.get() != nullptr; }, 30.0));
    harness().advance(after_opening - Harness::kFrame);  // the tap takes one more frame
    // Guards the premise: if the scene were already frozen, the round would no longer test a press
    // ahead of the freeze.
    ASSERT_FALSE(director_paused());
    press_play_on_start_popup(*play);
    ASSERT_EQ(play->play_state().Start_Closing, 1) << "the press missed the button";

    // Long enough for the closing, the one-second pause and the customer's arrival, and also for
    // the moment at which the pending freeze would have struck. A clock below 60 shows that the
    // level really runs.
    harness().advance(2.5);
    EXPECT_FALSE(director_paused());
    EXPECT_EQ(play->popup_shown(), "");
    EXPECT_EQ(play->play_state().Touch_Enabled, 1);
    EXPECT_LT(play->level_clock().state().Seconds_Left, 60);
  }
}

// The purchase leaves a new freeze due in 0.2 s, which falls inside the 0.5 s the popup takes to
// close. If that freeze still took effect, the level would stay paused and touches would never be
// enabled.
TEST_F(StartPopup, PlayPressedRightAfterABoosterPurchaseStillStartsTheLevel) {
  COIN_TEMP = 5000;
  Play_Screen_1* play = at_start_popup(60);
  ASSERT_NE(play, nullptr);
  tap_node(*play->popup_nodes().Start_Magnet_Item.get());
  ASSERT_EQ(play->play_state().Magnet_Active, 1);
  ASSERT_FALSE(director_paused());  // re-frozen only 0.2 s after the purchase
  press_play_on_start_popup(*play);
  harness().advance(2.5);
  EXPECT_FALSE(director_paused());
  EXPECT_EQ(play->popup_shown(), "");
  EXPECT_EQ(play->play_state().Touch_Enabled, 1);
}

struct ScreenCase {
  const char* name;
  int pixel_width, pixel_height;
};
// GoogleTest finds this overload by the argument's namespace and prints the case's name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) {
  *out << c.name;
}
class StartPopupButtons : public GameplayTest, public ::testing::WithParamInterface<ScreenCase> {};

// The popup sits at the screen's centre and keeps its proportions: each button lands at its
// design offset from the popup's centre, at the pictures' scale, on every screen shape.
TEST_P(StartPopupButtons, SitAtTheirDesignPointsOnEveryScreen) {
  // The shape is chosen before the level is entered, so that the popup is laid out for it.
  use_options(gameplay_test::screen(GetParam().pixel_width, GetParam().pixel_height));
  Play_Screen_1* play = at_start_popup(2);
  ASSERT_NE(play, nullptr);
  const stage::Size visible = stage::director().visible_size();

  struct Button {
    stage::MenuItemImage* item;
    stage::Vec2 design;
  };
  for (const Button& b : {Button{play->popup_nodes().Start_Play_Item.get(), {512, 200}},
                          Button{play->popup_nodes().Start_Hint_Item.get(), {412, 300}},
                          Button{play->popup_nodes().Start_Magnet_Item.get(), {512, 300}},
                          Button{play->popup_nodes().Start_Heart_Item.get(), {612, 300}}}) {
    const stage::Vec2 at = gameplay_test::world_position(*b.item);
    const game::ScreenScale& screen = play->screen();
    // The popup's centre moves with the horizontal scale, while offsets from it use the vertical
    // scale, as the pictures do. With scales of 1.25 and 1, the hint button belongs at 512 * 1.25
    // - 100 = 540; scaling its whole x by 1.25 would give 515.
    EXPECT_NEAR(at.x, 512 * screen.x() + (b.design.x - 512) * screen.y(), 0.01f);
    EXPECT_NEAR(at.y, b.design.y * screen.y(), 0.01f);
    const stage::Vec2 middle = gameplay_test::world_centre(*b.item);
    EXPECT_GT(middle.x, 0.0f);
    EXPECT_LT(middle.x, visible.width);
  }
  const stage::Vec2 frame =
      gameplay_test::world_position(*play->popup_nodes().Start_Coin_Frame.get());
  // The coin frame's design x is 512, the popup's centre, so its offset is zero and just the
  // centre's own shift remains.
  EXPECT_NEAR(frame.x, 512 * play->screen().x(), 0.01f);
  EXPECT_NEAR(frame.y, 480 * play->screen().y(), 0.01f);

  // And they answer there: the play button starts the level.
  press_play_on_start_popup(*play);
  EXPECT_EQ(play->play_state().Start_Closing, 1);
}

// Part way through growing and shrinking, every piece of the popup lies on the line from the
// popup's centre to its own place, the same fraction of the way for all: the popup grows about
// its centre, not about the screen's corner.
TEST_P(StartPopupButtons, GrowAndShrinkAboutThePopupsCentre) {
  use_options(gameplay_test::screen(GetParam().pixel_width, GetParam().pixel_height));
  Play_Screen_1* play = enter_level(2);
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(advance_until([&] { return play->popup_nodes().Start_Menu.get() != nullptr; }, 1.0));
  const stage::Vec2 centre = play->design(512, 384);
  struct Piece {
    const stage::Node* node;
    stage::Vec2 design;
  };
  // These pointers serve both checks. They are still good at the second one, 0.3 s into closing,
  // because the popup's nodes are removed about 0.5 s after the press.
  const Piece pieces[] = {{play->popup_nodes().Start_Play_Item.get(), {512, 200}},
                          {play->popup_nodes().Start_Hint_Item.get(), {412, 300}},
                          {play->popup_nodes().Start_Heart_Item.get(), {612, 300}},
                          {play->popup_nodes().Start_Coin_Frame.get(), {512, 480}},
                          {play->popup_nodes().Start_Level_Label.get(), {512, 580}}};
  auto check_part_way = [&](const char* when) {
    SCOPED_TRACE(when);
    // The progress is read from the panel itself, as its present scale over its full scale, so the
    // check does not depend on the timing curve of the animation.
    const float fraction =
        gameplay_test::world_scale_y(*play->popup_nodes().Start_Panel.get()) / play->screen().y();
    // Near 1 every piece is at its final place whichever point the popup grows about, so the
    // comparison would prove nothing. The bounds make sure the animation is caught part way.
    EXPECT_GT(fraction, 0.05f);
    EXPECT_LT(fraction, 0.95f);
    for (const Piece& piece : pieces) {
      const stage::Vec2 full = play->screen().point_in({512, 384}, piece.design);
      // With scales of 1 and a fraction of 0.5, the hint button at 412 is expected at 512 + 0.5 *
      // (412 - 512) = 462. Growth about the screen's corner would put it at 206.
      const stage::Vec2 expected{centre.x + fraction * (full.x - centre.x),
                                 centre.y + fraction * (full.y - centre.y)};
      const stage::Vec2 at = gameplay_test::world_position(*piece.node);
      EXPECT_NEAR(at.x, expected.x, 0.05f);
      EXPECT_NEAR(at.y, expected.y, 0.05f);
    }
  };
  harness().frames(3);
  check_part_way("growing");
  ASSERT_TRUE(open_start_popup(*play));
  press_play_on_start_popup(*play);
  harness().advance(0.3);
  check_part_way("shrinking");
}

INSTANTIATE_TEST_SUITE_P(Screens, StartPopupButtons,
                         ::testing::Values(ScreenCase{"4x3", 1024, 768},
                                           ScreenCase{"16x9", 1280, 720},
                                           ScreenCase{"18x9", 1440, 720}),
                         bc_test::CaseName());

enum class Booster { Hint, Magnet, Heart };

// One run of presses and its outcome. The cases fix the prices at 1000 for the hint, 800 for the
// magnet and 1500 for the heart, 3300 together, and several balances sit exactly on a price or one
// coin below it.
struct PurchaseCase {
  const char* name;
  int balance;
  std::vector<Booster> presses;
  int balance_after;
  bool hint, magnet, heart;  // bought
  int purchases;             // Coin_Effect.mp3 plays and balance saves
};
void PrintTo(const PurchaseCase& c, std::ostream* out) {
  *out << c.name;
}

// The TEST_F tests further down share this class. They must not call GetParam(), which has a value
// only inside a TEST_P test.
class BoosterPurchase : public GameplayTest, public ::testing::WithParamInterface<PurchaseCase> {};

// Traced for balance999: the hint at 1000 is refused, the magnet leaves 999 - 800 = 199, and the
// heart and the second hint are refused. That makes four sounds, one of them Coin_Effect.mp3, and
// two store events.
TEST_P(BoosterPurchase, PricesRefusalsAndTheSavedBalance) {
  const PurchaseCase& c = GetParam();
  COIN_TEMP = c.balance;
  // Level 60 offers all three boosters.
  Play_Screen_1* play = at_start_popup(60);
  ASSERT_NE(play, nullptr);
  // Sounds and store events from opening the level are dropped here, because the counts below must
  // cover the presses alone.
  harness().audio().clear();
  harness().store().clear_events();

  for (Booster b : c.presses) {
    stage::MenuItemImage* item = b == Booster::Hint ? play->popup_nodes().Start_Hint_Item.get()
                                 : b == Booster::Magnet
                                     ? play->popup_nodes().Start_Magnet_Item.get()
                                     : play->popup_nodes().Start_Heart_Item.get();
    const int before = COIN_TEMP;
    tap_node(*item);
    // A changed balance is the sign of a purchase, so the loop needs no list of which presses
    // succeed. The totals after the loop decide whether the right ones did.
    if (COIN_TEMP != before) {
      // A purchase thaws the scene for 0.2 s, then the popup freezes it again.
      EXPECT_FALSE(director_paused());
      // Waits past the 0.2 s so that the next press again meets a frozen popup, the same state in
      // which a refusal leaves it.
      harness().advance(0.25);
    }
    EXPECT_TRUE(director_paused());
  }

  EXPECT_EQ(COIN_TEMP, c.balance_after);
  EXPECT_EQ(play->play_state().Hint_Active, c.hint);
  EXPECT_EQ(play->play_state().Magnet_Active, c.magnet);
  EXPECT_EQ(play->play_state().Heart_Active, c.heart);
  const auto sounds = effects();
  // Every press is heard: a purchase by the coins, a refusal by the soft no.
  EXPECT_EQ(sounds.size(), c.presses.size());
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Coin_Effect.mp3"), c.purchases);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Soft_No.mp3"),
            static_cast<long>(c.presses.size()) - c.purchases);
  // Every purchase writes the balance and flushes at once; a refusal writes nothing.
  EXPECT_EQ(static_cast<int>(harness().store().events().size()), 2 * c.purchases);
  // Without a purchase nothing has been written by these presses, so there is no saved balance to
  // compare.
  if (c.purchases > 0) {
    EXPECT_EQ(harness().store().stored("COIN_TEMP_KEY"), c.balance_after);
  }
  const std::string shown = std::to_string(c.balance_after);
  EXPECT_EQ(play->counter().Coin_Label->text(), shown);
  EXPECT_EQ(play->popup_nodes().Start_Coin_Label.get()->text(),
            c.purchases > 0 ? shown : std::to_string(c.balance));
  // A bought booster changes to its _Use picture. The hint and the heart are checked through their
  // normal image, the magnet through its selected one.
  EXPECT_EQ(play->popup_nodes().Start_Hint_Item.get()->normal_image(),
            c.hint ? "Hint_BTN_Use.png" : "Hint_BTN.png");
  EXPECT_EQ(play->popup_nodes().Start_Magnet_Item.get()->selected_image(),
            c.magnet ? "Magnet_BTN_Use.png" : "Magnet_BTN.png");
  EXPECT_EQ(play->popup_nodes().Start_Heart_Item.get()->normal_image(),
            c.heart ? "Heart_BTN_Use.png" : "Heart_BTN.png");
  // The heart adds 20 s to the level's clock and 5 to the customer's patience at the moment of
  // purchase, before the level has started.
  EXPECT_EQ(play->level_clock().state().Seconds_Left, c.heart ? 80 : 60);
  EXPECT_EQ(play->customer_cycle().state().Patience_Left, c.heart ? 20.0f : 15.0f);
}

using B = Booster;
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Balances, BoosterPurchase,
    ::testing::Values(
        //            name          balance presses, in order
        //            balance after, bought: hint  magnet heart, purchases
        PurchaseCase{"balance999",   999,  {B::Hint, B::Magnet, B::Heart, B::Hint},
                                     199,           false, true,  false, 1},
        PurchaseCase{"balance800",   800,  {B::Heart, B::Hint, B::Magnet, B::Magnet},
                                     0,             false, true,  false, 1},
        PurchaseCase{"balance1500",  1500, {B::Heart, B::Magnet, B::Hint},
                                     0,             false, false, true,  1},
        PurchaseCase{"balance1499",  1499, {B::Heart, B::Hint, B::Magnet},
                                     499,           true,  false, false, 1},
        PurchaseCase{"allThree",     3300, {B::Hint, B::Magnet, B::Heart, B::Hint, B::Heart},
                                     0,             true,  true,  true,  3},
        PurchaseCase{"nothingAffordable", 799, {B::Hint, B::Magnet, B::Heart},
                                     799,           false, false, false, 0}), bc_test::CaseName());
// clang-format on

TEST_F(BoosterPurchase, BoostersTheLevelDoesNotOfferAreDimmedAndRefused) {
  // More than the 3300 that all three cost together, so a refusal here can come only from the
  // level and not from the balance.
  COIN_TEMP = 9999;
  Play_Screen_1* play = at_start_popup(1);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->popup_nodes().Start_Hint_Item.get()->opacity(), 185);
  EXPECT_EQ(play->popup_nodes().Start_Magnet_Item.get()->opacity(), 185);
  EXPECT_EQ(play->popup_nodes().Start_Heart_Item.get()->opacity(), 185);
  EXPECT_EQ(play->popup_nodes().Start_Play_Item.get()->opacity(), 255);
  harness().audio().clear();
  for (stage::MenuItemImage* item :
       {play->popup_nodes().Start_Hint_Item.get(), play->popup_nodes().Start_Magnet_Item.get(),
        play->popup_nodes().Start_Heart_Item.get()}) {
    tap_node(*item);
  }
  EXPECT_EQ(COIN_TEMP, 9999);
  EXPECT_EQ(effects(), std::vector<std::string>(3, "Soft_No.mp3"));
  // A refused press must not thaw the scene the way a purchase does.
  EXPECT_TRUE(director_paused());
  // Level 1 shows the hint arrows anyway, with the plain button.
  EXPECT_EQ(play->play_state().Hint_Active, 1);
  EXPECT_EQ(play->popup_nodes().Start_Hint_Item.get()->normal_image(), "Hint_BTN.png");
}

// The heart raises the clock from 60 to 80 s, but the label keeps its old text until a tick
// rewrites it. The first tick, about 1.5 s after the press, leaves 79 s, shown as 01:19.
TEST_F(BoosterPurchase, TheHeartsClockShowsOneNineteenAtTheFirstTick) {
  COIN_TEMP = 1500;
  Play_Screen_1* play = at_start_popup(60);
  ASSERT_NE(play, nullptr);
  tap_node(*play->popup_nodes().Start_Heart_Item.get());
  harness().advance(0.25);
  press_play_on_start_popup(*play);
  EXPECT_EQ(play->counter().Clock_Label->text(), "01:00");
  harness().advance(1.45);
  EXPECT_EQ(play->counter().Clock_Label->text(), "01:00");
  harness().advance(0.1);
  EXPECT_EQ(play->counter().Clock_Label->text(), "01:19");
}

TEST_F(BoosterPurchase, WithTheSoundOffBuyingAndStartingAreSilent) {
  // Set before the level is entered, and the record is not cleared afterwards, so the popup's
  // opening sound is covered by the final check as well.
  MUSIC = 0;
  COIN_TEMP = 800;
  Play_Screen_1* play = at_start_popup(60);
  ASSERT_NE(play, nullptr);
  tap_node(*play->popup_nodes().Start_Magnet_Item.get());
  ASSERT_EQ(play->play_state().Magnet_Active, 1);
  harness().advance(0.25);
  press_play_on_start_popup(*play);
  harness().advance(3.0);
  EXPECT_EQ(play->play_state().Touch_Enabled, 1);
  EXPECT_TRUE(effects().empty());
}

TEST_F(BoosterPurchase, ABoosterPressWhileThePopupClosesIsRefused) {
  COIN_TEMP = 5000;
  Play_Screen_1* play = at_start_popup(60);
  ASSERT_NE(play, nullptr);
  press_play_on_start_popup(*play);
  // Calls the booster's handler directly, without a touch on the button, while the popup is
  // closing. Had it been accepted, the balance would drop to 4200 and a new freeze could stop the
  // level from starting.
  PlayScreenProbe::START_Magnet_Method(*play);
  EXPECT_EQ(COIN_TEMP, 5000);
  harness().advance(2.5);
  EXPECT_FALSE(director_paused());
  EXPECT_EQ(play->play_state().Touch_Enabled, 1);
}

}  // namespace
