// Image sprites: a texture from the asset cache drawn as one quad over the content rect.
#include "stage/sprite.h"

#include "stage/director.h"
#include "stage/render_queue.h"

namespace stage {

Sprite::Sprite(std::string_view image_file) {
  set_image(image_file);
}

void Sprite::set_image(std::string_view image_file) {
  Director& d = director();
  if (image_file.empty()) {
    // An empty name makes an invisible container, not a missing image.
    image_.clear();
    texture_.reset();
    placeholder_ = false;
    set_content_size({});
    return;
  }
  if (RenderView* view = d.view()) {
    set_image(image_file, d.assets().image(view->renderer(), image_file));
    return;
  }
  // No view yet, so nothing can be decoded: keep the name and a placeholder-sized box.
  image_.assign(image_file);
  texture_.reset();
  placeholder_ = !d.assets().image_exists(image_file);
  set_content_size({Assets::kPlaceholderSize, Assets::kPlaceholderSize});
}

void Sprite::set_image(std::string_view image_file, TexturePtr texture) {
  image_.assign(image_file);  // reuses the string's capacity, so frame flips do not allocate
  texture_ = std::move(texture);
  placeholder_ = director().assets().is_placeholder(texture_.get());
  set_content_size(texture_ ? texture_->size_in_points() : Size{});
}

void Sprite::draw(RenderQueue& queue, const Affine& world, std::uint8_t opacity) const {
  if (!texture_ || opacity == 0) return;
  const Color3 c = color();
  queue.add(*texture_, world, content_size(), Color4{c.r, c.g, c.b, opacity}, flip_x());
}

}  // namespace stage
