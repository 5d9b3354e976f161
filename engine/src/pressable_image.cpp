// Two images, one shown at a time.
#include "stage/pressable_image.h"

#include "stage/director.h"
#include "stage/render_queue.h"

namespace stage {

PressableImage::PressableImage(std::string_view normal_image, std::string_view pressed_image)
    : normal_(normal_image), pressed_sprite_(pressed_image) {
  // The normal image alone sets the node's size; changing or showing the pressed image leaves it
  // as it is.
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

void PressableImage::set_pressed(bool pressed) {
  // Must be the same clock that draw reads: the spring back runs on the difference between the two
  // times.
  look_.set_pressed(pressed, director().time());
}

void PressableImage::draw(RenderQueue& queue, const Affine& world, std::uint8_t opacity) const {
  // Without a pressed texture the normal image stays, and the press shows only through the scale
  // and tint from look_.
  const Sprite& shown =
      (look_.pressed() && pressed_sprite_.texture() != nullptr) ? pressed_sprite_ : normal_;
  const Texture* texture = shown.texture();
  if (texture == nullptr || opacity == 0) return;
  const double now = director().time();
  // Taken from the sprite shown, not the node, so a pressed image of another size is squashed
  // about its own middle.
  const Size size = shown.content_size();
  const Color3 c = look_.tint(color(), now);
  queue.add(*texture, look_.squash(world, size, now), size, Color4{c.r, c.g, c.b, opacity},
            flip_x());
}

}  // namespace stage
