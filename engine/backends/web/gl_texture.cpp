/*
 * Keeps an image's GL name in step with the byte count shared through the context token. A name
 * taken at construction or by adopt adds its bytes, and give_back subtracts the same number. An
 * image on a shared page neither counts nor deletes anything.
 */
#include "gl_texture.h"

#include <GLES2/gl2.h>

namespace stage::web {

GLTexture::GLTexture(unsigned id, int width, int height, float scale,
                     std::weak_ptr<ContextToken> context)
    : Texture(width, height, scale), id_(id), context_(std::move(context)) {
  bytes_ = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (auto live = context_.lock()) live->resident_bytes += bytes_;
}

GLTexture::GLTexture(unsigned page_id, int width, int height, float scale, Rect in_page)
    : Texture(width, height, scale),
      id_(page_id),
      owns_id_(false),
      stored_(in_page),
      remapped_(true) {}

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

// Expects no texture to be held, since the old id and byte count are overwritten. With only the
// middle half of the width uploaded, `stored` has x -0.5 and width 2, so u 0.25 maps to 0.
void GLTexture::adopt(unsigned id, int width, int height, Rect stored) const {
  id_ = id;
  stored_ = stored;
  remapped_ = stored.x != 0 || stored.y != 0 || stored.width != 1 || stored.height != 1;
  bytes_ = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (auto live = context_.lock()) live->resident_bytes += bytes_;
}

void GLTexture::give_back() const {
  if (id_ == 0 || !owns_id_) return;
  if (auto live = context_.lock()) {
    live->draw_gathered();
    glDeleteTextures(1, &id_);
    live->resident_bytes -= bytes_;
  }
  // Zero makes a second call return early, so the bytes are subtracted once.
  id_ = 0;
}

}  // namespace stage::web
