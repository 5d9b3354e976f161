// A standalone image button. It fires on release inside itself. Inside a scroll view it lets the
// view hear the same touch, and a drag beyond a few points turns the press into a scroll.
#include "stage/image_button.h"

#include <cmath>

#include "stage/director.h"
#include "stage/render_queue.h"
#include "stage/scroll_view.h"
#include "stage/touch.h"

namespace stage {

ImageButton::ImageButton(std::string_view normal_image, std::string_view pressed_image,
                         Callback on_click)
    : normal_(normal_image), pressed_sprite_(pressed_image), on_click_(std::move(on_click)) {
  set_content_size(normal_.content_size());

  TouchListener listener;
  listener.swallow = true;
  listener.began = [this](const Touch& t) {
    if (!enabled_ || !hit(t.location)) return false;
    director().touch().set_swallow(this, scroll_view_ancestor() == nullptr);
    pressed_ = true;
    cancelled_ = false;
    return true;
  };
  listener.moved = [this](const Touch& t) {
    if (cancelled_) return;
    if (scroll_view_ancestor() != nullptr) {
      const Vec2 d = t.location - t.start_location;
      if (std::hypot(d.x, d.y) > kDragCancelDistance) {
        cancelled_ = true;
        pressed_ = false;
        return;
      }
    }
    pressed_ = hit(t.location);
  };
  listener.ended = [this](const Touch& t) {
    const bool fire = !cancelled_ && enabled_ && hit(t.location);
    pressed_ = false;
    cancelled_ = false;
    if (fire && on_click_) on_click_(this);
  };
  listener.cancelled = [this](const Touch&) {
    pressed_ = false;
    cancelled_ = false;
  };
  add_touch_listener(std::move(listener));
}

void ImageButton::set_images(std::string_view normal_image, std::string_view pressed_image) {
  normal_.set_image(normal_image);
  pressed_sprite_.set_image(pressed_image);
  set_content_size(normal_.content_size());
}

const std::string& ImageButton::normal_image() const {
  return normal_.image();
}

ScrollView* ImageButton::scroll_view_ancestor() const {
  for (Node* p = parent(); p != nullptr; p = p->parent()) {
    if (auto* view = dynamic_cast<ScrollView*>(p)) return view;
  }
  return nullptr;
}

bool ImageButton::hit(Vec2 world_point) const {
  const Node* p = parent();
  if (p == nullptr || !bounding_box().contains(p->to_node_space(world_point))) return false;
  // Scrolled out of its view's window, a button cannot be pressed.
  if (const ScrollView* view = scroll_view_ancestor()) {
    const Node* vp = view->parent();
    if (vp == nullptr || !view->bounding_box().contains(vp->to_node_space(world_point))) {
      return false;
    }
  }
  return true;
}

void ImageButton::draw(RenderQueue& queue, const Affine& world, std::uint8_t opacity) const {
  const Sprite& shown =
      (pressed_ && pressed_sprite_.texture() != nullptr) ? pressed_sprite_ : normal_;
  const Texture* texture = shown.texture();
  if (texture == nullptr || opacity == 0) return;
  const Color3 c = color();
  queue.add(*texture, world, shown.content_size(), Color4{c.r, c.g, c.b, opacity}, flip_x());
}

}  // namespace stage
