// The pressed look of image widgets (see press_look.h).
#include "stage/press_look.h"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {

// The spring back: a damped oscillation from the pressed scale through one overshoot to rest.
constexpr double kSpringRate = 16.0;     // how fast the swing dies away, per second
constexpr double kSpringAngular = 30.0;  // radians per second: one overshoot within the release
// The darkening lifts in this part of the release.
constexpr double kShadeLiftSeconds = 0.06;

}  // namespace

void PressLook::set_pressed(bool pressed, double now) {
  if (pressed_ && !pressed) {
    released_ = true;
    released_at_ = now;
  }
  pressed_ = pressed;
}

bool PressLook::active(double now) const {
  return pressed_ || (released_ && now - released_at_ < kReleaseSeconds);
}

float PressLook::scale(double now) const {
  if (pressed_) return kPressedScale;
  if (!active(now)) return 1.0f;
  const double t = std::max(0.0, now - released_at_);
  const double swing = std::exp(-kSpringRate * t) * std::cos(kSpringAngular * t);
  return static_cast<float>(1.0 - (1.0 - kPressedScale) * swing);
}

float PressLook::shade(double now) const {
  if (pressed_) return kPressedShade;
  if (!active(now)) return 1.0f;
  const double t = std::clamp((now - released_at_) / kShadeLiftSeconds, 0.0, 1.0);
  return static_cast<float>(kPressedShade + (1.0 - kPressedShade) * t);
}

Affine PressLook::squash(const Affine& world, Size size, double now) const {
  const float s = scale(now);
  if (s == 1.0f) return world;
  const float cx = size.width * 0.5f;
  const float cy = size.height * 0.5f;
  // Scale by s about (cx, cy) in content space, then on to the world.
  const Affine about_middle{s, 0.0f, 0.0f, s, cx * (1.0f - s), cy * (1.0f - s)};
  return world * about_middle;
}

Color3 PressLook::tint(Color3 colour, double now) const {
  const float k = shade(now);
  if (k == 1.0f) return colour;
  auto channel = [k](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(v) * k));
  };
  return Color3{channel(colour.r), channel(colour.g), channel(colour.b)};
}

}  // namespace stage
