// Sequences and endless repeats. Time left over when one step ends flows into the next step (and
// from the end of a loop into the next loop), so long-running repeats never drift.
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "action_context.h"
#include "interval_action.h"
#include "stage/action.h"
#include "stage/node.h"

namespace stage {
namespace {

using detail::IntervalAction;

// The steps of a sequence: up to kInline of them inside the action, more in a list.
class Steps {
 public:
  static constexpr std::size_t kInline = 4;
  void add(ActionPtr step) {
    if (!step) return;
    if (count_ < kInline) {
      inline_[count_] = std::move(step);
    } else {
      more_.push_back(std::move(step));
    }
    ++count_;
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  Action& operator[](std::size_t i) const {
    return i < kInline ? *inline_[i] : *more_[i - kInline];
  }
  // True when every step is a timed action.
  bool all_timed() const {
    for (std::size_t i = 0; i < count_; ++i) {
      if (dynamic_cast<const IntervalAction*>(&(*this)[i]) == nullptr) return false;
    }
    return true;
  }

 private:
  ActionPtr inline_[kInline];
  std::vector<ActionPtr> more_;
  std::size_t count_ = 0;
};

// Timed steps run no callbacks (they only set their target's properties), so a sequence made of
// them alone takes a shorter path through each pass: no check for an action stopped meanwhile,
// and direct calls instead of virtual ones. The arithmetic is the same on both paths.
class Sequence final : public Action {
 public:
  explicit Sequence(std::vector<ActionPtr> steps) {
    for (ActionPtr& step : steps) steps_.add(std::move(step));
    all_timed_ = steps_.all_timed();
  }
  Sequence(ActionPtr* steps, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) steps_.add(std::move(steps[i]));
    all_timed_ = steps_.all_timed();
  }

  void start(Node& target) override {
    target_ = &target;
    index_ = 0;
    done_ = steps_.empty();
    if (!done_) steps_[0].start(target);
  }

  float step(float dt) override {
    if (done_) return dt;
    return all_timed_ ? step_timed(dt) : step_any(dt);
  }

  bool done() const override { return done_; }

  float duration() const override {
    float total = 0.0f;
    for (std::size_t i = 0; i < steps_.size(); ++i) total += steps_[i].duration();
    return total;
  }

  bool all_timed() const { return all_timed_; }

  // `step_timed` with `coast` in place of `step` (only for sequences of timed steps).
  float coast(float dt) { return done_ ? dt : advance_timed<&IntervalAction::coast>(dt); }
  // `coast` over `passes` passes, as IntervalAction::coast_passes.
  std::uint64_t coast_passes(float first, float dt, std::uint64_t passes, float& left) {
    if (done_ || passes == 0) {
      left = first;
      return done_ && passes > 0 ? 1 : 0;
    }
    std::uint64_t pass = 1;  // the pass the current step goes on in
    float value = first;
    for (;;) {
      IntervalAction& current = timed(index_);
      const std::uint64_t ended = current.coast_passes(value, dt, passes - pass + 1, left);
      if (ended == 0) return 0;
      pass += ended - 1;
      if (++index_ == steps_.size()) {
        done_ = true;
        return pass;
      }
      timed(index_).start(*target_);
      value = left;  // the rest of the same pass
    }
  }
  // Steps before the current one have ended, so only the current one can have an update left.
  void refresh() {
    if (!done_) timed(index_).refresh();
  }
  // The properties the steps set, or nullopt when one of them may not wait (a frame animation).
  std::optional<unsigned> properties_when_waiting() const {
    if (!all_timed_) return std::nullopt;
    unsigned all = 0;
    for (std::size_t i = 0; i < steps_.size(); ++i) {
      const unsigned p = timed(i).property();
      if (p == detail::kSetsImage) return std::nullopt;
      all |= p;
    }
    return all;
  }

 private:
  IntervalAction& timed(std::size_t i) const { return static_cast<IntervalAction&>(steps_[i]); }

  float step_timed(float dt) { return advance_timed<&IntervalAction::step>(dt); }

  // Advances the current timed step by `dt` with `advance` (step or coast), starting the next
  // steps with the time left over; returns what is left once the last step ends.
  template <float (IntervalAction::*advance)(float)>
  float advance_timed(float dt) {
    float remaining = dt;
    for (;;) {
      IntervalAction& current = timed(index_);
      const float left = (current.*advance)(remaining);
      if (!current.done()) return 0.0f;
      if (++index_ == steps_.size()) {
        done_ = true;
        return left;
      }
      timed(index_).start(*target_);
      remaining = left;
    }
  }

  float step_any(float dt) {
    float remaining = dt;
    for (;;) {
      Action& current = steps_[index_];
      const float left = current.step(remaining);
      // A callback in the step may have stopped this very action: run nothing further.
      if (detail::current_action_stopped() || !current.done()) return 0.0f;
      if (++index_ == steps_.size()) {
        done_ = true;
        return left;
      }
      steps_[index_].start(*target_);
      remaining = left;
    }
  }

  Steps steps_;
  std::size_t index_ = 0;
  Node* target_ = nullptr;
  bool done_ = false;
  bool all_timed_ = true;
};

// An inner action that is timed (alone or as a sequence of timed steps) is stepped through a
// direct call on the same arithmetic; anything else goes the general way, watching for a callback
// that stops the repeat.
class RepeatForever final : public Action {
 public:
  explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {
    if (!inner_) return;
    // Durations are fixed when an action is made.
    inner_duration_ = inner_->duration();
    timed_ = dynamic_cast<IntervalAction*>(inner_.get());
    sequence_ = dynamic_cast<Sequence*>(inner_.get());
    if (sequence_ != nullptr && !sequence_->all_timed()) sequence_ = nullptr;
  }

