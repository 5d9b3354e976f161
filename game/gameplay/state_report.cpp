// What the headless runner's `state` command reports about a level in play: enough for a script
// to follow the clock, the customer, the order and the plate, the popups and the coins.
#include <string>
#include <string_view>
#include <vector>

#include "app/globals.h"
#include "app/screen_report.h"
#include "gameplay/play_screen.h"
#include "gameplay/stars.h"

namespace {

std::vector<int> ingredients_in(const Play_Screen_1::PerIngredient<std::int32_t>& flags) {
  std::vector<int> numbers;
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    if (flags[static_cast<std::size_t>(n)] == 1) numbers.push_back(n);
  }
  return numbers;
}

}  // namespace

void Play_Screen_1::report_state(stage::StateWriter& out) const {
  out.field("level", UNLOCK_LEVELS)
      .field("target", TARGET_TMP)
      .field("Score", Score)
      .field("COIN_TEMP", COIN_TEMP)
      .field("Seconds_Left", Clock.state().Seconds_Left)
      .field("Time_Bar_Fraction", static_cast<double>(Clock.state().Time_Bar_Fraction))
      .field("Patience_Left", static_cast<double>(Customers.state().Patience_Left))
      .field("Patience_Bar_Fraction", static_cast<double>(Orders.state().Patience_Bar_Fraction))
      .field("Customer_Kind", Customers.state().Customer_Kind)
      .field("Premium_Customer", Customers.state().Premium_Customer != 0)
      .field("order", ingredients_in(Orders.state().Order_Items))
      .field("plate", ingredients_in(Plate_Items))
      .field("Plate_Count", Plate_Count)
      .field("Touch_Enabled", Touch_Enabled != 0)
      .field("popup", popup_shown())
      .field("popup_texts", Popup_Up ? Popup_Up->texts() : std::vector<std::string>{})
      .field("Stop_Active", Stop_Active != 0)
      .field("Hint_Available", Hint_Available != 0)
      .field("Hint_Active", Hint_Active != 0)
      .field("Magnet_Available", Magnet_Available != 0)
      .field("Magnet_Active", Magnet_Active != 0)
      .field("Heart_Available", Heart_Available != 0)
      .field("Heart_Active", Heart_Active != 0)
      .field("Stop_Available", Stop_Available != 0)
      .field("Xtime_Available", Xtime_Available != 0)
      .field("Coin_1_Out", Coin_1_Out != 0)
      .field("Coin_2_Out", Coin_2_Out != 0)
      .field("Coin_3_Out", Coin_3_Out != 0);

  // Where to tap each counter coin: x, y in world points per slot, -1, -1 while it is not out.
  const std::uint8_t out_flags[3] = {Coin_1_Out, Coin_2_Out, Coin_3_Out};
  std::vector<int> coin_slots;
  for (int slot = 1; slot <= 3; ++slot) {
    const stage::Sprite* coin = counter_coin(slot);
    if (out_flags[slot - 1] != 0 && coin != nullptr) {
      const stage::Rect box = coin->bounding_box();
      const stage::Vec2 centre =
          to_world_space({box.x + box.width / 2.0f, box.y + box.height / 2.0f});
      coin_slots.push_back(static_cast<int>(centre.x));
      coin_slots.push_back(static_cast<int>(centre.y));
    } else {
      coin_slots.push_back(-1);
      coin_slots.push_back(-1);
    }
  }
  out.field("coin_slots", coin_slots);

  // Where each desk ingredient is drawn, as for the coins: x, y per ingredient 1..18 in world
  // points, -1, -1 for an ingredient the level keeps locked.
  std::vector<int> desk_slots;
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    const stage::Sprite* item = Desk_Items[static_cast<std::size_t>(n)];
    if (game::unlock_item_flag(n) == 1 && item != nullptr) {
      const stage::Rect box = item->bounding_box();
      const stage::Vec2 centre =
          to_world_space({box.x + box.width / 2.0f, box.y + box.height / 2.0f});
      desk_slots.push_back(static_cast<int>(centre.x));
      desk_slots.push_back(static_cast<int>(centre.y));
    } else {
      desk_slots.push_back(-1);
      desk_slots.push_back(-1);
    }
  }
  out.field("desk_slots", desk_slots);

  const std::string_view result =
      popup_shown() == "complete" ? "complete" : (popup_shown() == "over" ? "over" : "");
  out.field("result", result)
      .field("stars", result == "complete" ? game::stars_for_score(Score) : 0);
  layout_report().write(out);
}
