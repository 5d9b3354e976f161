// Text in the WebGL renderer: a line is laid out from the glyph atlas and drawn as one quad per
// glyph, tinted like any texture; a line the atlas cannot hold is drawn by the canvas whole.
#include <algorithm>

#include "stage_web/text_rasteriser.h"
#include "stage_web/webgl_renderer.h"

namespace stage::web {

TexturePtr WebGLRenderer::render_text(const std::string& font_path, float point_size,
                                      std::string_view text, float content_scale) {
  const float pixel_size = std::max(point_size * content_scale, 1.0f);
  if (context_ != 0 && !text.empty()) {
    auto line = glyphs_.lay_out(font_path, pixel_size, text, content_scale);
    bound_ = 0;  // drawing glyphs into a page binds it
    if (line) return line;
  }
  ++whole_lines_;
  RasterisedText raster = rasterise_text(font_path, pixel_size, text);
  return upload(raster.rgba.data(), raster.width, raster.height, content_scale);
}

void WebGLRenderer::draw_text(const WebText& line, const Quad* quads, std::size_t count) {
  const auto width = static_cast<float>(std::max(line.pixel_width(), 1));
  const auto height = static_cast<float>(std::max(line.pixel_height(), 1));
  constexpr auto kPage = static_cast<float>(WebGlyphAtlas::kPageSize);
  for (std::size_t q = 0; q < count; ++q) {
    const Quad& over = quads[q];
    // The quad maps the line's texture coordinates onto the frame linearly: u along its top
    // edge, v down its left edge.
    const float du = over.uv[1].x - over.uv[0].x, dv = over.uv[3].y - over.uv[0].y;
    if (du == 0.0f || dv == 0.0f) continue;
    const Vec2 per_u = (over.corners[1] - over.corners[0]) * (1.0f / du);
    const Vec2 per_v = (over.corners[3] - over.corners[0]) * (1.0f / dv);
    const auto point = [&](float u, float v) {
      return over.corners[0] + per_u * (u - over.uv[0].x) + per_v * (v - over.uv[0].y);
    };
    for (const WebText::Placed& placed : line) {
      const WebGlyph& glyph = *placed.glyph;
      if (glyph.page < 0) continue;  // a space
      const float left = static_cast<float>(placed.x) / width;
      const float right = static_cast<float>(placed.x + glyph.width) / width;
      const float bottom = static_cast<float>(glyph.height) / height;
      const float s0 = static_cast<float>(glyph.x) / kPage;
      const float s1 = static_cast<float>(glyph.x + glyph.width) / kPage;
      const float t0 = static_cast<float>(glyph.y) / kPage;
      const float t1 = static_cast<float>(glyph.y + glyph.height) / kPage;
      Quad cell;
      cell.corners[0] = point(left, 0.0f);
      cell.corners[1] = point(right, 0.0f);
      cell.corners[2] = point(right, bottom);
      cell.corners[3] = point(left, bottom);
      cell.uv[0] = {s0, t0};
      cell.uv[1] = {s1, t0};
      cell.uv[2] = {s1, t1};
      cell.uv[3] = {s0, t1};
      cell.color = over.color;
      gather(glyphs_.page(glyph.page), true, cell);
    }
  }
}

}  // namespace stage::web
