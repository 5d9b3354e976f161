// A standalone image button: claims a touch that begins on it and fires on a release inside it.
#include "stage/image_button.h"

#include "stage/director.h"
#include "stage/touch.h"

namespace stage {

ImageButton::ImageButton(std::string_view normal_image, std::string_view pressed_image,
                         Callback on_click)
    : PressableImage(normal_image, pressed_image), on_click_(std::move(on_click)) {
  TouchListener listener;
  listener.swallow = true;
  listener.began = [this](const Touch& t) {
    if (!enabled_ || !hit(t.location)) return false;
    set_pressed(true);
    return true;
  };
  listener.moved = [this](const Touch& t) { set_pressed(hit(t.location)); };
  listener.ended = [this](const Touch& t) {
    const bool fire = enabled_ && hit(t.location);
    set_pressed(false);
    if (fire && on_click_) on_click_(this);
  };
  // Another listener took the touch over (a scroll view started to scroll), or it was dropped.
  listener.cancelled = [this](const Touch&) { set_pressed(false); };
  add_touch_listener(std::move(listener));
}

bool ImageButton::hit(Vec2 world_point) const {
  const Node* p = parent();
  return p != nullptr && bounding_box().contains(p->to_node_space(world_point)) &&
         !TouchDispatcher::clipped_at(*this, world_point);
}

}  // namespace stage
