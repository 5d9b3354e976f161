// One customer at a time at the counter: the rise from below, the patience countdown, the end of
// a visit and the slide off to the left with the draw of the next kind (never the same twice).
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "app/globals.h"
#include "app/look.h"
#include "gameplay/customer_rig.h"
#include "gameplay/play_screen.h"
#include "gameplay/rules.h"

namespace {

bool is_premium(int kind) {
  return kind == game::Man || kind == game::Woman || kind == game::Man2 || kind == game::Man3;
}

}  // namespace

void Play_Screen_1::CHAR_SHOW(float) {
  const int kind = Customer_Kind;
  if (kind >= 0 && kind < game::kCustomerKindCount) {
    idle_animation(kind);
    if (is_premium(kind)) Premium_Customer = 1;
    // Always from below, also for a customer who left to the left earlier in the level.
    place_customer(kind, {0, -768});
    Customer_Rigs[static_cast<std::size_t>(kind)].Root->set_visible(true);
    const stage::Vec2 at_counter = customer_point({0, 0});
    move_customer(
        kind, [at_counter] { return stage::ease_back_in(stage::move_to(0.5f, at_counter)); }, true);
  }
  // Restarts a countdown that is already running: the next tick is a full second away.
  every("Scroll_Timer", 1.0f, &Play_Screen_1::Scroll_Timer);
}

void Play_Screen_1::CHAR_OUT(float) {
  Premium_Customer = 0;
  const int count = Customer_Kind_Count;
  const int leaving = Customer_Kind;
  if (count >= 3 && count <= game::kCustomerKindCount) {
    const auto in_play = std::span(game::Kind_Pool).first(static_cast<std::size_t>(count));
    if (std::find(in_play.begin(), in_play.end(), leaving) != in_play.end()) {
      const stage::Vec2 gone{customer_point({-1024, 0}).x,
                             Customer_Layers[static_cast<std::size_t>(leaving)]->position().y};
      move_customer(leaving,
                    [gone] { return stage::ease_back_in_out(stage::move_to(1.0f, gone)); });
      // The others in play, in the order they joined the game; each is equally likely.
      std::array<int, game::kCustomerKindCount> next{};
      std::size_t others = 0;
      for (game::CustomerKind kind : in_play) {
        if (kind != leaving && others < next.size()) next[others++] = kind;
      }
      const std::uint32_t r = stage::director().random().next_u32();
      Customer_Kind = next[r % static_cast<std::uint32_t>(count - 1)];
    }
  }
  once("CHAR_SHOW", 0.5f, &Play_Screen_1::CHAR_SHOW);
  // The customer who left is out of view once the slide to the left is over.
  once("PARK_CUSTOMERS", 1.0f, &Play_Screen_1::park_customers_out_of_view);
}

void Play_Screen_1::Scroll_Timer(float) {
  Patience_Left -= 1.0f;
  // Only the exact zero ends the visit: a countdown left below zero by a freeze waits for the
  // refill at the end of the freeze.
  if (Patience_Left == 0.0f) {
    stop("Scroll_Timer");
    once("ORDER_OUT", 0.1f, &Play_Screen_1::ORDER_OUT);
  }
}

void Play_Screen_1::ORDER_OUT(float) {
  once("CHAR_OUT", 0.0f, &Play_Screen_1::CHAR_OUT);
  // During a freeze the countdown and the bar keep their values; the end of the freeze refills.
  if (Stop_Active == 0) {
    stop("ORDER_SCROLL_SIZE_METHOD");
    Patience_Left = game::patience_seconds(Heart_Active != 0);
    Patience_Bar_Fraction = 1.0f;
    Order_Scroll->stop_all_actions();
    Screen.size_picture(*Order_Scroll);
    Order_Scroll->set_color(game::kGreen);
  }
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    Hint_Arrows[static_cast<std::size_t>(n)]->set_visible(false);
  }
  Touch_Enabled = 0;
  once("TOUCH_RESUME", 1.0f, &Play_Screen_1::TOUCH_RESUME);
  BIG_OUT();
  Burger_Plate->run_action(stage::ease_bounce_out(stage::scale_to(0.5f, 0.0f, 0.0f)));
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    if (Order_Items[static_cast<std::size_t>(n)] == 1) {
      Order_Steps[static_cast<std::size_t>(n)]->run_action(
          stage::ease_bounce_out(stage::scale_to(0.5f, 0.0f, 0.0f)));
    }
  }
  once("ORDER_LIST", 0.5f, &Play_Screen_1::ORDER_LIST);
}
