// Timed actions that animate a node: moves, scales, rotations, fades, frame animations,
// sequences, repeats and easings.
//
// An action is started on its target when it is run (or when its turn in a sequence comes), so
// a "to" action reads its start value then, not when it is made. Time left over when one step of
// a sequence ends flows into the next step, so a repeating sequence never drifts.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/types.h"

namespace stage {

class Node;

// Something a node does over time (or at once): moving, fading, a sequence of such.
class Action {
 public:
  virtual ~Action() = default;
  // Actions come and go all the time (a pulse, a blink, a walk), so their memory is recycled:
  // a freed action's block is kept by the director's block pool for the next action of a
  // similar size (action_pool.cpp).
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
  // (Re)starts the action on `target`, resetting its clock. Repeats call this every loop.
  virtual void start(Node& target) = 0;
  // Advances by `dt` seconds and returns the part of `dt` that was not needed (> 0 only once
  // the action has finished). A finite action that is done ignores further steps.
  virtual float step(float dt) = 0;
  // True once a finite action has run its whole duration.
  virtual bool done() const = 0;
  // Total length in seconds; infinite for repeat-forever.
  virtual float duration() const = 0;
};

// Actions are owned by whoever runs them: a node's action list, or the action containing them.
using ActionPtr = std::unique_ptr<Action>;

// --- Interval actions ---------------------------------------------------------------------------
// Moves the target to `target` in `seconds`, from where it is when the action starts.
ActionPtr move_to(float seconds, Vec2 target);
// Scales the target to (`sx`, `sy`), or both axes to `s`, from its scale when the action starts.
ActionPtr scale_to(float seconds, float sx, float sy);
ActionPtr scale_to(float seconds, float s);
// Turns the target to `degrees` from its rotation when the action starts.
ActionPtr rotate_to(float seconds, float degrees);
// Turns the target by `degrees` more.
ActionPtr rotate_by(float seconds, float degrees);
ActionPtr fade_in(float seconds);   // opacity to 255
ActionPtr fade_out(float seconds);  // opacity to 0
// Does nothing for `seconds` (a pause inside a sequence).
ActionPtr delay(float seconds);
// Shows `frames` (image file names) one after another on a Sprite target, `seconds_per_frame`
// each, `loops` times; the sprite keeps the last frame at the end.
ActionPtr animate(std::vector<std::string> frames, float seconds_per_frame, int loops);
// Runs `fn` once, instantly, when its turn comes.
ActionPtr call(std::function<void()> fn);

// --- Composition --------------------------------------------------------------------------------
// Runs `steps` one after another; time left over by one step flows into the next.
ActionPtr sequence(std::vector<ActionPtr> steps);
// Takes the `count` actions at `steps` (moving them out); the variadic form below uses it, so a
// short sequence is made without a list on the heap.
ActionPtr sequence(ActionPtr* steps, std::size_t count);
// The sequence of its arguments.
template <class... A>
ActionPtr sequence(ActionPtr first, A&&... rest) {
  ActionPtr steps[] = {std::move(first), ActionPtr(std::forward<A>(rest))...};
  return sequence(steps, 1 + sizeof...(rest));
}
// Restarts `inner` whenever it ends, without drift.
ActionPtr repeat_forever(ActionPtr inner);

// --- Easings (the standard published curves) -----------------------------------------------------
// Runs `inner` along an easing curve instead of evenly.
ActionPtr ease_back_in(ActionPtr inner);
ActionPtr ease_back_in_out(ActionPtr inner);
ActionPtr ease_bounce_out(ActionPtr inner);
// Overshoots the end a little and settles back on it.
ActionPtr ease_back_out(ActionPtr inner);
// Starts fast and slows into the end (cubic).
ActionPtr ease_out(ActionPtr inner);

namespace easing {
// Each maps t in [0, 1] to progress, with f(0) = 0 and f(1) = 1.
float back_in(float t);
// Backs off at both ends.
float back_in_out(float t);
// Arrives bouncing, like a dropped ball.
float bounce_out(float t);
// Goes about a tenth past the end, then settles on it.
float back_out(float t);
// Fast, then slowing into the end.
float cubic_out(float t);
}  // namespace easing

}  // namespace stage
