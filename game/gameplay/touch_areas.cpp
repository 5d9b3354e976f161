// Where the counter takes taps and what its `state` record tells about its layout: the touch
// areas of the desk, the coins, the time shop, the pause button and the popup's buttons, the
// texts, the top bar's panels and the drawn boxes of the ingredients on the plate and the desk.
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <utility>

#include "app/globals.h"
#include "app/screen_report.h"
#include "gameplay/play_screen.h"
#include "gameplay/shared_touch_areas.h"

namespace {

// The smallest touch area of a tap target on a tablet or desktop, in design points.
constexpr float kLeastTouchSize = 64.0f;

}  // namespace

stage::Rect Play_Screen_1::touch_box(const stage::Node& node) const {
  // A finger needs about 64 x 64 design points: a smaller picture (a coin is 40 x 40) answers
  // within a box of that size about its centre. The desk's neighbours are further apart than
  // that; the coins lie closer, so theirs are shared (coin_touch_box).
  // On a phone the least size is 48 CSS px (ScreenScale::touch_unit).
  const float least = std::max(kLeastTouchSize * Screen.picture_y(), Screen.touch_unit());
  stage::Rect box = node.bounding_box();
  if (box.width < least) {
    box.x -= (least - box.width) / 2.0f;
    box.width = least;
  }
  if (box.height < least) {
    box.y -= (least - box.height) / 2.0f;
    box.height = least;
  }
  return box;
}

stage::Rect Play_Screen_1::coin_touch_box(int slot) const {
  // Coins lie closer together than a finger is wide on a phone, and near the desk's top row:
  // each coin's area gives way to the desk, the shop and the pause button, which keep theirs
  // whole, and the coins out share what is left between them.
  std::array<game::SharedArea, 3> coins{};
  std::size_t count = 0;
  std::size_t mine = coins.size();
  for (int s = 1; s <= 3; ++s) {
    const stage::Sprite* coin = counter_coin(s);
    if (coin == nullptr || (coin_out(s) == 0 && s != slot)) continue;
    const stage::Rect picture = coin->bounding_box();
    game::SharedArea area{touch_box(*coin),
                          {picture.x + picture.width / 2.0f, picture.y + picture.height / 2.0f}};
    const auto give_way_to = [&](const stage::Node* node) {
      if (node != nullptr && game::drawn(*node)) area.box = game::give_way(area, touch_box(*node));
    };
    for (const stage::Sprite* item : Desk_Items) give_way_to(item);
    give_way_to(Shop_Stop);
    give_way_to(Shop_Xtime);
    give_way_to(Pause_Button);
    if (s == slot) mine = count;
    coins[count++] = area;
  }
  if (mine == coins.size()) return {};
  game::share_between(std::span(coins.data(), count));
  return coins[mine].box;
}

void Play_Screen_1::report_touch_areas(game::ScreenReport& report) const {
  if (Popup_Up) {
    const std::pair<const char*, const stage::MenuItemImage*> buttons[] = {
        {"popup_play", Start_Play_Item.get()},     {"popup_hint", Start_Hint_Item.get()},
        {"popup_magnet", Start_Magnet_Item.get()}, {"popup_heart", Start_Heart_Item.get()},
        {"popup_home", Complete_Home_Item.get()},  {"popup_next", Complete_Next_Item.get()},
        {"popup_home", Over_Home_Item.get()},      {"popup_restart", Over_Restart_Item.get()},
        {"popup_home", Pause_Home_Item.get()},     {"popup_restart", Pause_Restart_Item.get()},
        {"popup_play", Pause_Play_Item.get()},     {"popup_sound", Pause_Sound_Item.get()},
        {"popup_ok", Unlock_OK_Item.get()},
    };
    for (const auto& [name, item] : buttons) report.touch_node(name, item);
    return;
  }
  const auto counter_area = [&](std::string_view name, const stage::Node* node) {
    if (node != nullptr && game::drawn(*node)) {
      report.touch(name, game::world_box(*this, touch_box(*node)));
    }
  };
  for (int slot = 1; slot <= 3; ++slot) {
    const stage::Sprite* coin = counter_coin(slot);
    if (coin_out(slot) != 0 && coin != nullptr && game::drawn(*coin)) {
      report.touch("coin_" + std::to_string(slot), game::world_box(*this, coin_touch_box(slot)));
    }
  }
  if (Stop_Available != 0) counter_area("shop_freeze", Shop_Stop);
  if (Xtime_Available != 0) counter_area("shop_time", Shop_Xtime);
  if (Touch_Enabled == 0) return;
  counter_area("pause", Pause_Button);
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    if (game::unlock_item_flag(n) == 1) {
      counter_area("desk_" + std::to_string(n), Desk_Items[static_cast<std::size_t>(n)]);
    }
  }
}

game::ScreenReport Play_Screen_1::layout_report() const {
  game::ScreenReport report;
  report_touch_areas(report);
  report.texts_under(*this);
  const std::pair<const char*, const stage::Sprite*> panels[] = {{"pause", Pause_Button},
                                                                 {"clock", Time_Panel},
                                                                 {"score", Target_Panel},
                                                                 {"coins", Coin_Panel}};
  for (const auto& [name, panel] : panels) {
    if (panel != nullptr) report.box("top_bar", name, game::world_box(*panel));
  }
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    const std::string name = std::to_string(n);
    if (Plate_Items[i] == 1 && Big_Burgers[i] != nullptr && game::drawn(*Big_Burgers[i])) {
      report.box("plate_boxes", name, game::world_box(*Big_Burgers[i]));
    }
    if (Desk_Items[i] != nullptr && game::drawn(*Desk_Items[i])) {
      report.box("desk_boxes", name, game::world_box(*Desk_Items[i]));
    }
  }
  return report;
}
