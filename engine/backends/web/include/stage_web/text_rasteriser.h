// Draws one line of text with the page's canvas text drawing: white glyphs on transparent, in the
// web font registered for the font file (see web_fonts.h), or the browser's sans-serif when that
// file was never registered.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stage::web {

struct RasterisedText {
  int width = 0;   // pixels
  int height = 0;  // pixels: the font's ascent plus descent, so lines of one size line up
  std::vector<std::uint8_t> rgba;  // straight alpha, top row first
};

RasterisedText rasterise_text(const std::string& font_path, float pixel_size,
                              std::string_view text);

}  // namespace stage::web
