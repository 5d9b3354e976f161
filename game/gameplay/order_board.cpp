#include "gameplay/order_board.h"

#include <array>
#include <cmath>

#include "app/globals.h"
#include "app/look.h"
#include "app/sound.h"
#include "gameplay/counter_groups.h"

namespace game {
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
  if (seconds > kFlashSeconds) return kRed;
  const double phase = std::fmod(seconds * kFlashesPerSecond, 1.0);
  return phase < 0.5 ? kRed : kFlashLight;
}
constexpr double kDispleasedAt = 0.5;
constexpr double kImpatientAt = 0.2;

// The grid's rows hold four steps each, 60 points apart, from x = 780 and y = 310.
constexpr int kGridLeft = 720;  // x before the first step of a row
constexpr int kGridBottom = 310;
constexpr int kGridPitch = 60;
constexpr int kStepsPerRow = 4;

}  // namespace

void OrderBoard::start_level() {
  order_.Patience_Bar_Fraction = 1.0f;
  order_.Order_Length = 0;
  order_.Order_Cursor_X = kGridLeft;
  order_.Order_Cursor_Y = kGridBottom;
}

void OrderBoard::draw() {
  int placed = order_.Order_Length;
  order_.Order_Length = placed + 1;
  // Ingredient 1 is in every order.
  if (unlock_item_flag(1) == 1) {
    order_.Order_Items[1] = 1;
    place_step(1, placed);
  }
  // Each other ingredient on offer joins with probability one half; one draw per ingredient.
  for (int n = 2; n <= kIngredientCount; ++n) {
    if (unlock_item_flag(n) != 1) continue;
    const std::uint32_t r = counter_.draw_random();
    if (r % 2 == 1) {
      order_.Order_Items[static_cast<std::size_t>(n)] = 1;
      placed = order_.Order_Length;
      order_.Order_Length = placed + 1;
      place_step(n, placed);
    } else {
      order_.Order_Items[static_cast<std::size_t>(n)] = 0;
    }
  }
}

void OrderBoard::place_step(int ingredient, int steps_before) {
  if (steps_before > 0 && steps_before % kStepsPerRow == 0) {
    order_.Order_Cursor_Y += kGridPitch;
    order_.Order_Cursor_X = kGridLeft;
  }
  order_.Order_Cursor_X += kGridPitch;
  // Still at scale 0: show_next() pops the steps up.
  stage::Sprite* step = nodes_.Order_Steps[static_cast<std::size_t>(ingredient)];
  if (step == nullptr) return;
  step->set_position(screen_.point_in(
      groups::kOrderBoard,
      {static_cast<float>(order_.Order_Cursor_X), static_cast<float>(order_.Order_Cursor_Y)}));
}

void OrderBoard::show_next() {
  play_sound("show_small.mp3");
  order_.Order_Cursor_Y = kGridBottom;
  order_.Order_Length = 0;
  order_.Order_Cursor_X = kGridLeft;
  draw();
  counter_.plate_grows();
  for (int n = 1; n <= kIngredientCount; ++n) {
    stage::Sprite* step = nodes_.Order_Steps[static_cast<std::size_t>(n)];
    if (ordered(n) && step != nullptr) {
      step->run_action(stage::ease_bounce_out(screen_.scale_picture_to(0.5f)));
    }
  }
  // During a freeze the bar stands still until the freeze ends and restarts it.
  if (!counter_.freeze_running()) start_patience_bar();
  timers_.once("Show_Arrow", 0.5f, [this](float) { counter_.open_desk(); });
}

void OrderBoard::take(const std::vector<int>& ingredients) {
  order_.Order_Items.fill(0);
  for (int n : ingredients) order_.Order_Items[static_cast<std::size_t>(n)] = 1;
  order_.Order_Length = static_cast<std::int32_t>(ingredients.size());
}

void OrderBoard::clear() {
  for (int n = 1; n <= kIngredientCount; ++n) {
    stage::Sprite* step = nodes_.Order_Steps[static_cast<std::size_t>(n)];
    if (ordered(n) && step != nullptr) {
      step->run_action(stage::ease_bounce_out(stage::scale_to(0.5f, 0.0f, 0.0f)));
    }
  }
}

void OrderBoard::start_patience_bar() {
  timers_.every("ORDER_SCROLL_SIZE_METHOD", 0.001f, [this](float) { drain_patience(); });
}

void OrderBoard::stop_patience_bar() {
  timers_.stop("ORDER_SCROLL_SIZE_METHOD");
}

void OrderBoard::drain_patience() {
  stage::Sprite* bar = nodes_.Order_Scroll;
  // A bar that has run a hair below zero stays where it is.
  if (order_.Patience_Bar_Fraction >= 0.0f) {
    const bool heart = counter_.heart_active();
    order_.Patience_Bar_Fraction = static_cast<float>(
        static_cast<double>(order_.Patience_Bar_Fraction) + kPatienceDrain[heart ? 1 : 0]);
    const double left = order_.Patience_Bar_Fraction;
    if (left <= kImpatientAt) {
      counter_.customer_sours(Mood::Impatient);
      if (bar != nullptr) bar->set_color(patience_flash_colour(left, heart));
    } else if (left <= kDispleasedAt) {
      counter_.customer_sours(Mood::Displeased);
      if (bar != nullptr) bar->set_color(kYellow);
    } else if (bar != nullptr) {
      bar->set_color(kGreen);
    }
  }
  if (bar != nullptr) bar->set_scale_y(screen_.picture_y(order_.Patience_Bar_Fraction));
}

void OrderBoard::refill_patience_bar() {
  order_.Patience_Bar_Fraction = 1.0f;
  stage::Sprite* bar = nodes_.Order_Scroll;
  if (bar == nullptr) return;
  bar->stop_all_actions();
  screen_.size_picture(*bar);
  bar->set_color(kGreen);
}

}  // namespace game
