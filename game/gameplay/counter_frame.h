// Where the counter's groups stand on this screen: the top bar from the screen's edges, the desk
// and the time shop grown for a finger, all clear of the safe area (counter_frame.cpp).
#pragma once

#include "gameplay/screen_scale.h"
#include "stage/types.h"

namespace game {

// Gives `screen` the places and scales of the top bar's groups, the pause button and the shop.
void lay_out_counter_groups(ScreenScale& screen);
// The layer point of desk slot n (1..18) on this screen.
stage::Vec2 desk_point(const ScreenScale& screen, int n);

}  // namespace game
