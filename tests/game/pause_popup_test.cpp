// The pause popup: a pending pause of 0.1 s, one popup for two quick taps, a level that carries
// on exactly where it stopped, and buttons that stay on screen on wide phones.
#include <string>
#include <vector>

#include "app/progress_store.h"
#include "gameplay_fixture.h"
#include "screens/hello_world.h"

namespace {

using gameplay_test::GameplayTest;
using gameplay_test::world_of;

// Sprites showing `image` anywhere under `parent`.
int sprites_with_image(const stage::Node* parent, const std::string& image) {
  int count = 0;
  for (const stage::Node* child : parent->children_in_draw_order()) {
    const auto* sprite = dynamic_cast<const stage::Sprite*>(child);
    count += sprite != nullptr && sprite->image() == image;
    count += sprites_with_image(child, image);
  }
  return count;
}

class PausePopup : public GameplayTest {
 protected:
  void pause_now() {
    tap(play()->counter().Pause_Button);
    ASSERT_TRUE(advance_until([&] { return play()->popup_shown() == "pause"; }, 0.5));
  }
};

TEST_F(PausePopup, PauseAndPlayLeaveClockCustomerOrderAndPlateAsTheyWere) {
  start_level(1);
  Play_Screen_1* p = play();
  advance(1.5);
  set_order({1, 4});
  tap_ingredient(1);

  audio().clear();
  tap(p->counter().Pause_Button);
  EXPECT_EQ(effect_count("Button.mp3"), 1);
  EXPECT_GT(p->counter().Pause_Button->running_action_count(), 0u);  // the press pulse
  EXPECT_EQ(p->popup_shown(), "");                                   // the pause comes 0.1 s later
  ASSERT_TRUE(advance_until([&] { return p->popup_shown() == "pause"; }, 0.5));
  EXPECT_EQ(effect_count("lose.mp3"), 1);
  EXPECT_TRUE(stage::director().paused());
  EXPECT_EQ(p->popup_nodes().Pause_Panel.get()->image(), "Pause_Frame.png");
  EXPECT_TRUE(
      gameplay_test::near(world_of(p->popup_nodes().Pause_Panel.get()), p->design(512, 384)));
  EXPECT_EQ(gameplay_test::layer_z(*p->popup_nodes().Pause_Backdrop.get()), 50);
  EXPECT_EQ(gameplay_test::layer_z(*p->popup_nodes().Pause_Menu.get()), 51);

  const int seconds = p->level_clock().state().Seconds_Left;
  const int kind = p->customer_cycle().state().Customer_Kind;
  const stage::Vec2 customer =
      p->counter().Customer_Layers[static_cast<std::size_t>(kind)]->position();
  const std::vector<int> held_order = order();
  const auto plate = p->play_state().Plate_Items;
  const float patience_bar = p->order_board().state().Patience_Bar_Fraction;
  const float time_bar = p->level_clock().state().Time_Bar_Fraction;
  const std::string clock = p->counter().Clock_Label->text();

  advance(5.0);
  tap_ingredient(4);  // the counter's handler is paused with the scene
  EXPECT_EQ(p->level_clock().state().Seconds_Left, seconds);
  EXPECT_EQ(p->counter().Clock_Label->text(), clock);
  EXPECT_EQ(p->play_state().Plate_Count, 1);
  EXPECT_EQ(p->order_board().state().Patience_Bar_Fraction, patience_bar);
  EXPECT_EQ(p->level_clock().state().Time_Bar_Fraction, time_bar);

  audio().clear();
  tap(p->popup_nodes().Pause_Play_Item.get());
  EXPECT_FALSE(stage::director().paused());
  EXPECT_EQ(effect_count("Button.mp3"), 1);
  EXPECT_EQ(p->popup_shown(), "");
  EXPECT_EQ(p->popup_nodes().Pause_Play_Item.get(), nullptr);
  EXPECT_EQ(p->customer_cycle().state().Customer_Kind, kind);
  EXPECT_EQ(p->counter().Customer_Layers[static_cast<std::size_t>(kind)]->position(), customer);
  EXPECT_EQ(order(), held_order);
  EXPECT_EQ(p->play_state().Plate_Items, plate);
  EXPECT_EQ(p->play_state().Touch_Enabled, 1);

  // The desk answers again at once and the clock goes on from where it stood.
  tap_ingredient(4);
  EXPECT_EQ(p->play_state().Score, 2);
  advance(1.0);
  EXPECT_EQ(p->level_clock().state().Seconds_Left, seconds - 1);
  // The popup faded away over the running counter and is gone.
  EXPECT_EQ(sprites_with_image(p, "Pause_Frame.png"), 0);
  EXPECT_EQ(sprites_with_image(p, "GameOver_Bg.png"), 0);
}

TEST_F(PausePopup, TwoTapsWithinTheDelayBuildOnePopup) {
  start_level(1);
  Play_Screen_1* p = play();
  audio().clear();
  tap(p->counter().Pause_Button);
  tap(p->counter().Pause_Button);  // about 0.03 s later, while the first pause is pending
  advance(0.3);
  EXPECT_EQ(p->popup_shown(), "pause");
  EXPECT_EQ(sprites_with_image(p, "Pause_Frame.png"), 1);
  EXPECT_EQ(effect_count("lose.mp3"), 1);
  tap(p->popup_nodes().Pause_Play_Item.get());
  EXPECT_FALSE(stage::director().paused());
  advance(0.2);  // it fades away
  EXPECT_EQ(sprites_with_image(p, "Pause_Frame.png"), 0);
}

// The popup's sound switch does what the M key does, and its picture follows; M while the popup
// is up turns the picture too.
TEST_F(PausePopup, TheSoundSwitchTurnsTheSoundOffAndOnAndShowsWhichItIs) {
  start_level(1);
  Play_Screen_1* p = play();
  pause_now();
  advance(0.4);
  ASSERT_EQ(MUSIC, 1);
  stage::MenuItemImage* sound = p->popup_nodes().Pause_Sound_Item.get();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->normal_image(), "Sound_On_BTN.png");
  tap(sound);
  EXPECT_EQ(MUSIC, 0);
  EXPECT_EQ(harness().store().get_int(game::kSoundOffKey), 1);
  EXPECT_EQ(sound->normal_image(), "Sound_Off_BTN.png");
  EXPECT_EQ(p->popup_shown(), "pause") << "the switch keeps the popup up";
  stage::director().key_down(stage::Key::M);
  EXPECT_EQ(MUSIC, 1);
  EXPECT_EQ(sound->normal_image(), "Sound_On_BTN.png");
}

