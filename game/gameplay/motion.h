// Small motions that make the counter feel alive: a swell of a panel, a shake of a picture, an
// arc flight, and the easing curves behind them. Each action works from the node's place and
// scale when it starts and gives them back exactly when it ends; when something else moves or
// scales the node meanwhile (the counter laid out again for a new width) the motion carries on
// about the new place instead of pulling the node back.
#pragma once

#include <functional>

#include "stage/action.h"
#include "stage/node.h"
#include "stage/types.h"

namespace game::motion {

// Fast start, slowing in, a small overshoot past 1 before settling on it: progress at t in
// [0, 1], with f(0) = 0 and f(1) = 1.
float out_overshoot(float t);

// The point of a curved path from `from` to `to` at progress `u` (0 at `from`, 1 at `to`; a
// little beyond 1 goes on past `to` along the path's last direction). The path bows to the left
// of the way from `from` to `to` by `bow` times the distance between them.
stage::Vec2 arc_point(stage::Vec2 from, stage::Vec2 to, float u, float bow);

// Flies the node along arc_point from where it stands to `target()`, asked again every step so
// that a target that moves is followed, with out_overshoot progress; it stands on the target
// exactly when the action ends.
stage::ActionPtr arc_flight(float seconds, std::function<stage::Vec2()> target, float bow);

// Swells the node to `peak` times its scale and springs it back, over `seconds`.
stage::ActionPtr swell(float seconds, float peak);

// Shakes the node from side to side by up to `points` (layer points), dying away over `seconds`.
stage::ActionPtr shake(float seconds, float points);

// Pops the node in at `scale`: from 0.6 of it, quickly up past it to 1.1 of it and back down
// onto it, over `seconds`; it stands at exactly `scale` when the action ends.
stage::ActionPtr pop_in(float seconds, float scale);
// The factor of pop_in's scale at t in [0, 1].
float pop_curve(float t);

// Lifts the node by `points` over `seconds`, fast at first, and leaves it there.
stage::ActionPtr rise(float seconds, float points);

// Counts a label's figure from `from` up (or down) to `to` over `seconds`, slowing at the end;
// the label reads `to` when the action ends. Does nothing on a node that is not a label.
stage::ActionPtr count_to(float seconds, int from, int to);

// Starts a swell on `node` unless it is already running actions (a swell under way, or moves of
// its own that a swell should not disturb). Does nothing for a null node.
void swell_once(stage::Node* node, float peak = 1.15f, float seconds = 0.25f);

}  // namespace game::motion
