// Orders and patience: drawing an order from the ingredients on offer, showing it as a grid of
// steps on the order panel, opening the desk with the hint arrows, and the patience bar that
// drains beside the panel and sours the customer's face as it goes.
#include <array>
#include <cmath>
#include <string>

#include "app/globals.h"
#include "app/look.h"
#include "app/sound.h"
#include "gameplay/counter_groups.h"
#include "gameplay/customer_faces.h"
#include "gameplay/customer_rig.h"
#include "gameplay/image_name.h"
#include "gameplay/play_screen.h"

namespace {

// Bar change per call (1000 calls a second), indexed by whether the heart booster is active:
// about 15.4 s to empty, 20 s with the heart, matching the patience countdown.
constexpr std::array<double, 2> kPatienceDrain = {-0.000065, -0.00005};
// In the last seconds of the patience the red bar flashes, kFlashesPerSecond times a second.
constexpr double kFlashSeconds = 3.0;
constexpr double kFlashesPerSecond = 4.0;
constexpr stage::Color3 kFlashLight{255, 235, 235};

// The red bar's colour with `left` of the patience bar left: red, and in the last
// kFlashSeconds alternately red and light.
stage::Color3 patience_flash_colour(double left, bool heart) {
  const double seconds = left / (-kPatienceDrain[heart ? 1 : 0] * 1000.0);
  if (seconds > kFlashSeconds) return game::kRed;
  const double phase = std::fmod(seconds * kFlashesPerSecond, 1.0);
  return phase < 0.5 ? game::kRed : kFlashLight;
}
constexpr double kDispleasedAt = 0.5;
constexpr double kImpatientAt = 0.2;

// The grid's rows hold four steps each, 60 points apart, from x = 780 and y = 310.
constexpr int kGridLeft = 720;  // x before the first step of a row
constexpr int kGridBottom = 310;
constexpr int kGridPitch = 60;
constexpr int kStepsPerRow = 4;

}  // namespace

void Play_Screen_1::Order_Method() {
  int placed = Order_Length;
  Order_Length = placed + 1;
  // Ingredient 1 is in every order.
  if (game::unlock_item_flag(1) == 1) {
    Order_Items[1] = 1;
    place_order_step(1, placed);
  }
  // Each other ingredient on offer joins with probability one half; one draw per ingredient.
  for (int n = 2; n <= game::kIngredientCount; ++n) {
    if (game::unlock_item_flag(n) != 1) continue;
    const std::uint32_t r = stage::director().random().next_u32();
    if (r % 2 == 1) {
      Order_Items[static_cast<std::size_t>(n)] = 1;
      placed = Order_Length;
      Order_Length = placed + 1;
      place_order_step(n, placed);
    } else {
      Order_Items[static_cast<std::size_t>(n)] = 0;
    }
  }
}

void Play_Screen_1::place_order_step(int ingredient, int steps_before) {
  if (steps_before > 0 && steps_before % kStepsPerRow == 0) {
    Order_Cursor_Y += kGridPitch;
    Order_Cursor_X = kGridLeft;
  }
  Order_Cursor_X += kGridPitch;
  // Still at scale 0: ORDER_LIST pops the steps up.
  Order_Steps[static_cast<std::size_t>(ingredient)]->set_position(
      Screen.point_in(game::groups::kOrderBoard,
                      {static_cast<float>(Order_Cursor_X), static_cast<float>(Order_Cursor_Y)}));
}

void Play_Screen_1::ORDER_LIST(float) {
  game::play_sound("show_small.mp3");
  Order_Cursor_Y = kGridBottom;
  Order_Length = 0;
  Order_Cursor_X = kGridLeft;
  Order_Method();
  Burger_Plate->set_position(0.0f, 0.0f);
  Burger_Plate->run_action(stage::ease_bounce_out(stage::scale_to(0.5f, 1.0f)));
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    if (Order_Items[static_cast<std::size_t>(n)] == 1) {
      Order_Steps[static_cast<std::size_t>(n)]->run_action(
          stage::ease_bounce_out(Screen.scale_picture_to(0.5f)));
    }
  }
  // During a freeze the bar stands still until the freeze ends and restarts it.
  if (Stop_Active == 0) {
    every("ORDER_SCROLL_SIZE_METHOD", 0.001f, &Play_Screen_1::ORDER_SCROLL_SIZE_METHOD);
  }
  once("Show_Arrow", 0.5f, &Play_Screen_1::Show_Arrow);
}

void Play_Screen_1::Show_Arrow(float) {
  Touch_Enabled = 1;
  if (Hint_Active == 0) return;
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    if (Order_Items[static_cast<std::size_t>(n)] == 1) {
      Hint_Arrows[static_cast<std::size_t>(n)]->set_visible(true);
    }
  }
}

void Play_Screen_1::ORDER_SCROLL_SIZE_METHOD(float) {
  // A bar that has run a hair below zero stays where it is.
  if (Patience_Bar_Fraction >= 0.0f) {
    Patience_Bar_Fraction = static_cast<float>(static_cast<double>(Patience_Bar_Fraction) +
                                               kPatienceDrain[Heart_Active ? 1 : 0]);
    const double left = Patience_Bar_Fraction;
    const int kind = Customers.state().Customer_Kind;
    game::CustomerRig* rig = (kind >= 0 && kind < game::kCustomerKindCount)
                                 ? &Customer_Rigs[static_cast<std::size_t>(kind)]
                                 : nullptr;
    // Each face change happens once per visit, at the first call past its threshold.
    if (left <= kImpatientAt) {
      if (rig != nullptr && rig->Impatient_Shown == 0) {
        rig->Impatient_Shown = 1;
        game::show_face(*rig, kind, game::kImpatientFace);
        switch (kind) {
          case game::Girl:
            CHAR_GIRLS_ACTION();
            break;
          case game::Boy:
            CHAR_BOY_ACTION();
            break;
          case game::Man:
            CHAR_MAN_ACTION();
            break;
          case game::Woman:
            CHAR_WOMAN_ACTION();
            break;
          case game::Man2:
            CHAR_MAN2_ACTION();
            break;
          case game::Man3:
            CHAR_MAN3_ACTION();
            break;
          case game::Woman2:
            CHAR_WOMAN2_ACTION();
            break;
          default:
            break;
        }
      }
      Order_Scroll->set_color(patience_flash_colour(left, Heart_Active != 0));
    } else if (left <= kDispleasedAt) {
      if (rig != nullptr && rig->Displeased_Shown == 0) {
        rig->Displeased_Shown = 1;
        rig->Mouth->set_image(game::ImageName(kind, "_mouth_2.png"));
      }
      Order_Scroll->set_color(game::kYellow);
    } else {
      Order_Scroll->set_color(game::kGreen);
    }
  }
  Order_Scroll->set_scale_y(Screen.picture_y(Patience_Bar_Fraction));
}
