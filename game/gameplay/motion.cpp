// The counter's small motions (see motion.h).
#include "gameplay/motion.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "stage/label.h"

namespace game::motion {

namespace {

// How far out_overshoot goes past the end: 0.7 crosses 1 at t = 0.59 and peaks at about
// 1.018 at t = 0.73.
constexpr float kOvershoot = 0.7f;

// The clock of a timed motion: steps it and reports the unused time once it has ended.
class TimedMotion : public stage::Action {
 public:
  explicit TimedMotion(float seconds) : seconds_(std::max(seconds, 0.0f)) {}
  void start(stage::Node& target) override {
    target_ = &target;
    elapsed_ = 0.0f;
    begin(target);
  }
  float step(float dt) override {
    if (done() || target_ == nullptr) return dt;
    elapsed_ += dt;
    const float t = seconds_ > 0.0f ? std::min(elapsed_ / seconds_, 1.0f) : 1.0f;
    apply(*target_, t);
    return std::max(elapsed_ - seconds_, 0.0f);
  }
  bool done() const override { return target_ != nullptr && elapsed_ >= seconds_; }
  float duration() const override { return seconds_; }

 protected:
  virtual void begin(stage::Node& target) = 0;
  // Shows the motion at t in [0, 1]; t = 1 is the end.
  virtual void apply(stage::Node& target, float t) = 0;

 private:
  float seconds_;
  float elapsed_ = 0.0f;
  stage::Node* target_ = nullptr;
};

// A change of place relative to the rest: the rest follows any move made by someone else.
class Offset : public TimedMotion {
 public:
  using TimedMotion::TimedMotion;

 protected:
  void begin(stage::Node& target) override {
    rest_ = target.position();
    last_ = rest_;
  }
  void apply(stage::Node& target, float t) override {
    const stage::Vec2 now = target.position();
    if (now != last_) rest_ = {rest_.x + (now.x - last_.x), rest_.y + (now.y - last_.y)};
    const stage::Vec2 d = t >= 1.0f && returns() ? stage::Vec2{} : offset(t);
    last_ = {rest_.x + d.x, rest_.y + d.y};
    target.set_position(last_);
  }
  virtual stage::Vec2 offset(float t) const = 0;
  // Whether the node is back at its rest when the motion ends.
  virtual bool returns() const { return true; }

 private:
  stage::Vec2 rest_{};
  stage::Vec2 last_{};
};

class Shake final : public Offset {
 public:
  Shake(float seconds, float points) : Offset(seconds), points_(points) {}

 protected:
  stage::Vec2 offset(float t) const override {
    constexpr float kSwings = 3.0f;  // full swings over the shake
    const float fade = 1.0f - t;
    return {points_ * fade * std::sin(t * kSwings * 2.0f * 3.14159265f), 0.0f};
  }

 private:
  float points_;
};

class Rise final : public Offset {
 public:
  Rise(float seconds, float points) : Offset(seconds), points_(points) {}

 protected:
  stage::Vec2 offset(float t) const override {
    const float u = 1.0f - t;
    return {0.0f, points_ * (1.0f - u * u * u)};
  }
  bool returns() const override { return false; }

 private:
  float points_;
};

class Swell final : public TimedMotion {
 public:
  Swell(float seconds, float peak) : TimedMotion(seconds), peak_(peak) {}

 protected:
  void begin(stage::Node& target) override {
    rest_ = {target.scale_x(), target.scale_y()};
    last_ = rest_;
  }
  void apply(stage::Node& target, float t) override {
    // A scale set by someone else meanwhile becomes the new rest.
    if (target.scale_x() != last_.x || target.scale_y() != last_.y) {
      const float k = factor(previous_t_);
      if (k != 0.0f) rest_ = {target.scale_x() / k, target.scale_y() / k};
    }
    previous_t_ = t;
    const float k = t >= 1.0f ? 1.0f : factor(t);
    last_ = {rest_.x * k, rest_.y * k};
    target.set_scale(last_.x, last_.y);
  }

 private:
  // Up to the peak in the first third, back down with a small dip below rest.
  float factor(float t) const {
    constexpr float kRise = 0.3f;
    if (t < kRise) return 1.0f + (peak_ - 1.0f) * std::sin(t / kRise * 1.5707963f);
    const float u = (t - kRise) / (1.0f - kRise);
    return 1.0f + (peak_ - 1.0f) * std::cos(u * 3.14159265f * 1.5f) * (1.0f - u);
  }