  void start(Node& target) override {
    target_ = &target;
    if (inner_) inner_->start(target);
  }

  float step(float dt) override {
    if (sequence_ != nullptr) return repeat_timed(*sequence_, dt);
    if (timed_ != nullptr) return repeat_timed(*timed_, dt);
    if (!inner_) return 0.0f;
    float remaining = dt;
    // A loop shorter than a frame runs as often as it fits; the cap only guards against an
    // inner action of (almost) no length spinning forever.
    for (int loops = 0; loops < kMaxLoopsPerStep; ++loops) {
      const float left = inner_->step(remaining);
      if (detail::current_action_stopped() || !inner_->done()) return 0.0f;
      inner_->start(*target_);
      if (inner_duration_ <= 0.0f || left <= 0.0f) return 0.0f;
      remaining = left;
    }
    return 0.0f;
  }

  bool done() const override { return false; }
  float duration() const override { return std::numeric_limits<float>::infinity(); }

  // The properties the repeat sets, or nullopt when it may not wait: it runs callbacks or frame
  // animations.
  std::optional<unsigned> properties_when_waiting() const {
    if (sequence_ != nullptr) return sequence_->properties_when_waiting();
    if (timed_ != nullptr && timed_->property() != detail::kSetsImage) return timed_->property();
    return std::nullopt;
  }
  // `step` with `coast` in place of `step`, for a repeat that may wait.
  float coast(float dt) {
    if (sequence_ != nullptr) return repeat_coasting(*sequence_, dt);
    return repeat_coasting(*timed_, dt);
  }
  void refresh() {
    if (sequence_ != nullptr) {
      sequence_->refresh();
    } else {
      timed_->refresh();
    }
  }
  // `coast(dt)` `passes` times over, loop after loop.
  void coast_passes(float dt, std::uint64_t passes) {
    if (sequence_ != nullptr) {
      repeat_coasting_passes(*sequence_, dt, passes);
    } else {
      repeat_coasting_passes(*timed_, dt, passes);
    }
  }

 private:
  template <class Inner>
  void repeat_coasting_passes(Inner& inner, float dt, std::uint64_t passes) {
    for (std::uint64_t pass = 1; pass <= passes; ++pass) {
      float left = 0.0f;
      const std::uint64_t ended = inner.coast_passes(dt, dt, passes - pass + 1, left);
      if (ended == 0) return;
      pass += ended - 1;
      // The rest of the pass the loop ended in, as `repeat_coasting` goes on after a loop.
      inner.start(*target_);
      for (int loops = 1; loops < kMaxLoopsPerStep; ++loops) {
        if (inner_duration_ <= 0.0f || left <= 0.0f) break;
        const float more = inner.coast(left);
        if (!inner.done()) break;
        inner.start(*target_);
        left = more;
      }
    }
  }

  // The loop of `step` for an inner action that runs no callbacks, advanced by `advance`
  // (its `step`, or its `coast` for a repeat that may wait).
  template <class Inner, class Advance>
  float repeat_without_callbacks(Inner& inner, float dt, Advance advance) {
    float remaining = dt;
    for (int loops = 0; loops < kMaxLoopsPerStep; ++loops) {
      const float left = advance(inner, remaining);
      if (!inner.done()) return 0.0f;
      inner.start(*target_);
      if (inner_duration_ <= 0.0f || left <= 0.0f) return 0.0f;
      remaining = left;
    }
    return 0.0f;
  }
  template <class Inner>
  float repeat_coasting(Inner& inner, float dt) {
    return repeat_without_callbacks(inner, dt, [](Inner& i, float t) { return i.coast(t); });
  }
  template <class Inner>
  float repeat_timed(Inner& inner, float dt) {
    return repeat_without_callbacks(inner, dt, [](Inner& i, float t) { return i.step(t); });
  }

  static constexpr int kMaxLoopsPerStep = 10000;
  ActionPtr inner_;
  float inner_duration_ = 0.0f;
  IntervalAction* timed_ = nullptr;
  Sequence* sequence_ = nullptr;
  Node* target_ = nullptr;
};

}  // namespace

bool detail::runs_forever(const Action& action) {
  return dynamic_cast<const RepeatForever*>(&action) != nullptr;
}

std::optional<unsigned> detail::properties_when_waiting(const Action& action) {
  const auto* repeat = dynamic_cast<const RepeatForever*>(&action);
  if (repeat == nullptr) return std::nullopt;
  return repeat->properties_when_waiting();
}

void detail::coast(Action& action, float dt, std::uint64_t passes) {
  static_cast<RepeatForever&>(action).coast_passes(dt, passes);
}

void detail::refresh(Action& action) {
  static_cast<RepeatForever&>(action).refresh();
}

ActionPtr sequence(std::vector<ActionPtr> steps) {
  return std::make_unique<Sequence>(std::move(steps));
}

ActionPtr sequence(ActionPtr* steps, std::size_t count) {
  return std::make_unique<Sequence>(steps, count);
}

ActionPtr repeat_forever(ActionPtr inner) {
  return std::make_unique<RepeatForever>(std::move(inner));
}

}  // namespace stage
