// Folds the page's touch and mouse events into the engine's numbered fingers.
//
// Every touch point is a finger of its own (FingerNumbers: the lowest number free); the mouse is
// finger 1, and the mouse and touch do not mix. A touch screen also fires imitation mouse events
// after a tap; mouse events are ignored while a finger is down and for a short while after the
// last touch, so a tap is never seen twice. Positions are in drawing-buffer pixels, y down.
#pragma once

#include <functional>

#include "stage/finger_numbers.h"
#include "stage/types.h"

namespace stage::web {

class Finger {
 public:
  // How long after a touch event mouse events are taken for imitations and ignored.
  static constexpr double kMouseQuietMs = 1000.0;

  // Where the fingers go: a position and a finger number; a cancel takes every finger.
  struct Sink {
    std::function<void(Vec2, int)> down;
    std::function<void(Vec2, int)> move;
    std::function<void(Vec2, int)> up;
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
  // The page lost focus or was hidden: the fingers that are down are cancelled.
  void lose();

  bool down() const { return mouse_down_ || !touches_.empty(); }
  // Presses delivered to the engine so far (touch or mouse), for the page's tests.
  long presses() const { return presses_; }

 private:
  bool mouse_is_imitation(double now_ms) const;
  Sink sink_;
  bool mouse_down_ = false;
  FingerNumbers touches_;
  double last_touch_ms_ = -1e18;
  long presses_ = 0;
};

class Page;

// Registers the handlers of the page's canvas for touch and mouse (and the window's, for a mouse
// released outside the canvas), which feed the page's Finger and so its director. Call once.
void install_finger_input(Page& page);

}  // namespace stage::web