  float peak_;
  stage::Vec2 rest_{};
  stage::Vec2 last_{};
  float previous_t_ = 0.0f;
};

class PopIn final : public TimedMotion {
 public:
  PopIn(float seconds, float scale) : TimedMotion(seconds), scale_(scale) {}

 protected:
  void begin(stage::Node& target) override { apply(target, 0.0f); }
  void apply(stage::Node& target, float t) override {
    const float k = t >= 1.0f ? scale_ : scale_ * pop_curve(t);
    target.set_scale(k, k);
  }

 private:
  float scale_;
};

class ArcFlight final : public TimedMotion {
 public:
  ArcFlight(float seconds, std::function<stage::Vec2()> target, float bow)
      : TimedMotion(seconds), target_(std::move(target)), bow_(bow) {}

 protected:
  void begin(stage::Node& node) override { from_ = node.position(); }
  void apply(stage::Node& node, float t) override {
    const stage::Vec2 to = target_ ? target_() : from_;
    node.set_position(t >= 1.0f ? to : arc_point(from_, to, out_overshoot(t), bow_));
  }

 private:
  std::function<stage::Vec2()> target_;
  float bow_;
  stage::Vec2 from_{};
};

class Count final : public TimedMotion {
 public:
  Count(float seconds, int from, int to) : TimedMotion(seconds), from_(from), to_(to) {}

 protected:
  void begin(stage::Node& target) override { show(target, from_); }
  void apply(stage::Node& target, float t) override {
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const double span = static_cast<double>(to_) - static_cast<double>(from_);
    show(target, t >= 1.0f ? to_ : static_cast<int>(from_ + std::floor(span * eased)));
  }

 private:
  static void show(stage::Node& target, int value) {
    if (auto* label = dynamic_cast<stage::Label*>(&target)) label->set_text(std::to_string(value));
  }
  int from_;
  int to_;
};

}  // namespace

float out_overshoot(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float u = t - 1.0f;
  return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
}

float pop_curve(float t) {
  constexpr float kFrom = 0.6f;
  constexpr float kPeak = 1.1f;
  constexpr float kPeakAt = 0.55f;  // of the time: the rest settles back onto 1
  if (t <= 0.0f) return kFrom;
  if (t >= 1.0f) return 1.0f;
  if (t < kPeakAt) {
    const float u = 1.0f - t / kPeakAt;  // ease out: fast at first, still at the peak
    return kPeak - (kPeak - kFrom) * u * u;
  }
  const float u = (t - kPeakAt) / (1.0f - kPeakAt);  // smooth step down from the peak
  return kPeak - (kPeak - 1.0f) * u * u * (3.0f - 2.0f * u);
}

stage::Vec2 arc_point(stage::Vec2 from, stage::Vec2 to, float u, float bow) {
  // A quadratic curve whose control point stands off the middle of the straight way.
  const stage::Vec2 mid{(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f};
  const stage::Vec2 way{to.x - from.x, to.y - from.y};
  const stage::Vec2 control{mid.x - way.y * bow * 2.0f, mid.y + way.x * bow * 2.0f};
  const float a = (1.0f - u) * (1.0f - u);
  const float b = 2.0f * u * (1.0f - u);
  const float c = u * u;
  return {a * from.x + b * control.x + c * to.x, a * from.y + b * control.y + c * to.y};
}

stage::ActionPtr arc_flight(float seconds, std::function<stage::Vec2()> target, float bow) {
  return std::make_unique<ArcFlight>(seconds, std::move(target), bow);
}

stage::ActionPtr swell(float seconds, float peak) {
  return std::make_unique<Swell>(seconds, peak);
}

stage::ActionPtr count_to(float seconds, int from, int to) {
  return std::make_unique<Count>(seconds, from, to);
}

stage::ActionPtr pop_in(float seconds, float scale) {
  return std::make_unique<PopIn>(seconds, scale);
}

stage::ActionPtr rise(float seconds, float points) {
  return std::make_unique<Rise>(seconds, points);
}

stage::ActionPtr shake(float seconds, float points) {
  return std::make_unique<Shake>(seconds, points);
}

void swell_once(stage::Node* node, float peak, float seconds) {
  if (node == nullptr || node->running_action_count() != 0) return;
  node->run_action(swell(seconds, peak));
}

}  // namespace game::motion
