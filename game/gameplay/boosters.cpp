// The three boosters of the start popup. Each can be bought once per level, only when the level
// offers it and the balance covers its price; a refused press changes nothing and answers with
// the soft "no" (unless the popup is already closing).
#include <cstdint>
#include <string>

#include "app/coin_balance.h"
#include "app/globals.h"
#include "app/progress_store.h"
#include "app/sound.h"
#include "gameplay/play_screen.h"
#include "gameplay/refusal.h"
#include "gameplay/rules.h"
#include "gameplay/text_format.h"

namespace {

// How far a refused button shakes, in the popup's design points.
constexpr float kRefusalShake = 8.0f;

}  // namespace

// Buys one booster: `active` is its flag, `use_image` the button's look once bought. Returns
// whether the purchase went through.
bool Play_Screen_1::buy_booster(std::uint8_t available, std::uint8_t& active, int price,
                                stage::MenuItemImage* button, const char* use_image) {
  // Pressed while the popup shrinks, the re-armed freeze would stop the level from starting.
  if (Start_Closing != 0) return false;
  if (available == 0 || active != 0 || COIN_TEMP < price) {
    game::refuse(button, kRefusalShake);
    return false;
  }
  unfreeze_scene();
  game::change_coin_balance(-price);
  game::play_sound("Coin_Effect.mp3");
  game::save_coin_balance();
  const std::string balance = game::format_text("%d", COIN_TEMP);
  Coin_Label->set_text(balance);
  if (stage::Label* label = Start_Coin_Label.get()) label->set_text(balance);
  if (button != nullptr) {
    button->set_selected_image(use_image);
    button->set_normal_image(use_image);
  }
  active = 1;
  return true;
}

void Play_Screen_1::START_Hint_Method(stage::Node*) {
  if (!buy_booster(Hint_Available, Hint_Active, game::kHintPrice, Start_Hint_Item.get(),
                   "Hint_BTN_Use.png")) {
    return;
  }
  once("START_Action", 0.2f, &Play_Screen_1::START_Action);
}

void Play_Screen_1::START_Magnet_Method(stage::Node*) {
  if (!buy_booster(Magnet_Available, Magnet_Active, game::kMagnetPrice, Start_Magnet_Item.get(),
                   "Magnet_BTN_Use.png")) {
    return;
  }
  once("START_Action", 0.2f, &Play_Screen_1::START_Action);
}

void Play_Screen_1::START_Heart_Method(stage::Node*) {
  if (!buy_booster(Heart_Available, Heart_Active, game::kHeartPrice, Start_Heart_Item.get(),
                   "Heart_BTN_Use.png")) {
    return;
  }
  // A longer clock and more patience for the whole level.
  Customers.set_patience(game::kHeartPatienceSeconds);
  Clock.set_seconds_left(80);
  once("START_Action", 0.2f, &Play_Screen_1::START_Action);
}
