// The counter's groups. Nodes that belong together are laid out around one anchor
// (game::ScreenScale::point_in): the anchor follows the screen's width, the parts keep their
// design offsets from it at the pictures' scale. A wider screen spreads the groups apart, never
// a group's own parts.
#pragma once

#include "stage/types.h"

namespace game::groups {

// A customer's rig, its coins on the counter and its burst of hearts.
inline constexpr stage::Vec2 kCustomer{550.0f, 0.0f};
// The order board with its grid, the patience bar beside it and the signs over it.
inline constexpr stage::Vec2 kOrderBoard{870.0f, 430.0f};
// The plate and the ingredients on it. They hang on a holder of their own that stands at the
// anchor: the plate at (0, 0), each ingredient at its spot's design offset from the anchor.
inline constexpr stage::Vec2 kPlate{280.0f, 280.0f};
// How far the tray's picture reaches left and right of the anchor, in design points.
inline constexpr float kPlateReachLeft = 300.0f;
inline constexpr float kPlateReachRight = 268.0f;
// How far a customer's arms and hands reach left of the customer's anchor, in design points,
// in every mood (the impatient girl's raised left hand reaches furthest).
inline constexpr float kArmsReachLeft = 125.0f;
// The plate keeps this many points from the screen's left edge and from the customer's arms.
inline constexpr float kPlateClearance = 8.0f;

// A design point as an offset on the plate's holder.
constexpr stage::Vec2 on_plate(stage::Vec2 design) {
  return {design.x - kPlate.x, design.y - kPlate.y};
}
// The top bar's clock: panel, bar, icon, alarm circle, label and its frost.
inline constexpr stage::Vec2 kClock{312.0f, 668.0f};
// The top bar's score: panel, icon and label.
inline constexpr stage::Vec2 kScore{612.0f, 668.0f};
// The top bar's balance: panel, icon, label and the burst of a collected coin.
inline constexpr stage::Vec2 kBalance{812.0f, 668.0f};
// The pause button, at the top bar's left end.
inline constexpr stage::Vec2 kPause{50.0f, 660.0f};
// The time shop: its frame and the two items.
inline constexpr stage::Vec2 kTimeShop{967.0f, 91.0f};

}  // namespace game::groups
