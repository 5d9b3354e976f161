// The two time items of the shop panel, 500 coins each: the freeze stops the clock and the
// customer's patience for 20 s, the extra time adds 10 s to the counter and a part of the bar.
// The touch handler offers them only at a balance of 500 or more.
#include <string>

#include "app/coin_balance.h"
#include "app/globals.h"
#include "app/look.h"
#include "app/progress_store.h"
#include "app/sound.h"
#include "gameplay/play_screen.h"
#include "gameplay/rules.h"
#include "gameplay/text_format.h"

namespace {

void show_ice(const game::CounterNodes& counter, bool shown) {
  if (counter.Ice_Panel_2 != nullptr) counter.Ice_Panel_2->set_visible(shown);
  if (counter.Ice_Panel_1 != nullptr) counter.Ice_Panel_1->set_visible(shown);
}

}  // namespace

// Spending: the balance drops, the coin sounds and bursts at the counter, and the new balance is
// saved at once.
void Play_Screen_1::pay_for_time_item() {
  game::change_coin_balance(-game::kTimeItemPrice);
  game::play_sound("Coin_Effect.mp3");
  COIN_SHOW_PART();
}

void Play_Screen_1::STOP_Method() {
  Stop_Active = 1;
  pay_for_time_item();
  show_ice(counter(), true);
  game::save_coin_balance();
  Clock.stop();
  Customers.stop_countdown();
  Clock.stop_bar();
  Orders.stop_patience_bar();
  show_balance();
  once("STOP_Resume", game::kFreezeSeconds, &Play_Screen_1::STOP_Resume);
}

void Play_Screen_1::STOP_Resume(float) {
  show_ice(counter(), false);
  Stop_Active = 0;
  // The customer at the counter gets a full patience again.
  Customers.set_patience(game::patience_seconds(Heart_Active != 0));
  Orders.refill_patience_bar();
  Clock.start_bar();
  Orders.start_patience_bar();
  Clock.start();
  Customers.start_countdown();
}

// A freeze bought between the play press and the first order would otherwise be spent before
// anything runs: it holds the clock, the bars and the first customer's patience for its full
// 20 s counted from the moment they would have started.
void Play_Screen_1::STOP_Hold_At_Start(float) {
  if (Stop_Active == 0) return;
  Customers.stop_countdown();
  once("STOP_Resume", game::kFreezeSeconds, &Play_Screen_1::STOP_Resume);
}

void Play_Screen_1::XTIME_Method() {
  pay_for_time_item();
  game::save_coin_balance();
  Clock.stop_bar();
  Clock.add_time();
  show_balance();
  // The bar drains again at once, even during a freeze; the counter waits for the freeze's end.
  Clock.start_bar();
}
