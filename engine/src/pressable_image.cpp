// Two images, one shown at a time.
#include "stage/pressable_image.h"

#include "stage/render_queue.h"

namespace stage {

PressableImage::PressableImage(std::string_view normal_image, std::string_view pressed_image)
    : normal_(normal_image), pressed_sprite_(pressed_image) {
  // The node's size follows the normal image alone, so pressing does not change it.
  set_content_size(normal_.content_size());
}

void PressableImage::set_normal_image(std::string_view image) {
  normal_.set_image(image);
  set_content_size(normal_.content_size());
}

void PressableImage::set_pressed_image(std::string_view image) {
  pressed_sprite_.set_image(image);
}

void PressableImage::set_images(std::string_view normal_image, std::string_view pressed_image) {
  set_pressed_image(pressed_image);
  set_normal_image(normal_image);
}

// The sprites supply only texture and size; tint, opacity and flip are this node's own. Without a
// pressed texture the normal image stays up while pressed.
void PressableImage::draw(RenderQueue& queue, const Affine& world, std::uint8_t opacity) const {
  const Sprite& shown =
      (pressed_ && pressed_sprite_.texture() != nullptr) ? pressed_sprite_ : normal_;
  const Texture* texture = shown.texture();
  if (texture == nullptr || opacity == 0) return;
  const Color3 c = color();
  // The quad takes the shown image's size from the same origin: with a 100 x 40 normal and a 90 x
  // 36 pressed image, the pressed one covers 90 x 36.
  queue.add(*texture, world, shown.content_size(), Color4{c.r, c.g, c.b, opacity}, flip_x());
}

}  // namespace stage
