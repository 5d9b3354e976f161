// A standalone image button: pressed while the finger is on it, fires on release inside it. Its
// listener swallows the touch; inside a scroll view the view still hears it and takes it over
// once it turns into a drag, which cancels the press.
#pragma once

#include <functional>
#include <string_view>

#include "stage/pressable_image.h"

namespace stage {

// A button made of two images.
class ImageButton : public PressableImage {
 public:
  // Called with the button on a release inside it.
  using Callback = std::function<void(Node* sender)>;
  // Shows `normal_image` (`pressed_image` while pressed) and calls `on_click` on a release inside.
  ImageButton(std::string_view normal_image, std::string_view pressed_image, Callback on_click);
  // A disabled button ignores touches (they reach what lies behind it).
  void set_enabled(bool enabled) { enabled_ = enabled; }
  // True unless disabled.
  bool enabled() const { return enabled_; }

 private:
  bool hit(Vec2 world_point) const;
  Callback on_click_;
  bool enabled_ = true;
};

}  // namespace stage
