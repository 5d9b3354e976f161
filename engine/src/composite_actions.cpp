// Sequences and endless repeats. Time left over when one step ends flows into the next step (and
// from the end of a loop into the next loop), so long-running repeats never drift.
#include <limits>
#include <utility>

#include "action_context.h"
#include "stage/action.h"
#include "stage/node.h"

namespace stage {
namespace {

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

 private:
  ActionPtr inline_[kInline];
  std::vector<ActionPtr> more_;
  std::size_t count_ = 0;
};

class Sequence final : public Action {
 public:
  explicit Sequence(std::vector<ActionPtr> steps) {
    for (ActionPtr& step : steps) steps_.add(std::move(step));
  }
  Sequence(ActionPtr* steps, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) steps_.add(std::move(steps[i]));
  }

  void start(Node& target) override {
    target_ = &target;
    index_ = 0;
    done_ = steps_.empty();
    if (!done_) steps_[0].start(target);
  }

  float step(float dt) override {
    if (done_) return dt;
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

  bool done() const override { return done_; }

  float duration() const override {
    float total = 0.0f;
    for (std::size_t i = 0; i < steps_.size(); ++i) total += steps_[i].duration();
    return total;
  }

 private:
  Steps steps_;
  std::size_t index_ = 0;
  Node* target_ = nullptr;
  bool done_ = false;
};

class RepeatForever final : public Action {
 public:
  explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}

  void start(Node& target) override {
    target_ = &target;
    if (inner_) inner_->start(target);
  }

  float step(float dt) override {
    if (!inner_) return 0.0f;
    float remaining = dt;
    // A loop shorter than a frame runs as often as it fits; the cap only guards against an
    // inner action of (almost) no length spinning forever.
    for (int loops = 0; loops < kMaxLoopsPerStep; ++loops) {
      const float left = inner_->step(remaining);
      if (detail::current_action_stopped() || !inner_->done()) return 0.0f;
      inner_->start(*target_);
      if (inner_->duration() <= 0.0f || left <= 0.0f) return 0.0f;
      remaining = left;
    }
    return 0.0f;
  }

  bool done() const override { return false; }
  float duration() const override { return std::numeric_limits<float>::infinity(); }

 private:
  static constexpr int kMaxLoopsPerStep = 10000;
  ActionPtr inner_;
  Node* target_ = nullptr;
};

}  // namespace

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
