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
// The plate and the ingredients on it.
inline constexpr stage::Vec2 kPlate{280.0f, 280.0f};
// The top bar's clock: panel, bar, icon, alarm circle, label and its frost.
inline constexpr stage::Vec2 kClock{312.0f, 668.0f};
// The top bar's score: panel, icon and label.
inline constexpr stage::Vec2 kScore{612.0f, 668.0f};
// The top bar's balance: panel, icon, label and the burst of a collected coin.
inline constexpr stage::Vec2 kBalance{812.0f, 668.0f};
// The time shop: its frame and the two items.
inline constexpr stage::Vec2 kTimeShop{967.0f, 91.0f};

}  // namespace game::groups
