// Folds the page's touch and mouse events into the engine's one finger.
//
// Only the first finger down counts until it lifts; other fingers are ignored. A touch screen
// also fires imitation mouse events after a tap; mouse events are ignored while a finger is down
// and for a short while after the last touch, so a tap is never seen twice. Positions are in
// drawing-buffer pixels, y down.
#pragma once

#include <functional>

#include "stage/types.h"

namespace stage::web {

class Finger {
 public:
  // How long after a touch event mouse events are taken for imitations and ignored.
  static constexpr double kMouseQuietMs = 1000.0;

  struct Sink {
    std::function<void(Vec2)> down;
    std::function<void(Vec2)> move;
    std::function<void(Vec2)> up;
    std::function<void()> cancel;
  };
  explicit Finger(Sink sink) : sink_(std::move(sink)) {}

  // `id` identifies the touch point; `now_ms` is the event's time.
  void touch_start(long id, Vec2 pixel, double now_ms);
  void touch_move(long id, Vec2 pixel, double now_ms);
  void touch_end(long id, Vec2 pixel, double now_ms);
  void touch_cancel(long id, double now_ms);
  void mouse_down(Vec2 pixel, double now_ms);
  void mouse_move(Vec2 pixel, double now_ms);
  void mouse_up(Vec2 pixel, double now_ms);
  // The page lost focus or was hidden: a finger that is down is cancelled.
  void lose();

  bool down() const { return source_ != Source::None; }
  // Presses delivered to the engine so far (touch or mouse), for the page's tests.
  long presses() const { return presses_; }

 private:
  enum class Source { None, Touch, Mouse };
  bool mouse_is_imitation(double now_ms) const;
  Sink sink_;
  Source source_ = Source::None;
  long touch_id_ = 0;
  double last_touch_ms_ = -1e18;
  long presses_ = 0;
};

// Registers the canvas's touch and mouse handlers (and the window's, for a mouse released
// outside the canvas) and feeds the director. Safe to call once.
void install_finger_input(const char* canvas_selector);
// The page's finger (nullptr before install_finger_input).
const Finger* page_finger();

}  // namespace stage::web
