// Easing curves (the standard back and bounce formulas) and the actions that apply them to the
// progress of a timed action.
#include <memory>
#include <utility>

#include "interval_action.h"
#include "stage/action.h"
#include "stage/log.h"

namespace stage {

namespace easing {

namespace {
// With this value back_in dips to about -0.1 near t = 0.42 before it climbs to 1.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
}  // namespace

// The two early returns pin the ends to exactly 0 and 1 and hold there for t outside that range.
float back_in(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}

float back_in_out(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  constexpr float s = kBackInOutOvershoot;
  float u = t * 2.0f;
  if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
  // The second half runs u from -1 to 0. Both halves give 0.5 at t = 0.5, so the curve has no jump
  // there.
  u -= 2.0f;
  return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

float bounce_out(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  constexpr float k = 7.5625f;
  constexpr float d = 2.75f;
  // Four arcs of one parabola. Each later one is shifted to its own low point and raised so that
  // it meets its neighbours at 1: at t = 2/d the second gives 0.25 + 0.75, the third 0.0625 +
  // 0.9375.
  if (t < 1.0f / d) return k * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

// back_in turned end for end, 1 - back_in(1 - t): it overshoots to about 1.1 near t = 0.58, then
// settles on 1.
float back_out(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float u = t - 1.0f;
  return 1.0f + u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot);
}

float cubic_out(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float u = 1.0f - t;
  return 1.0f - u * u * u;
}

}  // namespace easing

namespace {

using detail::IntervalAction;

class Eased final : public IntervalAction {
 public:
  // `inner` must not be null. The base is initialised before inner_, so the duration is read
  // before the pointer is moved away.
  Eased(std::unique_ptr<IntervalAction> inner, float (*curve)(float))
      : IntervalAction(inner->duration()), inner_(std::move(inner)), curve_(curve) {}
  // The back curves leave 0..1, so the inner action must cope with progress below 0 and above 1.
  void update(float t) override { inner_->update(curve_(t)); }
  unsigned property() const override { return inner_->property(); }

 private:
  void on_start(Node& target) override {
    // The flag is read only after the inner start, because an action may set it there, as this
    // class does.
    inner_->start(target);
    set_update_always_applies(inner_->update_always_applies());
  }
  std::unique_ptr<IntervalAction> inner_;
  float (*curve_)(float);
};

// Takes ownership and returns null for null. An Eased can itself be eased; the outer curve is then
// applied first.
ActionPtr ease(ActionPtr inner, float (*curve)(float)) {
  if (!inner) return inner;
  auto* timed = dynamic_cast<IntervalAction*>(inner.get());
  if (timed == nullptr) {
    // Only a single timed action has a progress to bend; anything else runs unchanged.
    log_warning("actions", "easing ignored: the eased action is not a single timed action");
    return inner;
  }
  // `timed` is `inner` seen as its interval type: hand the ownership over in one step.
  return std::make_unique<Eased>(
      std::unique_ptr<IntervalAction>(static_cast<IntervalAction*>(inner.release())), curve);
}

}  // namespace

ActionPtr ease_back_in(ActionPtr inner) {
  return ease(std::move(inner), easing::back_in);
}
ActionPtr ease_back_in_out(ActionPtr inner) {
  return ease(std::move(inner), easing::back_in_out);
}
ActionPtr ease_bounce_out(ActionPtr inner) {
  return ease(std::move(inner), easing::bounce_out);
}
ActionPtr ease_back_out(ActionPtr inner) {
  return ease(std::move(inner), easing::back_out);
}
ActionPtr ease_out(ActionPtr inner) {
  return ease(std::move(inner), easing::cubic_out);
}

}  // namespace stage
