// The null renderer: reads image sizes from PNG headers, estimates text sizes, draws nothing and
// counts what it was asked to draw.
#include <cmath>
#include <cstdint>

#include "stage/image_limits.h"
#include "stage/image_shape.h"
#include "stage/recycling_allocator.h"
#include "stage_null/null_backend.h"

namespace stage::null_backend {
namespace {

// Counts code points, so that "é" measures as one character.
std::size_t utf8_length(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0u) != 0x80u ? 1 : 0;
  return n;
}

}  // namespace

TexturePtr NullRenderer::load_image(const std::string& path, float content_scale) {
  int width = 0, height = 0;
  // Sized from the header alone; a size over the limit is refused as it is everywhere.
  if (!image_header_size(path, width, height)) return nullptr;
  if (!image_size_problem(width, height, max_texture_side()).empty()) return nullptr;
  return std::make_shared<Texture>(width, height, content_scale > 0.0f ? content_scale : 1.0f);
}

TexturePtr NullRenderer::render_text(const std::string& font_path, float point_size,
                                     std::string_view text, float content_scale) {
  (void)font_path;  // every font measures alike here
  const float scale = content_scale > 0.0f ? content_scale : 1.0f;
  const float width = 0.55f * point_size * static_cast<float>(utf8_length(text)) * scale;
  const float height = 1.25f * point_size * scale;
  // A label's texture changes with its text; recycled, so a steady frame allocates nothing.
  return std::allocate_shared<Texture>(RecyclingAllocator<Texture>(texture_blocks()),
                                       static_cast<int>(std::lround(width)),
                                       static_cast<int>(std::lround(height)), scale);
}

TexturePtr NullRenderer::solid_texture(int pixel_width, int pixel_height, Color4 color) {
  (void)color;
  return std::make_shared<Texture>(pixel_width, pixel_height, 1.0f);
}

void NullRenderer::begin_frame(int pixel_width, int pixel_height) {
  (void)pixel_width;
  (void)pixel_height;
  quads_ = 0;
  calls_ = 0;
}

void NullRenderer::draw_quads(const Texture& texture, const Quad* quads, std::size_t count) {
  (void)texture;
  (void)quads;
  quads_ += count;
  ++calls_;
}

void NullRenderer::fill(Color4 color) {
  (void)color;
}

void NullRenderer::end_frame() {
  quads_last_frame_ = quads_;
  calls_last_frame_ = calls_;
}

}  // namespace stage::null_backend
