// Engine-internal: the base of every action with a fixed length. It keeps the clock and maps it
// to a progress value that `update` turns into a property change; easings wrap it and bend the
// progress (possibly outside [0, 1], which is how back easings overshoot).
#pragma once

#include "stage/action.h"

namespace stage::detail {

class IntervalAction : public Action {
 public:
  explicit IntervalAction(float seconds) : duration_(seconds > 0.0f ? seconds : 0.0f) {}

  void start(Node& target) final {
    target_ = &target;
    elapsed_ = 0.0;
    done_ = false;
    on_start(target);
  }

  float step(float dt) final {
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ >= duration_) {
      update(1.0f);
      done_ = true;
      return static_cast<float>(elapsed_ - duration_);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0.0f;
  }

  bool done() const final { return done_; }
  float duration() const final { return duration_; }

  // Applies the state at `progress` (0 = start value, 1 = end value).
  virtual void update(float progress) = 0;

 protected:
  // Reads the start values from the target.
  virtual void on_start(Node& target) = 0;
  Node* target() const { return target_; }

 private:
  Node* target_ = nullptr;
  double elapsed_ = 0.0;
  float duration_;
  bool done_ = false;
};

}  // namespace stage::detail
