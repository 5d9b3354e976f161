// Laying the counter out again when the view changes size (a phone turned, a window resized,
// full screen on or off), in place: the level, its timers and its running animations go on.
//
// With the fixed-height fit only the width changes, and the layout rule makes every node's x
// its group's anchor x times the width's factor plus the node's own design offset at the
// pictures' scale, which does not change. So each node moves by its anchor x times the change of
// the factor; the customers' root layers move by the customer's anchor, which also becomes the
// shift the customer cycle adds from now on. The plate's holder is fitted into its new room (it
// may shrink or grow there), carrying the plate and the ingredients with their running actions.
// Moves with an absolute target that matter on screen are sent on to the new places: the hint
// arrows' bob, a customer coming up to the counter, a collected coin flying to the balance. A
// plate or a customer on its way off the screen keeps its course: both end out of sight and are
// placed afresh before they come back.
#include <unordered_map>

#include "app/globals.h"
#include "gameplay/counter_groups.h"
#include "gameplay/play_screen.h"

namespace {

constexpr float kPark = 50000.0f;

}  // namespace

void Play_Screen_1::on_view_size_changed(stage::Size old_size, stage::Size new_size) {
  const game::ScreenScale before = Screen;
  const game::ScreenScale after(new_size);
  // Only a change of width keeps the pictures' scale; the fixed-height fit never changes the
  // height, and a scene built for another height is left as it is.
  if (before.y() != after.y() || before.x() <= 0.0f || old_size == new_size) return;
  const float change = after.x() - before.x();
  Screen = after;

  using namespace game::groups;
  std::unordered_map<const stage::Node*, float> anchor_x;
  auto group = [&anchor_x](std::initializer_list<const stage::Node*> nodes, stage::Vec2 anchor) {
    for (const stage::Node* node : nodes) {
      if (node != nullptr) anchor_x[node] = anchor.x;
    }
  };
  group({Order_Panel, Order_Scroll_Up, Order_Scroll, Ice_Panel_2, Wrong_Sign, Right_Sign},
        kOrderBoard);
  group({Ice_Panel_1, Time_Panel, Time_Scroll, Time_Icon, Clock_Label, Time_Circle}, kClock);
  group({Target_Panel, Target_Icon, Score_Label}, kScore);
  group({Coin_Panel, Coin_Icon, Coin_Label, Coin_Burst.get()}, kBalance);
  group({Shop_Frame, Shop_Stop, Shop_Xtime}, kTimeShop);
  for (const stage::Sprite* coin : Coins) group({coin}, kCustomer);
  group({Heart_Burst.get()}, kCustomer);
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    group({Order_Steps[static_cast<std::size_t>(n)]}, kOrderBoard);
  }
  for (const game::CustomerRig& rig : Customer_Rigs) group({rig.Root, rig.Hands}, kCustomer);

  for (stage::Node* node : children_in_draw_order()) {
    const stage::Vec2 at = node->position();
    // Parked nodes stay parked; anything else not in a group is its own anchor.
    if (at.x >= kPark * 0.5f * before.x()) continue;
    const auto found = anchor_x.find(node);
    const float anchor = found != anchor_x.end() ? found->second : at.x / before.x();
    node->set_position(at.x + anchor * change, at.y);
    // The popups' plain dimming layer stretches over the new width.
    if (auto* sprite = dynamic_cast<stage::Sprite*>(node);
        sprite != nullptr && sprite->image() == "GameOver_Bg.png") {
      sprite->set_scale_x(after.x());
    }
  }
  Rig_Shift += kCustomer.x * change;
  // The plate's holder is fitted into its new room; the plate and the ingredients on it keep
  // their places and their running actions on it.
  if (Plate_Group != nullptr) game::ScreenScale::place_fitted(*Plate_Group, plate_fit());
  // The wall, the counter and the top bar widen on a view wider than their pictures.
  for (stage::Sprite* backdrop : {Background, Desk_Panel, Up_Panel}) {
    if (backdrop != nullptr) Screen.size_backdrop(*backdrop);
  }

  // A customer on the way up finishes at the counter's new place.
  for (int kind = 0; kind < game::kCustomerKindCount; ++kind) {
    const game::CustomerRig& rig = Customer_Rigs[static_cast<std::size_t>(kind)];
    if (kind != Customer_Kind || rig.Root == nullptr || rig.Root->running_action_count() == 0) {
      continue;
    }
    if (rig.Root->position().y < 0.0f) {
      rig.Root->stop_all_actions();
      place_customer(kind, {0, 0});
      if (rig.Hands != nullptr) {
        rig.Hands->stop_all_actions();
        rig.Hands->set_visible(true);
      }
    }
  }

  // A collected coin still in the air flies on to the balance's new place, arriving when it
  // would have.
  const double now = stage::director().time();
  for (int slot = 1; slot <= 3; ++slot) {
    const double left = Coin_Flight_Ends[static_cast<std::size_t>(slot)] - now;
    if (left <= 0.0 || Coin_Icon == nullptr) continue;
    for (stage::Sprite* coin : {counter_coin(slot), second_coin(slot)}) {
      if (coin == nullptr) continue;
      coin->stop_all_actions();
      // A coin collected while it was still growing flies on at its full size.
      if (coin->scale_x() > 0.0f) Screen.size_picture(*coin);
      coin->run_action(stage::move_to(static_cast<float>(left), Coin_Icon->position()));
    }
  }

  // The hint arrows bob about their slots' new places.
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    stage::Sprite* arrow = Hint_Arrows[static_cast<std::size_t>(n)];
    if (arrow == nullptr) continue;
    arrow->stop_all_actions();
    Screen.place(*arrow, desk_slot(n));
    const stage::Vec2 at = arrow->position();
    arrow->run_action(stage::repeat_forever(stage::sequence(
        stage::move_to(0.5f, {at.x, at.y - 5.0f}), stage::move_to(0.5f, {at.x, at.y + 5.0f}))));
  }
}
