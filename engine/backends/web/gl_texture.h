// The WebGL renderer's textures. A texture may outlive the renderer (the asset cache holds it),
// so it reaches the renderer only through a context token it holds weakly: it deletes its GL
// name only while the context that made it still exists, and only after the draws gathered so
// far, which may still use it, have been issued.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "stage/renderer.h"
#include "stage_web/browser_images.h"

namespace stage::web {

// What the renderer and its textures share while the context lives.
struct ContextToken {
  std::function<void()> draw_gathered;
  std::size_t resident_bytes = 0;  // the pixels of every texture the context holds
};

class GLTexture final : public Texture, public std::enable_shared_from_this<GLTexture> {
 public:
  // A texture of its own made from pixels at hand (text, a flat colour): `id` holds them.
  GLTexture(unsigned id, int width, int height, float scale, std::weak_ptr<ContextToken> context);
  // An image kept at `in_page` (0..1, v down) of a shared page texture, which the renderer owns.
  GLTexture(unsigned page_id, int width, int height, float scale, Rect in_page);
  // A browser-decoded image with a texture of its own, made when it is first drawn or comes
  // near the frame, and given back while it stays far off (the packaged file at `path` is then
  // decoded again).
  GLTexture(std::string path, const BrowserImage& image, float scale,
            std::weak_ptr<ContextToken> context);
  ~GLTexture() override;
  GLTexture(const GLTexture&) = delete;
  GLTexture& operator=(const GLTexture&) = delete;

  unsigned id() const { return id_; }
  // Whether the pixels are on the GPU (always, except for a decoded image not yet uploaded or
  // given back).
  bool resident() const { return id_ != 0; }
  // Whether the texture holds more or less than the image (a shared page, or only the image's
  // visible box): texture coordinates then go through to_stored.
  bool remapped() const { return remapped_; }
  // Whether the texture can be given back and made again from its file.
  bool releasable() const { return owns_id_ && !path_.empty(); }
  const std::string& path() const { return path_; }
  // A texture coordinate of the image to one of the texture it is kept in.
  Vec2 to_stored(Vec2 uv) const {
    return {stored_.x + uv.x * stored_.width, stored_.y + uv.y * stored_.height};
  }

  // What the image's pixels allow: drawing without blending when every pixel is opaque, and
  // drawing only the part of it that is not fully transparent (in texture coordinates, v down).
  void set_shape(bool opaque, Rect visible_uv);
  bool opaque_pixels() const { return opaque_; }
  bool opaque() const override { return opaque_ && id_ != 0; }
  bool trimmed() const { return trimmed_; }
  const Rect& visible_uv() const { return visible_; }

  // Adopts `id` as the texture holding the pixels (an upload of a decoded image): a texture of
  // `width` × `height` pixels in which the whole image would lie at `stored` (0..1, v down).
  void adopt(unsigned id, int width, int height, Rect stored) const;
  // Deletes the GL texture, keeping what is known of the image.
  void give_back() const;

  // The renderer's bookkeeping of frames drawn and far off (see WebGLRenderer::note_off_frame).
  mutable long seen_frame = -1;
  mutable long far_frame = -2;
  mutable int far_frames = 0;

 private:
  mutable unsigned id_;
  bool owns_id_ = true;
  mutable Rect stored_{0, 0, 1, 1};
  mutable bool remapped_ = false;
  mutable std::size_t bytes_ = 0;  // of the texture it owns
  std::string path_;
  std::weak_ptr<ContextToken> context_;
  bool opaque_ = false;
  bool trimmed_ = false;
  Rect visible_{0, 0, 1, 1};
};

}  // namespace stage::web
