// The pause popup: a pending pause of 0.1 s, one popup for two quick taps, a level that carries
// on exactly where it stopped, and buttons that stay on screen on wide phones.
#include <string>
#include <vector>

#include "play_second_fixture.h"
#include "screens/hello_world.h"

namespace {

using play_second::PlayTest;
using play_second::world_of;

// Sprites showing `image` anywhere under `parent`.
int sprites_with_image(const stage::Node* parent, const std::string& image) {
  int count = 0;
  for (const stage::Node* child : parent->children_in_draw_order()) {
    const auto* sprite = dynamic_cast<const stage::Sprite*>(child);
    // The null check comes first, so a child that is not a sprite adds 0 without its image being
    // read.
    count += sprite != nullptr && sprite->image() == image;
    // The recursion reaches every depth below the parent, but the node passed in first is not
    // itself counted.
    count += sprites_with_image(child, image);
  }
  return count;
}

class PausePopup : public PlayTest {
 protected:
  // Taps the button as a player does, then waits, since the popup comes 0.1 s after the tap. A
  // failed ASSERT returns from this helper only; the calling test runs on.
  void pause_now() {
    tap(play()->Pause_Button);
    ASSERT_TRUE(advance_until([&] { return play()->Popup_Shown == "pause"; }, 0.5));
  }
};

TEST_F(PausePopup, PauseAndPlayLeaveClockCustomerOrderAndPlateAsTheyWere) {
  start_level(1);
  Play_Screen_1* p = play();
  advance(1.5);
  // Two ingredients ordered and one tapped leave the plate half filled, so the pause has a burger
  // in progress to preserve.
  set_order({1, 4});
  tap_ingredient(1);

  audio().clear();
  tap(p->Pause_Button);
  EXPECT_EQ(effect_count("Button.mp3"), 1);
  EXPECT_GT(p->Pause_Button->running_action_count(), 0u);  // the press pulse
  EXPECT_EQ(p->Popup_Shown, "");                           // the pause comes 0.1 s later
  ASSERT_TRUE(advance_until([&] { return p->Popup_Shown == "pause"; }, 0.5));
  EXPECT_EQ(effect_count("lose.mp3"), 1);
  EXPECT_TRUE(stage::director().paused());
  EXPECT_EQ(p->Pause_Panel->image(), "Pause_Frame.png");
  EXPECT_TRUE(play_test::near(world_of(p->Pause_Panel), p->design(512, 384)));
  EXPECT_EQ(play_test::layer_z(*p->Pause_Backdrop), 50);
  EXPECT_EQ(play_test::layer_z(*p->Pause_Menu), 51);

  // The values are saved once the popup is up, because the scene still runs during the 0.1 s
  // before it.
  const int seconds = p->Seconds_Left;
  const int kind = p->Customer_Kind;
  const stage::Vec2 customer = p->Customer_Layers[static_cast<std::size_t>(kind)]->position();
  const std::vector<int> held_order = order();
  const auto plate = p->Plate_Items;
  const float patience_bar = p->Patience_Bar_Fraction;
  const float time_bar = p->Time_Bar_Fraction;
  const std::string clock = p->Clock_Label->text();

  // Frames are still stepped here; a clock that ignored the pause would lose about 5 seconds.
  advance(5.0);
  tap_ingredient(4);  // the counter's handler is paused with the scene
  EXPECT_EQ(p->Seconds_Left, seconds);
  EXPECT_EQ(p->Clock_Label->text(), clock);
  EXPECT_EQ(p->Plate_Count, 1);
  EXPECT_EQ(p->Patience_Bar_Fraction, patience_bar);
  EXPECT_EQ(p->Time_Bar_Fraction, time_bar);

  audio().clear();
  tap(p->Pause_Play_Item);
  EXPECT_FALSE(stage::director().paused());
  EXPECT_EQ(effect_count("Button.mp3"), 1);
  EXPECT_EQ(p->Popup_Shown, "");
  // The search covers the whole layer, so it also finds a leftover sprite that no member points to
  // any more.
  EXPECT_EQ(sprites_with_image(p, "Pause_Frame.png"), 0);
  EXPECT_EQ(sprites_with_image(p, "GameOver_Bg.png"), 0);
  EXPECT_EQ(p->Customer_Kind, kind);
  EXPECT_EQ(p->Customer_Layers[static_cast<std::size_t>(kind)]->position(), customer);
  EXPECT_EQ(order(), held_order);
  EXPECT_EQ(p->Plate_Items, plate);
  EXPECT_EQ(p->Touch_Enabled, 1);

  // The desk answers again at once and the clock goes on from where it stood.
  tap_ingredient(4);
  // Ingredient 1 went on before the pause and is not tapped again, so the score shows that the
  // plate was kept.
  EXPECT_EQ(p->Score, 2);
  advance(1.0);
  // One second of play costs one second of clock. Had the 5 paused seconds been caught up, this
  // would read seconds - 6.
  EXPECT_EQ(p->Seconds_Left, seconds - 1);
}

TEST_F(PausePopup, TwoTapsWithinTheDelayBuildOnePopup) {
  start_level(1);
  Play_Screen_1* p = play();
  audio().clear();
  tap(p->Pause_Button);
  tap(p->Pause_Button);  // about 0.03 s later, while the first pause is pending
  // Long enough for the 0.1 s delay counted from either tap, so a second popup would have been
  // built by now.
  advance(0.3);
  EXPECT_EQ(p->Popup_Shown, "pause");
  EXPECT_EQ(sprites_with_image(p, "Pause_Frame.png"), 1);
  EXPECT_EQ(effect_count("lose.mp3"), 1);
  tap(p->Pause_Play_Item);
  EXPECT_FALSE(stage::director().paused());
  EXPECT_EQ(sprites_with_image(p, "Pause_Frame.png"), 0);
}

TEST_F(PausePopup, ButtonsStayOnAnEighteenByNineScreen) {
  // Must come before start_level, whose first use of the harness creates it and fixes the screen.
  use_screen(2160, 1080);  // visible width 1536 points
  start_level(1);
  Play_Screen_1* p = play();
  // 1536 visible points over the design's 1024 give 1.5; the positions below rest on this factor.
  ASSERT_FLOAT_EQ(p->Scale_X, 1.5f);
  pause_now();
  const struct {
    stage::MenuItemImage* item;
    float design_x;
  } buttons[] = {
      {p->Pause_Home_Item, 312}, {p->Pause_Restart_Item, 512}, {p->Pause_Play_Item, 712}};
  for (const auto& b : buttons) {
    const stage::Vec2 at = world_of(b.item);
    // Only x is stretched: 312, 512 and 712 land at 468, 768 and 1068, while y stays at 350.
    EXPECT_FLOAT_EQ(at.x, b.design_x * p->Scale_X);
    EXPECT_FLOAT_EQ(at.y, 350.0f);
    // The bounding box is in the parent's coordinates, so its right edge is scaled before it is
    // compared with the screen's 1536 points.
    EXPECT_LT(b.item->bounding_box().max_x() * p->Scale_X, 1536.0f);
  }
  tap(p->Pause_Play_Item);
  EXPECT_FALSE(stage::director().paused());
  EXPECT_EQ(p->Popup_Shown, "");
}

TEST_F(PausePopup, HomeFromThePauseAsksForAnAdvertisementAndRestartDoesNot) {
  start_level(1);
  // Points at the fixture's live counter, which runs through both halves: 0 after the restart,
  // then 1 after going home.
  int* ads = count_ad_requests();
  pause_now();
  // Kept only to compare addresses; it must not be dereferenced once the scene has been replaced.
  const stage::Scene* before = stage::director().running_scene();
  tap(play()->Pause_Restart_Item);
  EXPECT_EQ(*ads, 0);
  ASSERT_TRUE(advance_until([&] { return stage::director().running_scene() != before; }, 1.0));
  ASSERT_NE(play(), nullptr);
  EXPECT_EQ(UNLOCK_LEVELS, 1);
  EXPECT_FALSE(stage::director().paused());

  // The restart has already built a new gameplay scene, so this goes through its popups without
  // entering the level again.
  start_current_level();
  pause_now();
  before = stage::director().running_scene();
  tap(play()->Pause_Home_Item);
  EXPECT_EQ(*ads, 1);
  ASSERT_TRUE(advance_until([&] { return stage::director().running_scene() != before; }, 1.0));
  EXPECT_NE(game_test::running_layer<HelloWorld>(), nullptr);
  // The director outlives the scene, so a pause left on would freeze the next one too.
  EXPECT_FALSE(stage::director().paused());
}

}  // namespace
