// The basic timed actions: moves, scales, rotations, fades, delays, frame animations and calls.
#include <algorithm>
#include <cmath>
#include <utility>

#include "interval_action.h"
#include "stage/action.h"
#include "stage/director.h"
#include "stage/node.h"
#include "stage/sprite.h"

namespace stage {
namespace {

using detail::IntervalAction;

float lerp(float from, float to, float t) {
  return from + (to - from) * t;
}

// The target is absolute, while the starting point is read in `on_start`, so an action built early
// still moves from wherever the node is when it starts.
class MoveTo final : public IntervalAction {
 public:
  MoveTo(float seconds, Vec2 to) : IntervalAction(seconds), to_(to) {}
  void update(float t) override {
    target()->set_position(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
  }
  // `ActionManager::hold` compares these bits across a node's actions and refuses to hold them
  // when two set the same property.
  unsigned property() const override { return detail::kSetsPosition; }

 private:
  // The distances are checked as well as the ends because finite ends can overflow: from -3e38 to
  // 3e38 the distance is infinite, and infinity times a `t` of 0 is not a number.
  void on_start(Node& target) override {
    from_ = target.position();
    // With finite ends and distance, no progress gives a coordinate that is not a number.
    set_update_always_applies(std::isfinite(from_.x) && std::isfinite(from_.y) &&
                              std::isfinite(to_.x - from_.x) && std::isfinite(to_.y - from_.y));
  }
  Vec2 from_{};
  Vec2 to_;
};

class ScaleTo final : public IntervalAction {
 public:
  ScaleTo(float seconds, float sx, float sy) : IntervalAction(seconds), to_x_(sx), to_y_(sy) {}
  void update(float t) override {
    target()->set_scale(lerp(from_x_, to_x_, t), lerp(from_y_, to_y_, t));
  }
  unsigned property() const override { return detail::kSetsScale; }

 private:
  void on_start(Node& target) override {
    from_x_ = target.scale_x();
    from_y_ = target.scale_y();
  }
  float from_x_ = 1.0f, from_y_ = 1.0f;
  float to_x_, to_y_;
};

// Turns from the current angle straight to the target angle (no wrapping to the short way), so
// small sways around 0 degrees behave exactly as written.
class RotateTo final : public IntervalAction {
 public:
  RotateTo(float seconds, float degrees) : IntervalAction(seconds), to_(degrees) {}
  void update(float t) override { target()->set_rotation(lerp(from_, to_, t)); }
  unsigned property() const override { return detail::kSetsRotation; }

 private:
  void on_start(Node& target) override { from_ = target.rotation(); }
  float from_ = 0.0f;
  float to_;
};

// Turns relative to the angle at the start. Each update computes from `from_` rather than adding
// to the last angle, so rounding does not build up: from 30 by 90, a `t` of 0.5 gives 75. Starting
// it again turns a further `by_`.
class RotateBy final : public IntervalAction {
 public:
  RotateBy(float seconds, float degrees) : IntervalAction(seconds), by_(degrees) {}
  void update(float t) override { target()->set_rotation(from_ + by_ * t); }
  unsigned property() const override { return detail::kSetsRotation; }

 private:
  void on_start(Node& target) override { from_ = target.rotation(); }
  float from_ = 0.0f;
  float by_;
};

class FadeTo final : public IntervalAction {
 public:
  FadeTo(float seconds, std::uint8_t to) : IntervalAction(seconds), to_(to) {}
  void update(float t) override {
    // Without the clamp an overshooting progress would wrap in the 8-bit cast: from 0 to 255 at
    // `t` 1.1 gives 280.5, which would round to 281 and show as 25.
    const float value = std::clamp(lerp(from_, static_cast<float>(to_), t), 0.0f, 255.0f);
    target()->set_opacity(static_cast<std::uint8_t>(std::lround(value)));
  }
  unsigned property() const override { return detail::kSetsOpacity; }

 private:
  void on_start(Node& target) override { from_ = target.opacity(); }
  float from_ = 255.0f;
  std::uint8_t to_;
};

class Delay final : public IntervalAction {
 public:
  using IntervalAction::IntervalAction;
  void update(float) override {}
  unsigned property() const override { return detail::kSetsNothing; }

