// The player's hand: one touch-began handler routes every tap, in a fixed order, to the coins on
// the counter, the time shop, the pause button and the 18 ingredients of the item desk. Each
// finger is its own tap, in the order the fingers went down. An ordered ingredient pops onto the
// plate at a spot of its own; any other one spoils the burger. The picture a finger pressed looks
// pressed until that finger lifts or slides off it.
#include <array>

#include "app/globals.h"
#include "app/sound.h"
#include "gameplay/counter_groups.h"
#include "gameplay/counter_layout.h"
#include "gameplay/motion.h"
#include "gameplay/play_screen.h"
#include "gameplay/refusal.h"
#include "gameplay/rules.h"

namespace {

// How long a right ingredient takes to pop onto the plate.
constexpr float kPlatePopSeconds = 0.2f;
// How far a refused picture shakes, in design points.
constexpr float kRefusalShake = 6.0f;

// Where each ingredient lands on the plate, in design points, indexed by ingredient number.
// The spots are scattered over the plate so that every ingredient of a burger stays visible.
constexpr std::array<stage::Vec2, 19> kPlateSpots = {{
    {0, 0},     {167, 304}, {184, 270}, {241, 262}, {245, 348}, {322, 346}, {387, 326},
    {400, 292}, {380, 257}, {342, 238}, {281, 228}, {326, 301}, {255, 306}, {300, 266},
    {230, 233}, {48, 322},  {482, 327}, {76, 262},  {457, 256},
}};

// The plain sprites this handler tests are direct children of the layer, so the touch point and
// their bounding boxes share the layer's space.
stage::Vec2 layer_point(const Play_Screen_1& play, const stage::Touch& touch) {
  return play.to_node_space(touch.location);
}

}  // namespace

bool Play_Screen_1::on_touch_began(const stage::Touch& touch) {
  // The desk calls one SHOW_BIG_n per ingredient, indexed by ingredient number.
  using ShowBig = void (Play_Screen_1::*)();
  static constexpr std::array<ShowBig, 19> kShowBig = {
      nullptr,
      &Play_Screen_1::SHOW_BIG_1,
      &Play_Screen_1::SHOW_BIG_2,
      &Play_Screen_1::SHOW_BIG_3,
      &Play_Screen_1::SHOW_BIG_4,
      &Play_Screen_1::SHOW_BIG_5,
      &Play_Screen_1::SHOW_BIG_6,
      &Play_Screen_1::SHOW_BIG_7,
      &Play_Screen_1::SHOW_BIG_8,
      &Play_Screen_1::SHOW_BIG_9,
      &Play_Screen_1::SHOW_BIG_10,
      &Play_Screen_1::SHOW_BIG_11,
      &Play_Screen_1::SHOW_BIG_12,
      &Play_Screen_1::SHOW_BIG_13,
      &Play_Screen_1::SHOW_BIG_14,
      &Play_Screen_1::SHOW_BIG_15,
      &Play_Screen_1::SHOW_BIG_16,
      &Play_Screen_1::SHOW_BIG_17,
      &Play_Screen_1::SHOW_BIG_18,
  };

  Touch_Point = layer_point(*this, touch);

  // Coins answer whatever the desk is doing. Their areas do not overlap: a tap collects one
  // coin, the first on the line between two.
  for (int slot = 1; slot <= 3; ++slot) {
    if (coin_out(slot) != 0 && coin_touch_box(slot).contains(Touch_Point)) {
      collect_coin(slot);
      break;
    }
  }

  // A finger that goes down while another is down taps the coins and the desk only: the shop and
  // the pause button, like every button, follow one finger at a time.
  const bool buttons = touch.primary;

  // The time shop: the balance is tested once, before either item may spend it.
  if (buttons && COIN_TEMP >= game::kTimeItemPrice) {
    if (Stop_Available != 0 && hit(Shop_Stop) && Stop_Active == 0) {
      press_pulse(Shop_Stop);
      Held_Presses.press(touch.finger, Shop_Stop);
      STOP_Method();
    }
    if (Xtime_Available != 0 && hit(Shop_Xtime)) {
      press_pulse(Shop_Xtime);
      Held_Presses.press(touch.finger, Shop_Xtime);
      XTIME_Method();
    }
  } else {
    // Too dear for now: the item says no.
    const float shake = kRefusalShake * Screen.picture_y();
    if (Stop_Available != 0 && hit(Shop_Stop)) game::refuse(Shop_Stop, shake);
    if (Xtime_Available != 0 && hit(Shop_Xtime)) game::refuse(Shop_Xtime, shake);
  }

  if (Touch_Enabled == 0) return true;

  // The same tap is still tested against the desk.
  if (buttons && hit(Pause_Button)) {
    Held_Presses.press(touch.finger, Pause_Button);
    press_pause_button();
  }

  for (int n = 1; n <= game::kIngredientCount; ++n) {
    if (!hit(Desk_Items[static_cast<std::size_t>(n)])) continue;
    const auto index = static_cast<std::size_t>(n);
    if (game::unlock_item_flag(n) != 1) {  // a locked ingredient only says no
      game::refuse(Locked_Boxes[index], kRefusalShake * Screen.picture_y());
      break;
    }
    Held_Presses.press(touch.finger, Desk_Items[index]);
    if (Orders.ordered(n)) {
      if (Plate_Items[index] == 0) {
        Plate_Items[index] = 1;
        (this->*kShowBig[index])();
      }
    } else {
      Wrong_Method();
      BIG_OUT();
    }
    break;
  }
  return true;
}

