// Image shapes, quad trimming and PNG header sizes, shared by the backends.
#include "stage/image_shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

namespace stage {

// Scans the alpha bytes once to find whether each one is 255 and which box holds the pixels with
// non-zero alpha. A null buffer or a non-positive size returns the default shape.
ImageShape image_shape(const std::uint8_t* rgba, int width, int height, std::size_t pitch) {
  ImageShape shape;
  if (rgba == nullptr || width <= 0 || height <= 0) return shape;
  bool opaque = true;
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    // `pitch` counts bytes, so rows may carry padding; the `+ 3` lands on the alpha byte of the
    // row's first pixel.
    const std::uint8_t* alpha = rgba + static_cast<std::size_t>(y) * pitch + 3;
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x, alpha += 4) {
      if (*alpha != 255) opaque = false;
      if (*alpha != 0) {
        if (first < 0) first = x;
        last = x;
      }
    }
    if (first < 0) continue;
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  shape.opaque = opaque;
  // `right` is still -1 only when no pixel had any alpha; the empty rectangle then makes
  // `trim_quad` reject the quad.
  if (right < 0) {
    shape.visible_uv = {0.0f, 0.0f, 0.0f, 0.0f};  // nothing to draw
    return shape;
  }
  // Keeps a margin of one texel around the box, clamped to the image. `right` and `bottom` are
  // inclusive, hence + 2 for an exclusive edge: with width 10 and visible columns 3 to 5, x0 is 2
  // and x1 is 7, giving u 0.2 and width 0.5.
  const int x0 = std::max(0, left - 1), y0 = std::max(0, top - 1);
  const int x1 = std::min(width, right + 2), y1 = std::min(height, bottom + 2);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  shape.visible_uv = {static_cast<float>(x0) / w, static_cast<float>(y0) / h,
                      static_cast<float>(x1 - x0) / w, static_cast<float>(y1 - y0) / h};
  return shape;
}

// Shrinks the quad in place to the part whose texture coordinates fall inside `visible`. Returns
// false, with the quad untouched, when nothing of it remains to draw.
bool trim_quad(Quad& quad, const Rect& visible) {
  const Vec2 u_step = quad.uv[1] - quad.uv[0];  // along the top edge
  const Vec2 v_step = quad.uv[3] - quad.uv[0];  // down the left edge
  constexpr float kTiny = 1e-6f;
  if (std::fabs(u_step.y) > kTiny || std::fabs(v_step.x) > kTiny || std::fabs(u_step.x) < kTiny ||
      std::fabs(v_step.y) < kTiny) {
    return true;  // not an axis-aligned texture rectangle: drawn whole
  }
  // The quad's parameter range (0..1 along each edge) that covers the visible texels.
  auto range = [](float start, float step, float lo, float hi, float& from, float& to) {
    // Sorting the two ends handles flipped quads, whose step is negative: start 1, step -1 and a
    // window of 0.2 to 0.7 give a = 0.8 and b = 0.3, so the range is 0.3 to 0.8.
    const float a = (lo - start) / step, b = (hi - start) / step;
    from = std::max(0.0f, std::min(a, b));
    to = std::min(1.0f, std::max(a, b));
    return from < to;
  };
  float s0, s1, t0, t1;
  if (!range(quad.uv[0].x, u_step.x, visible.x, visible.x + visible.width, s0, s1) ||
      !range(quad.uv[0].y, v_step.y, visible.y, visible.y + visible.height, t0, t1)) {
    return false;
  }
  // These are copies because the loop below overwrites the corners and coordinates they come from.
  const Vec2 origin = quad.corners[0];
  const Vec2 across = quad.corners[1] - quad.corners[0];
  const Vec2 down = quad.corners[3] - quad.corners[0];
  const Vec2 uv0 = quad.uv[0];
  const float s[4] = {s0, s1, s1, s0};
  const float t[4] = {t0, t0, t1, t1};
  for (int i = 0; i < 4; ++i) {
    // Position and texture coordinate move by the same fractions, so the picture stays in place:
    // on a quad 100 wide with u from 0 to 1, a range of 0.25 to 0.75 puts the edges at 25 and 75.
    quad.corners[i] = origin + across * s[i] + down * t[i];
    quad.uv[i] = uv0 + u_step * s[i] + v_step * t[i];
  }
  return true;
}

// Reads the size from the header without decoding the image; `width` and `height` are written only
// on success.
bool png_size(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Signature (8 bytes), then the IHDR chunk: length (4), type (4), width (4), height (4).
  std::array<unsigned char, 24> header{};
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                              '\r', '\n', 0x1A, '\n'};
  if (!std::equal(kSignature.begin(), kSignature.end(), header.begin())) return false;
  if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') {
    return false;
  }
  auto big_endian = [](const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
  };
  const std::uint32_t w = big_endian(&header[16]);
  const std::uint32_t h = big_endian(&header[20]);
  // The upper bound also keeps both casts to int in range.
  if (w == 0 || h == 0 || w > (1u << 24) || h > (1u << 24)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace stage

namespace stage {

// Looks only at the last 12 bytes, so a file cut short fails, and so does one with extra bytes
// after its end chunk.
bool png_ends_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  // The IEND chunk: length 0, type "IEND", CRC ae 42 60 82.
  static constexpr std::array<unsigned char, 12> kEnd = {0,   0,   0,    0,    'I',  'E',
                                                         'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  const std::streamoff size = in.tellg();
  // The smallest size is 8 for the signature, 25 for the IHDR chunk and 12 for IEND, 45 in all; a
  // failed `tellg` gives -1 and is turned away here too.
  if (size < static_cast<std::streamoff>(8 + 25 + kEnd.size())) return false;
  std::array<unsigned char, 12> tail{};
  in.seekg(size - static_cast<std::streamoff>(kEnd.size()));
  if (!in.read(reinterpret_cast<char*>(tail.data()), tail.size())) return false;
  return tail == kEnd;
}

}  // namespace stage
