// Engine-internal: the base of every action with a fixed length. It keeps the clock and maps it
// to a progress value that `update` turns into a property change; easings wrap it and bend the
// progress (possibly outside [0, 1], which is how back easings overshoot).
#pragma once

#include <cstdint>

#include "stage/action.h"

namespace stage::detail {

// The node property a timed action sets, for the check that the actions waiting on one node
// never set the same property (see ActionManager::hold).
enum ActionProperty : unsigned {
  kSetsNothing = 0,
  kSetsPosition = 1u << 0,
  kSetsScale = 1u << 1,
  kSetsRotation = 1u << 2,
  kSetsOpacity = 1u << 3,
  kSetsImage = 1u << 4,
};

class IntervalAction : public Action {
 public:
  explicit IntervalAction(float seconds) : duration_(seconds > 0.0f ? seconds : 0.0f) {}

  void start(Node& target) final {
    target_ = &target;
    elapsed_ = 0.0;
    done_ = false;
    stale_ = false;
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

  // As `step`, for an action that waits while nobody looks at its node: a step that does not
  // end the action leaves the node as it is, and `refresh` applies the state later. The clock
  // and the end are the same as with `step`, so are the floats once refreshed, since every update
  // sets its property from the progress alone and the last one is all that shows.
  float coast(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ >= duration_) {
      update(1.0f);
      done_ = true;
      stale_ = false;
      return static_cast<float>(elapsed_ - duration_);
    }
    if (update_always_applies()) {
      stale_ = true;
    } else {
      update(static_cast<float>(elapsed_ / duration_));
    }
    return 0.0f;
  }
  // `coast` over `passes` passes: `first` in the first, `dt` in each later one, stopping at the
  // pass the action ends in. Returns that pass (from 1), or 0 when it has not ended; `left` is
  // then what `coast` returned in it.
  std::uint64_t coast_passes(float first, float dt, std::uint64_t passes, float& left) {
    float value = first;
    for (std::uint64_t pass = 1; pass <= passes; ++pass) {
      left = coast(value);
      if (done_) return pass;
      value = dt;
    }
    return 0;
  }
  // Applies the update the last `coast` left out, if any.
  void refresh() {
    if (!stale_) return;
    stale_ = false;
    update(static_cast<float>(elapsed_ / duration_));
  }

  bool done() const final { return done_; }
  float duration() const final { return duration_; }

  // Applies the state at `progress` (0 = start value, 1 = end value).
  virtual void update(float progress) = 0;
  // The property `update` sets (an ActionProperty).
  virtual unsigned property() const = 0;
  // False while an update might leave the property as it was (a move whose values are not all
  // finite: the node ignores positions that are not a number), so no update may be left out.
  bool update_always_applies() const { return always_applies_; }

 protected:
  // Reads the start values from the target.
  virtual void on_start(Node& target) = 0;
  Node* target() const { return target_; }
  // Set by `on_start` where it applies (a flag here, in room the layout leaves anyway, so that
  // no action grows into a larger block of the action pool).
  void set_update_always_applies(bool always) { always_applies_ = always; }

 private:
  Node* target_ = nullptr;
  double elapsed_ = 0.0;
  float duration_;
  bool done_ = false;
  bool stale_ = false;  // an update was left out by `coast`
  bool always_applies_ = true;
};

}  // namespace stage::detail
