// Sequences and endless repeats. Time left over when one step ends flows into the next step (and
// from the end of a loop into the next loop), so long-running repeats never drift.
#include <limits>
#include <utility>

#include "action_context.h"
#include "stage/action.h"
#include "stage/node.h"

namespace stage {
namespace {

class Sequence final : public Action {
 public:
  explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {
    std::erase(steps_, nullptr);
  }

  void start(Node& target) override {
    target_ = &target;
    index_ = 0;
    done_ = steps_.empty();
    if (!done_) steps_[0]->start(target);
  }

  float step(float dt) override {
    if (done_) return dt;
    float remaining = dt;
    for (;;) {
      Action& current = *steps_[index_];
      const float left = current.step(remaining);
      // A callback in the step may have stopped this very action: run nothing further.
      if (detail::current_action_stopped() || !current.done()) return 0.0f;
      if (++index_ == steps_.size()) {
        done_ = true;
        return left;
      }
      steps_[index_]->start(*target_);
      remaining = left;
    }
  }

  bool done() const override { return done_; }

  float duration() const override {
    float total = 0.0f;
    for (const auto& s : steps_) total += s->duration();
    return total;
  }

 private:
  std::vector<ActionPtr> steps_;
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

ActionPtr repeat_forever(ActionPtr inner) {
  return std::make_unique<RepeatForever>(std::move(inner));
}

}  // namespace stage
