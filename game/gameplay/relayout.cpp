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
#include "gameplay/counter_frame.h"
#include "gameplay/counter_groups.h"
#include "gameplay/counter_layout.h"
#include "gameplay/play_screen.h"

namespace {

constexpr float kPark = game::kParkedAt;

}  // namespace

void Play_Screen_1::on_view_size_changed(stage::Size old_size, stage::Size new_size) {
  const game::ScreenScale before = Screen;
  // Only a change of width keeps the pictures' scale; the fixed-height fit never changes the
  // height, and a scene built for another height is left as it is.
  // A change of the pixel ratio or of the safe area comes with the same size.
  (void)old_size;
  (void)new_size;
  game::ScreenScale after = game::ScreenScale::of_view();
  game::lay_out_counter_groups(after);
  if (before.y() != after.y() || before.x() <= 0.0f) return;
  Screen = after;
  shift_with_groups(before);
  // The plate's holder is fitted into its new room; the plate and the ingredients on it keep
  // their places and their running actions on it.
  if (Plate_Group != nullptr) game::ScreenScale::place_fitted(*Plate_Group, plate_fit());
  if (Background != nullptr) Screen.size_backdrop(*Background);
  replace_pieces(before.hand() != Screen.hand());
  retarget_customer();
  replace_coins_lying_out();
  retarget_coin_flights();
  // A popup that is up takes the scale a popup opened on this screen has (it grows on a phone).
  if (stage::Node* frame = Popup_Up ? Popup_Up->frame() : nullptr;
      frame != nullptr && frame->running_action_count() == 0) {
    frame->set_scale(Screen.for_popup().uniform());
  }
}

std::unordered_map<const stage::Node*, stage::Vec2> Play_Screen_1::group_anchors() const {
  using namespace game::groups;
  std::unordered_map<const stage::Node*, stage::Vec2> anchor_x;
  const game::CounterNodes& nodes = *this;
  for (const game::CounterPiece& piece : game::counter_pieces()) {
    if (piece.label != nullptr) anchor_x[nodes.*piece.label] = piece.group;
    if (piece.sprite != nullptr) anchor_x[nodes.*piece.sprite] = piece.group;
    if (piece.family == nullptr) continue;
    for (int n = 1; n <= game::kIngredientCount; ++n) {
      const bool at_desk = piece.rule == game::PieceRule::DeskSlot;
      anchor_x[(nodes.*piece.family)[static_cast<std::size_t>(n)]] =
          at_desk ? game::desk_slot(n) : piece.group;
    }
  }
  // What play makes or moves about the customer and the balance.
  for (const stage::Sprite* coin : Coins) anchor_x[coin] = kCustomer;
  for (const game::CustomerRig& rig : Customer_Rigs) {
    anchor_x[rig.Root] = kCustomer;
    anchor_x[rig.Hands] = kCustomer;
  }
  anchor_x[Heart_Burst.get()] = kCustomer;
  anchor_x[Coin_Burst.get()] = kBalance;
  anchor_x.erase(nullptr);
  return anchor_x;
}

void Play_Screen_1::shift_with_groups(const game::ScreenScale& before) {
  const std::unordered_map<const stage::Node*, stage::Vec2> anchors = group_anchors();
  for (stage::Node* node : children_in_draw_order()) {
    const stage::Vec2 at = node->position();
    // Parked nodes stay parked; anything else not in a group is its own anchor.
    if (at.x >= kPark * 0.5f * before.x()) continue;
    const auto found = anchors.find(node);
    const stage::Vec2 anchor = found != anchors.end()
                                   ? found->second
                                   : stage::Vec2{(at.x - before.point(0, 0).x) / before.x(), 0.0f};
    const float moved = Screen.anchor_point(anchor).x - before.anchor_point(anchor).x;
    node->set_position(at.x + moved, at.y);
    // The popups' plain dimming layer stretches over the new width.
    if (auto* sprite = dynamic_cast<stage::Sprite*>(node);
        sprite != nullptr && sprite->image() == "GameOver_Bg.png") {
      sprite->set_scale_x(Screen.visible_size().width / game::ScreenScale::kDesignWidth);
    }
  }
  const stage::Vec2 customer = game::groups::kCustomer;
  Rig_Shift += Screen.point(customer).x - before.point(customer).x;
}

void Play_Screen_1::replace_pieces(bool regrow) {
  game::CounterNodes& nodes = *this;
  for (const game::CounterPiece& piece : game::counter_pieces()) {
    if (piece.moves && !piece.bobs) continue;  // shifted with its group above
    if (piece.label != nullptr) place_piece(*(nodes.*piece.label), piece, 0);
    if (piece.sprite != nullptr) {
      place_piece(*(nodes.*piece.sprite), piece, 0);
      // The wall, the counter and the top bar widen on a view wider than their pictures; what
      // grows for a finger follows a new pixel ratio.
      if (piece.rule == game::PieceRule::Backdrop || (regrow && !piece.hidden)) {
        size_piece(*(nodes.*piece.sprite), piece);
      }
    }
    if (piece.family == nullptr) continue;
    for (int n = 1; n <= game::kIngredientCount; ++n) {
      stage::Sprite* node = (nodes.*piece.family)[static_cast<std::size_t>(n)];
      // A parked node (a lock box over an offered ingredient) stays parked.
      if (node == nullptr || node->position().x >= kPark * 0.5f * Screen.x()) continue;
      place_piece(*node, piece, n);
      if (regrow && !piece.hidden) size_piece(*node, piece);
      if (piece.bobs) {
        // The bob is sent about the slot's new place.
        node->stop_all_actions();
        bob(*node);
      }
    }
  }
}

void Play_Screen_1::retarget_customer() {
  // A customer on the way up finishes at the counter's new place.
  for (int kind = 0; kind < game::kCustomerKindCount; ++kind) {
    const game::CustomerRig& rig = Customer_Rigs[static_cast<std::size_t>(kind)];
    if (kind != Customers.state().Customer_Kind || rig.Root == nullptr ||
        rig.Root->running_action_count() == 0) {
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
}

void Play_Screen_1::retarget_coin_flights() {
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
      coin->run_action(coin_flight(static_cast<float>(left)));
    }
  }
}
