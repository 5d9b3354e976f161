// The null renderer: reads image sizes from PNG headers, estimates text sizes, draws nothing and
// counts what it was asked to draw.
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "stage_null/null_backend.h"

namespace stage::null_backend {
namespace {

std::uint32_t read_big_endian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// Counts code points, so that "é" measures as one character.
std::size_t utf8_length(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0u) != 0x80u ? 1 : 0;
  return n;
}

}  // namespace

TexturePtr NullRenderer::load_image(const std::string& path, float content_scale) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  // Signature (8 bytes), then the IHDR chunk: length (4), type (4), width (4), height (4).
  std::array<unsigned char, 24> header{};
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return nullptr;
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                              '\r', '\n', 0x1A, '\n'};
  for (std::size_t i = 0; i < kSignature.size(); ++i) {
    if (header[i] != kSignature[i]) return nullptr;
  }
  if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') {
    return nullptr;
  }
  const std::uint32_t width = read_big_endian(&header[16]);
  const std::uint32_t height = read_big_endian(&header[20]);
  if (width == 0 || height == 0 || width > (1u << 24) || height > (1u << 24)) return nullptr;
  return std::make_shared<Texture>(static_cast<int>(width), static_cast<int>(height),
                                   content_scale > 0.0f ? content_scale : 1.0f);
}

TexturePtr NullRenderer::render_text(const std::string& font_path, float point_size,
                                     std::string_view text, float content_scale) {
  (void)font_path;  // every font measures alike here
  const float scale = content_scale > 0.0f ? content_scale : 1.0f;
  const float width = 0.55f * point_size * static_cast<float>(utf8_length(text)) * scale;
  const float height = 1.25f * point_size * scale;
  return std::make_shared<Texture>(static_cast<int>(std::lround(width)),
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