void Play_Screen_1::on_touch_moved(const stage::Touch& touch) {
  Touch_Point = layer_point(*this, touch);
  // Sliding off a picture lets go of it for good, as a button would.
  if (!hit(Held_Presses.held_by(touch.finger))) Held_Presses.release(touch.finger);
}

void Play_Screen_1::on_touch_ended(const stage::Touch& touch) {
  Touch_Point = layer_point(*this, touch);
  Held_Presses.release(touch.finger);
}

void Play_Screen_1::on_touch_cancelled(const stage::Touch& touch) {
  Held_Presses.release(touch.finger);
}

void Play_Screen_1::SHOW_BIG(int ingredient) {
  const auto n = static_cast<std::size_t>(ingredient);
  if (Hint_Arrows[n] != nullptr) Hint_Arrows[n]->set_visible(false);
  if (stage::Sprite* plate_sprite = Big_Burgers[n]; plate_sprite != nullptr) {
    // A fresh arrival at the same z draws above the ingredients placed before it.
    Plate_Group->reorder_child(plate_sprite, 1);
    plate_sprite->set_position(game::groups::on_plate(kPlateSpots[n]));
    keep_on_tray(*plate_sprite, plate_piece_scale());
    plate_sprite->run_action(game::motion::pop_in(kPlatePopSeconds, plate_piece_scale()));
  }
  ++Plate_Count;
  BIG_COMPARE();
}

void Play_Screen_1::SHOW_BIG_1() {
  SHOW_BIG(1);
}
void Play_Screen_1::SHOW_BIG_2() {
  SHOW_BIG(2);
}
void Play_Screen_1::SHOW_BIG_3() {
  SHOW_BIG(3);
}
void Play_Screen_1::SHOW_BIG_4() {
  SHOW_BIG(4);
}
void Play_Screen_1::SHOW_BIG_5() {
  SHOW_BIG(5);
}
void Play_Screen_1::SHOW_BIG_6() {
  SHOW_BIG(6);
}
void Play_Screen_1::SHOW_BIG_7() {
  SHOW_BIG(7);
}
void Play_Screen_1::SHOW_BIG_8() {
  SHOW_BIG(8);
}
void Play_Screen_1::SHOW_BIG_9() {
  SHOW_BIG(9);
}
void Play_Screen_1::SHOW_BIG_10() {
  SHOW_BIG(10);
}
void Play_Screen_1::SHOW_BIG_11() {
  SHOW_BIG(11);
}
void Play_Screen_1::SHOW_BIG_12() {
  SHOW_BIG(12);
}
void Play_Screen_1::SHOW_BIG_13() {
  SHOW_BIG(13);
}
void Play_Screen_1::SHOW_BIG_14() {
  SHOW_BIG(14);
}
void Play_Screen_1::SHOW_BIG_15() {
  SHOW_BIG(15);
}
void Play_Screen_1::SHOW_BIG_16() {
  SHOW_BIG(16);
}
void Play_Screen_1::SHOW_BIG_17() {
  SHOW_BIG(17);
}
void Play_Screen_1::SHOW_BIG_18() {
  SHOW_BIG(18);
}

void Play_Screen_1::BIG_OUT() {
  // Immediate settings only: a pop still running on a sprite is left to finish on its own.
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    stage::Sprite* plate_sprite = Big_Burgers[static_cast<std::size_t>(n)];
    if (plate_sprite == nullptr) continue;
    plate_sprite->set_position(game::kParkedAt, game::kParkedAt);
    plate_sprite->set_scale(0.0f, 0.0f);
  }
  Plate_Items.fill(0);
  Plate_Count = 0;
}

void Play_Screen_1::TOUCH_PAUSE() {
  Touch_Enabled = 0;
  once("TOUCH_RESUME", 1.0f, &Play_Screen_1::TOUCH_RESUME);
}

void Play_Screen_1::TOUCH_RESUME(float) {
  Touch_Enabled = 1;
}

void Play_Screen_1::TOUCH_METHOD(float) {
  Touch_Enabled = 1;
}

void Play_Screen_1::Button_Sound() {
  game::play_sound("Button.mp3");
}

void Play_Screen_1::Sound_Item_Touch() {
  game::play_sound("show_big.mp3");
}

void Play_Screen_1::press_pulse(stage::Node* node, float seconds) {
  if (node == nullptr) return;
  // The shop's items and the pause button are drawn grown for a finger on a phone.
  const float full = node == Shop_Stop || node == Shop_Xtime || node == Pause_Button
                         ? Screen.hand() * Screen.uniform()
                         : Screen.uniform();
  node->run_action(stage::sequence(stage::scale_to(seconds, 0.9f * full, 0.9f * full),
                                   stage::scale_to(seconds, full, full)));
}

bool Play_Screen_1::hit(const stage::Node* node) const {
  return node != nullptr && touch_box(*node).contains(Touch_Point);
}
