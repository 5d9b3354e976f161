#include "gl_texture.h"

#include <GLES2/gl2.h>

namespace stage::web {

GLTexture::GLTexture(unsigned id, int width, int height, float scale,
                     std::weak_ptr<ContextToken> context)
    : Texture(width, height, scale), id_(id), context_(std::move(context)) {
  if (auto live = context_.lock()) live->resident_bytes += bytes();
}

GLTexture::GLTexture(unsigned page_id, int width, int height, float scale, Rect in_page)
    : Texture(width, height, scale), id_(page_id), owns_id_(false), in_page_(in_page) {}

GLTexture::GLTexture(std::string path, const BrowserImage& image, float scale,
                     std::weak_ptr<ContextToken> context)
    : Texture(image.width, image.height, scale),
      id_(0),
      path_(std::move(path)),
      context_(std::move(context)) {
  set_shape(image.opaque, image.visible);
}

GLTexture::~GLTexture() {
  if (!owns_id_) return;
  give_back();
  // A copy decoded for it and not yet uploaded is of no use any more.
  if (!path_.empty()) forget_decoded_image(path_);
}

void GLTexture::set_shape(bool opaque, Rect visible_uv) {
  opaque_ = opaque;
  visible_ = visible_uv;
  trimmed_ = visible_uv.x > 0 || visible_uv.y > 0 || visible_uv.width < 1 || visible_uv.height < 1;
}

std::size_t GLTexture::bytes() const {
  return static_cast<std::size_t>(pixel_width()) * static_cast<std::size_t>(pixel_height()) * 4;
}

void GLTexture::adopt(unsigned id) const {
  id_ = id;
  if (auto live = context_.lock()) live->resident_bytes += bytes();
}

void GLTexture::give_back() const {
  if (id_ == 0 || !owns_id_) return;
  if (auto live = context_.lock()) {
    live->draw_gathered();
    glDeleteTextures(1, &id_);
    live->resident_bytes -= bytes();
  }
  id_ = 0;
}

}  // namespace stage::web
