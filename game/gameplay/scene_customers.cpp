// The scene's side of the customer cycle (customer_cycle.h): the rigs it moves for the cycle,
// and the end of a visit, which clears the counter for the next customer and order.
#include "app/globals.h"
#include "app/look.h"
#include "gameplay/customer_cycle.h"
#include "gameplay/play_screen.h"
#include "gameplay/rules.h"

void Play_Screen_1::CHAR_SHOW(float) {
  Customers.arrive();
}

void Play_Screen_1::CHAR_OUT(float) {
  Customers.depart();
}

void Play_Screen_1::Scroll_Timer(float) {
  Customers.tick();
}

void Play_Screen_1::rise_to_counter(int kind) {
  idle_animation(kind);
  // Always from below, also for a customer who left to the left earlier in the level.
  place_customer(kind, {0, -768});
  Customer_Rigs[static_cast<std::size_t>(kind)].Root->set_visible(true);
  const stage::Vec2 at_counter = customer_point({0, 0});
  move_customer(
      kind, [at_counter] { return stage::ease_back_in(stage::move_to(0.5f, at_counter)); }, true);
}

void Play_Screen_1::slide_off(int kind) {
  const stage::Vec2 gone{customer_point({-1024, 0}).x,
                         Customer_Layers[static_cast<std::size_t>(kind)]->position().y};
  move_customer(kind, [gone] { return stage::ease_back_in_out(stage::move_to(1.0f, gone)); });
}

void Play_Screen_1::park_departed() {
  park_customers_out_of_view(0.0f);
}

std::uint32_t Play_Screen_1::draw_random() {
  return stage::director().random().next_u32();
}

void Play_Screen_1::end_visit() {
  ORDER_OUT(0.0f);
}

void Play_Screen_1::ORDER_OUT(float) {
  once("CHAR_OUT", 0.0f, &Play_Screen_1::CHAR_OUT);
  // During a freeze the countdown and the bar keep their values; the end of the freeze refills.
  if (Stop_Active == 0) {
    Orders.stop_patience_bar();
    Customers.set_patience(game::patience_seconds(Heart_Active != 0));
    Orders.refill_patience_bar();
  }
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    Hint_Arrows[static_cast<std::size_t>(n)]->set_visible(false);
  }
  Touch_Enabled = 0;
  once("TOUCH_RESUME", 1.0f, &Play_Screen_1::TOUCH_RESUME);
  BIG_OUT();
  Burger_Plate->run_action(stage::ease_bounce_out(stage::scale_to(0.5f, 0.0f, 0.0f)));
  Orders.clear();
  once("ORDER_LIST", 0.5f, &Play_Screen_1::ORDER_LIST);
}