TEST_F(PausePopup, ButtonsStayOnAnEighteenByNineScreen) {
  use_screen(2160, 1080);  // visible width 1536 points
  start_level(1);
  Play_Screen_1* p = play();
  ASSERT_FLOAT_EQ(p->screen().x(), 1.5f);
  pause_now();
  advance(0.4);  // the popup has opened
  const struct {
    stage::MenuItemImage* item;
    float design_x;
  } buttons[] = {{p->popup_nodes().Pause_Home_Item.get(), 312},
                 {p->popup_nodes().Pause_Restart_Item.get(), 512},
                 {p->popup_nodes().Pause_Play_Item.get(), 712}};
  for (const auto& b : buttons) {
    const stage::Vec2 at = world_of(b.item);
    // At its design offset from the popup's centre, at the pictures' scale.
    EXPECT_FLOAT_EQ(at.x, 512.0f * p->screen().x() + (b.design_x - 512.0f) * p->screen().y());
    EXPECT_FLOAT_EQ(at.y, 390.0f);
    EXPECT_LT(b.item->bounding_box().max_x() * p->screen().x(), 1536.0f);
  }
  tap(p->popup_nodes().Pause_Play_Item.get());
  EXPECT_FALSE(stage::director().paused());
  EXPECT_EQ(p->popup_shown(), "");
}

TEST_F(PausePopup, HomeFromThePauseAsksForAnAdvertisementAndRestartDoesNot) {
  start_level(1);
  int* ads = count_ad_requests();
  pause_now();
  const stage::Scene* before = stage::director().running_scene();
  tap(play()->popup_nodes().Pause_Restart_Item.get());
  EXPECT_EQ(*ads, 0);
  ASSERT_TRUE(advance_until([&] { return stage::director().running_scene() != before; }, 1.0));
  ASSERT_NE(play(), nullptr);
  EXPECT_EQ(UNLOCK_LEVELS, 1);
  EXPECT_FALSE(stage::director().paused());

  start_current_level();
  pause_now();
  before = stage::director().running_scene();
  tap(play()->popup_nodes().Pause_Home_Item.get());
  EXPECT_EQ(*ads, 1);
  ASSERT_TRUE(advance_until([&] { return stage::director().running_scene() != before; }, 1.0));
  EXPECT_NE(game_test::running_layer<HelloWorld>(), nullptr);
  EXPECT_FALSE(stage::director().paused());
}

}  // namespace

namespace {

// A finger held on a popup button when the scene changes: the touch is cancelled with the
// change, so the button does not stay pressed in the fading picture, and lifting the finger
// afterwards presses nothing.
TEST_F(PausePopup, AFingerHeldOnAButtonIsCancelledByASceneChange) {
  start_level(1);
  pause_now();
  stage::MenuItemImage* restart = play()->popup_nodes().Pause_Restart_Item.get();
  ASSERT_NE(restart, nullptr);
  const stage::Vec2 at = gameplay_test::world_centre(*restart);
  harness().down(at);
  ASSERT_TRUE(restart->selected());

  audio().clear();
  stage::director().replace_scene(HelloWorld::createScene(), 0.5f);
  harness().frames(1);
  ASSERT_EQ(play(), nullptr);  // the title runs; the counter fades out beneath it
  EXPECT_FALSE(restart->selected());

  harness().up(at);
  harness().advance(1.0);
  EXPECT_EQ(effect_count("Button.mp3"), 0);
  EXPECT_EQ(play(), nullptr);
}

}  // namespace