 private:
  void on_start(Node&) override {}
};

class Animate final : public IntervalAction {
 public:
  // The base is initialised before `frames_` takes the list over, so `frames.size()` still counts
  // every frame. Four frames of 0.1 s with 3 loops last 1.2 s; a loop count below 1 plays once.
  Animate(std::vector<std::string> frames, float seconds_per_frame, int loops)
      : IntervalAction(seconds_per_frame * static_cast<float>(frames.size()) *
                       static_cast<float>(std::max(loops, 1))),
        frames_(std::move(frames)),
        loops_(std::max(loops, 1)) {}

  void update(float t) override {
    // On a node that is not a sprite the action just takes its time. The empty check also keeps
    // `total - 1` from wrapping and the modulo from dividing by zero.
    if (sprite_ == nullptr || frames_.empty()) return;
    const std::size_t total = frames_.size() * static_cast<std::size_t>(loops_);
    const float position = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(total);
    // With 4 frames and 2 loops, `t` 0.6 gives position 4.8, index 4 and so frame 0 of the second
    // loop. At `t` 1 the position is 8, one past the end, and the minimum holds it on the last
    // frame.
    const std::size_t index = std::min(total - 1, static_cast<std::size_t>(position));
    const std::size_t frame = index % frames_.size();
    if (frame == shown_) return;
    shown_ = frame;
    // `textures_` stays empty when there was no view at the start; the sprite then gets the name
    // alone.
    if (frame < textures_.size()) {
      sprite_->set_image(frames_[frame], textures_[frame]);
    } else {
      sprite_->set_image(frames_[frame]);
    }
  }
  unsigned property() const override { return detail::kSetsImage; }

 private:
  void on_start(Node& target) override {
    sprite_ = dynamic_cast<Sprite*>(&target);
    // No frame has this index, so the first update after each start sets the image even if the
    // same frame was shown last.
    shown_ = static_cast<std::size_t>(-1);
    // Frames are looked up once; every later loop and frame flip reuses them.
    if (textures_.empty()) {
      Director& d = target.director();
      if (RenderView* view = d.view()) {
        textures_.reserve(frames_.size());
        for (const std::string& name : frames_) {
          // One entry per name, in the same order, lets `update` use one index for both lists.
          textures_.push_back(d.assets().image(view->renderer(), name));
        }
      }
    }
  }
  std::vector<std::string> frames_;
  std::vector<TexturePtr> textures_;
  int loops_;
  Sprite* sprite_ = nullptr;
  std::size_t shown_ = static_cast<std::size_t>(-1);
};

class Call final : public Action {
 public:
  explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
  // Clearing the flag lets a restarted action call again.
  void start(Node&) override { done_ = false; }
  float step(float dt) override {
    if (done_) return dt;
    // Set before the call, so a callback that asks, for example through `ActionManager::count`,
    // already finds this action done.
    done_ = true;
    if (fn_) fn_();
    // A call takes no time, so the whole `dt` is handed back.
    return dt;
  }
  bool done() const override { return done_; }
  float duration() const override { return 0.0f; }

 private:
  std::function<void()> fn_;
  bool done_ = false;
};

}  // namespace

ActionPtr move_to(float seconds, Vec2 target) {
  return std::make_unique<MoveTo>(seconds, target);
}
ActionPtr scale_to(float seconds, float sx, float sy) {
  return std::make_unique<ScaleTo>(seconds, sx, sy);
}
ActionPtr scale_to(float seconds, float s) {
  return std::make_unique<ScaleTo>(seconds, s, s);
}
ActionPtr rotate_to(float seconds, float degrees) {
  return std::make_unique<RotateTo>(seconds, degrees);
}
ActionPtr rotate_by(float seconds, float degrees) {
  return std::make_unique<RotateBy>(seconds, degrees);
}
// Fades from the node's current opacity, not from 0: a node already at 255 shows no change.
ActionPtr fade_in(float seconds) {
  return std::make_unique<FadeTo>(seconds, 255);
}
ActionPtr fade_out(float seconds) {
  return std::make_unique<FadeTo>(seconds, 0);
}
ActionPtr delay(float seconds) {
  return std::make_unique<Delay>(seconds);
}
ActionPtr animate(std::vector<std::string> frames, float seconds_per_frame, int loops) {
  return std::make_unique<Animate>(std::move(frames), seconds_per_frame, loops);
}
ActionPtr call(std::function<void()> fn) {
  return std::make_unique<Call>(std::move(fn));
}

}  // namespace stage
