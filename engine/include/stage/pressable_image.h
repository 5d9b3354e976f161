// A node that shows one of two images: its normal image, or its pressed image while it is
// pressed (still the normal one when the pressed image is missing), drawn with the pressed look
// of PressLook (squashed and darker while pressed, springing back after). The drawing every
// image widget shares; ImageButton and MenuItemImage add how a press starts and ends.
#pragma once

#include <string>
#include <string_view>

#include "stage/press_look.h"
#include "stage/sprite.h"

namespace stage {

// A node that shows its normal or its pressed image.
class PressableImage : public Node {
 public:
  // The content size is the normal image's.
  PressableImage(std::string_view normal_image, std::string_view pressed_image);

  // Replaces the normal image (the content size follows it).
  void set_normal_image(std::string_view image);
  // Replaces the image shown while pressed.
  void set_pressed_image(std::string_view image);
  // Replaces both images.
  void set_images(std::string_view normal_image, std::string_view pressed_image);
  // The file names of the two images.
  const std::string& normal_image() const { return normal_.image(); }
  // The file name of the image shown while pressed.
  const std::string& pressed_image() const { return pressed_sprite_.image(); }
  // True while the pressed image is shown.
  bool pressed() const { return look_.pressed(); }

  void draw(RenderQueue& queue, const Affine& world, std::uint8_t opacity) const override;

 protected:
  // Shows the pressed image (true) or the normal one.
  void set_pressed(bool pressed);

 private:
  Sprite normal_;
  Sprite pressed_sprite_;
  PressLook look_;
};

}  // namespace stage
