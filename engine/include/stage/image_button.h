// A standalone image button: fires on release inside it. Inside a ScrollView, a drag of more
// than kDragCancelDistance points cancels the press and the view scrolls instead.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "stage/sprite.h"

namespace stage {

class ImageButton : public Node {
 public:
  static constexpr float kDragCancelDistance = 10.0f;
  using Callback = std::function<void(Node* sender)>;
  ImageButton(std::string_view normal_image, std::string_view pressed_image, Callback on_click);
  void set_images(std::string_view normal_image, std::string_view pressed_image);
  const std::string& normal_image() const;
  bool pressed() const { return pressed_; }
  void set_enabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }

  void draw(RenderQueue& queue, const Affine& world, std::uint8_t opacity) const override;

  // The ScrollView this button sits in (at any depth), or nullptr.
  class ScrollView* scroll_view_ancestor() const;

 private:
  bool hit(Vec2 world_point) const;
  Sprite normal_;
  Sprite pressed_sprite_;
  Callback on_click_;
  bool pressed_ = false;
  bool cancelled_ = false;
  bool enabled_ = true;
};

}  // namespace stage
