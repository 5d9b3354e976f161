// A horizontal scroll view. Its listener intercepts, so it hears touches the buttons inside it
// claimed; once the finger has travelled past kDragStartDistance it takes the touch over (the
// buttons hear a cancel) and starts moving. Releasing mid-flick keeps the speed and glides it
// out.
#include "stage/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "stage/director.h"
#include "stage/touch.h"

namespace stage {
namespace {

constexpr const char* kGlideKey = "stage.scroll_view.glide";
constexpr float kFrictionPerSecond = 4.0f;  // speed falls to e^-4 (about 2 %) in a second
constexpr float kStopSpeed = 10.0f;         // points per second under which a glide ends
constexpr double kFlickWindow = 0.1;        // a release this soon after a move still flicks
constexpr double kMinMoveInterval = 1.0 / 60.0;

}  // namespace

ScrollView::ScrollView(Size view_size) {
  set_anchor({0.0f, 0.0f});
  set_content_size(view_size);
  container_ = make_child<Node>(0);
  container_->set_anchor({0.0f, 0.0f});
  container_->set_position(0.0f, 0.0f);
  container_->set_content_size(view_size);

  TouchListener listener;
  listener.swallow = false;
  listener.intercepts = true;
  listener.began = [this](const Touch& t) {
    if (!inside_view(t.location)) return false;
    unschedule(kGlideKey);
    dragging_ = true;
    moved_beyond_slop_ = false;
    velocity_ = 0.0f;
    drag_start_offset_ = offset();
    last_move_time_ = director().time();
    return true;
  };
  listener.moved = [this](const Touch& t) {
    if (!dragging_) return;
    if (!moved_beyond_slop_) {
      const Vec2 d = t.location - t.start_location;
      if (std::hypot(d.x, d.y) <= kDragStartDistance) return;
      moved_beyond_slop_ = true;
      director().touch().take_over(this, t.finger);
    }
    const float now_x = to_node_space(t.location).x;
    const float start_x = to_node_space(t.start_location).x;
    const float previous_x = to_node_space(t.previous_location).x;
    set_offset(drag_start_offset_ + (now_x - start_x));
    const double now = director().time();
    const double dt = std::max(now - last_move_time_, kMinMoveInterval);
    velocity_ = static_cast<float>((now_x - previous_x) / dt);
    if (!std::isfinite(velocity_)) velocity_ = 0.0f;  // a glide must come to an end
    last_move_time_ = now;
  };
  listener.ended = [this](const Touch&) {
    dragging_ = false;
    const bool flick = moved_beyond_slop_ && director().time() - last_move_time_ <= kFlickWindow &&
                       std::fabs(velocity_) > kStopSpeed;
    if (!flick) {
      velocity_ = 0.0f;
      return;
    }
    schedule(kGlideKey, 0.0f, [this](float dt) { glide(dt); });
  };
  listener.cancelled = [this](const Touch&) {
    dragging_ = false;
    velocity_ = 0.0f;
  };
  add_touch_listener(std::move(listener));
}

void ScrollView::set_inner_size(Size size) {
  container_->set_content_size(size);
  set_offset(offset());
}

Size ScrollView::inner_size() const {
  return container_->content_size();
}

float ScrollView::offset() const {
  return container_->position().x;
}

void ScrollView::set_offset(float x) {
  if (std::isnan(x)) return;  // ignored; an infinite one clamps to an end
  container_->set_position(std::clamp(x, min_offset(), 0.0f), container_->position().y);
}

float ScrollView::min_offset() const {
  return std::min(0.0f, content_size().width - inner_size().width);
}

void ScrollView::glide(float dt) {
  set_offset(offset() + velocity_ * dt);
  velocity_ *= std::exp(-kFrictionPerSecond * dt);
  // No bounce: reaching an end in the direction of travel ends the glide there.
  const bool at_end =
      (velocity_ > 0.0f && offset() >= 0.0f) || (velocity_ < 0.0f && offset() <= min_offset());
  if (std::fabs(velocity_) < kStopSpeed || at_end) {
    velocity_ = 0.0f;
    unschedule(kGlideKey);
  }
}

bool ScrollView::inside_view(Vec2 world_point) const {
  const Node* p = parent();
  return p != nullptr && bounding_box().contains(p->to_node_space(world_point));
}

}  // namespace stage
