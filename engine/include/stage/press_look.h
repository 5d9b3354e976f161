// How a pressed image widget looks: squashed about its middle and a little darker while the
// finger is on it, springing back (one small overshoot) for a moment after it lets go. The look
// is worked out from the director's clock when the widget is drawn, so it answers in the very
// frame of the touch and keeps moving under a paused director (a popup's buttons); the widget's
// bounding box, and so its hit test, never changes.
#pragma once

#include <cstdint>

#include "stage/types.h"

namespace stage {

class PressLook {
 public:
  // Scale of the drawing while pressed, and the shade its colour is multiplied by.
  static constexpr float kPressedScale = 0.9f;
  static constexpr float kPressedShade = 0.72f;
  // How long the spring back lasts; afterwards the widget is drawn exactly as before the press.
  static constexpr double kReleaseSeconds = 0.25;

  // The finger went down on (true) or left / lifted off (false) the widget at time `now`.
  void set_pressed(bool pressed, double now);
  bool pressed() const { return pressed_; }
  // True while the widget is drawn differently from its resting look.
  bool active(double now) const;
  // Scale of the drawing about its middle at `now`.
  float scale(double now) const;
  // Multiplier of the colour's channels at `now` (1 at rest).
  float shade(double now) const;
  // `world` squashed by scale(now) about the middle of content of `size`.
  Affine squash(const Affine& world, Size size, double now) const;
  // `colour` shaded by shade(now).
  Color3 tint(Color3 colour, double now) const;

 private:
  bool pressed_ = false;
  bool released_ = false;  // let go at least once, so released_at_ means something
  double released_at_ = 0.0;
};

}  // namespace stage
