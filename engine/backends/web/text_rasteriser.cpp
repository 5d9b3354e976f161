#include "stage_web/text_rasteriser.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace stage::web {
namespace {

// Measures `text` and leaves a canvas sized for it in `Module.stageText`; returns
// width | height << 16 (both clamped to 1..4096 pixels).
// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(int, stage_web_text_layout, (const char* font_ptr, float pixel_size, const char* text_ptr), {
  const fonts = Module.stageFonts;
  const family = fonts ? fonts.families[UTF8ToString(font_ptr)] : undefined;
  const font = pixel_size + "px " + (family ? '"' + family + '", ' : "") + "sans-serif";
  const text = UTF8ToString(text_ptr);
  const state = Module.stageText || (Module.stageText = {canvas: document.createElement("canvas")});
  const ctx = state.ctx || (state.ctx = state.canvas.getContext("2d", {willReadFrequently: true}));
  ctx.font = font;
  const m = ctx.measureText(text);
  const {ascent, left, width, height} = Module.stageTextBox(m, pixel_size);
  state.canvas.width = width;  // resizing also resets the context's state
  state.canvas.height = height;
  ctx.font = font;
  ctx.fillStyle = "#ffffff";
  ctx.textBaseline = "alphabetic";
  ctx.clearRect(0, 0, width, height);
  ctx.fillText(text, left, ascent);
  return width | (height << 16);
});
// clang-format on

// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, stage_web_text_pixels, (unsigned char* out, int width, int height), {
  const ctx = Module.stageText.ctx;
  HEAPU8.set(ctx.getImageData(0, 0, width, height).data, out);
});
// clang-format on

}  // namespace

RasterisedText rasterise_text(const std::string& font_path, float pixel_size,
                              std::string_view text) {
  RasterisedText result;
  const std::string line(text);
  const int packed =
      stage_web_text_layout(font_path.c_str(), std::max(pixel_size, 1.0f), line.c_str());
  result.width = packed & 0xffff;
  result.height = (packed >> 16) & 0xffff;
  result.rgba.resize(static_cast<std::size_t>(result.width) * result.height * 4);
  stage_web_text_pixels(result.rgba.data(), result.width, result.height);
  return result;
}

}  // namespace stage::web
