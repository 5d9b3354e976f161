// The drawing interface every backend implements (null, SDL2, WebGL). The engine core turns
// the scene graph into textured quads in window pixels; a backend only uploads images, rasterises
// text and draws quads in order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stage/block_pool.h"
#include "stage/image_limits.h"
#include "stage/types.h"

namespace stage {

class Texture;

// A part of a larger texture (an atlas page) that stands for one image.
struct TextureRegion {
  const Texture* page = nullptr;
  Rect page_uv{};  // the region's box in the page (0..1, v down)
  Rect inner{};    // where that box sits in the image it stands for (0..1, v down)
};

// An image the renderer can draw, with its density.
class Texture {
 public:
  // An image of the given pixels at `content_scale` pixels per point.
  Texture(int pixel_width, int pixel_height, float content_scale)
      : pixel_width_(pixel_width), pixel_height_(pixel_height), content_scale_(content_scale) {}
  virtual ~Texture() = default;
  // The image's size in pixels.
  int pixel_width() const { return pixel_width_; }
  int pixel_height() const { return pixel_height_; }
  // 2 for an image drawn for high-density screens: it counts as half its pixel size in points.
  float content_scale() const { return content_scale_; }
  // The image's size in points: its pixels over its content scale.
  Size size_in_points() const {
    return {pixel_width_ / content_scale_, pixel_height_ / content_scale_};
  }
  // Non-null for an image kept in an atlas page: what to draw is part of another texture. Its
  // pixel size is still the image's own.
  virtual const TextureRegion* region() const { return nullptr; }
  // Whether every pixel of the image is opaque and its pixels are at hand to be drawn now: a
  // quad of it at full opacity hides what lies under it. False when not known.
  virtual bool opaque() const { return false; }

 private:
  int pixel_width_;
  int pixel_height_;
  float content_scale_;
};

// Textures are shared by the nodes that show them and the asset cache.
using TexturePtr = std::shared_ptr<Texture>;

// One textured quad in window pixels (y down). Corners: top-left, top-right, bottom-right,
// bottom-left of the texture's image; `uv` the matching texture coordinates (0..1, v down).
struct Quad {
  Vec2 corners[4];
  Vec2 uv[4];
  Color4 color;  // multiply tint and opacity, not premultiplied
};

// Draws batches of textured quads; each backend has its own.
class Renderer {
 public:
  virtual ~Renderer() = default;
  // Decodes an image file; nullptr when it cannot be read, or when its header declares more
  // pixels on a side than max_texture_side() (refused before anything is allocated).
  virtual TexturePtr load_image(const std::string& path, float content_scale) = 0;
  // The most pixels a texture may have on a side: the GPU's limit where it is known and smaller
  // than the engine's own (kMaxImageSide).
  virtual int max_texture_side() const { return kMaxImageSide; }
  // Rasterises one line of text as white glyphs on transparent; the label tints it. Falls back to
  // a bundled font when `font_path` cannot be opened. `point_size` is in points; the texture is
  // drawn at `content_scale` pixels per point.
  virtual TexturePtr render_text(const std::string& font_path, float point_size,
                                 std::string_view text, float content_scale) = 0;
  // A flat-colour texture, used for the placeholder of a missing image.
  virtual TexturePtr solid_texture(int pixel_width, int pixel_height, Color4 color) = 0;

  virtual void begin_frame(int pixel_width, int pixel_height) = 0;  // clears to black
  virtual void draw_quads(const Texture& texture, const Quad* quads, std::size_t count) = 0;
  // Covers the whole frame with `color` (the fade of a scene transition).
  virtual void fill(Color4 color) = 0;
  // Finishes the frame's drawing.
  virtual void end_frame() = 0;
  // Told of a quad of `texture` that lies wholly off the frame this frame instead of drawing it:
  // `near` when it is within half the frame's size of its edge. A backend may decode a near image
  // ahead of its first draw, and give back the pixels of a large image that stays far off (a
  // long scrolled landscape keeps only the pieces around the view); a later draw decodes it
  // again. Images that are not drawn at all (hidden nodes, other frames of an animation) are
  // never released this way.
  virtual void note_off_frame(const Texture& texture, bool near) {
    (void)texture;
    (void)near;
  }
  // Copies the last finished frame as RGBA rows, top row first. False when not supported.
  virtual bool read_pixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    (void)rgba;
    (void)width;
    (void)height;
    return false;
  }

 protected:
  // Recycled memory for the texture objects this renderer makes all the time (one per change of
  // a label's text); see RecyclingAllocator. Freed with the renderer, the blocks of textures
  // still held elsewhere when they go.
  BlockPool& texture_blocks() const { return texture_blocks_.pool(); }

 private:
  BlockPool::Owner texture_blocks_;
};

}  // namespace stage
