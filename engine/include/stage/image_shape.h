// What an image's pixels let a renderer skip: blending, when every pixel is opaque, and the
// fully transparent margins around its visible pixels. Every backend draws the same way with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "stage/renderer.h"
#include "stage/types.h"

namespace stage {

// What a renderer learns about an image's pixels when it loads it.
struct ImageShape {
  // True when no pixel is transparent, so the image can be drawn without blending.
  bool opaque = false;
  // The part of the image worth drawing, in texture coordinates (0..1, v down): the box of the
  // pixels that are not fully transparent, grown by one pixel for the filtered edge. Empty when
  // no pixel shows.
  Rect visible_uv{0.0f, 0.0f, 1.0f, 1.0f};
  // True when a transparent margin can be skipped.
  bool trimmed() const {
    return visible_uv.x > 0.0f || visible_uv.y > 0.0f || visible_uv.width < 1.0f ||
           visible_uv.height < 1.0f;
  }
};

// Looks over straight-alpha RGBA rows (`pitch` bytes apart, top row first).
ImageShape image_shape(const std::uint8_t* rgba, int width, int height, std::size_t pitch);

// Cuts `quad` down to the part that shows `visible` of its texture. Quads map an axis-aligned
// rectangle of the texture onto a parallelogram, so the cut is exact; other quads are left
// whole. False when nothing of the quad remains.
bool trim_quad(Quad& quad, const Rect& visible);

// Width and height from a PNG file's header, without decoding it. False when the file cannot be
// read or is not a PNG.
bool png_size(const std::string& path, int& width, int& height);
// True when the file ends with a PNG's closing chunk: a file cut short (the usual damage) fails.
bool png_ends_whole(const std::string& path);

}  // namespace stage
