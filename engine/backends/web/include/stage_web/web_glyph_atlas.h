// Text from a glyph atlas in the browser: every glyph of every font and size is drawn once by the
// canvas into shared pages (textures of 512 pixels a side), and a line of text becomes a row of
// glyph quads from them, placed by the canvas's advances and pair kerning (measured once per
// glyph and per pair). A label whose text changes then draws, measures and allocates nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "stage/block_pool.h"
#include "stage/renderer.h"
#include "stage/shelf_packer.h"

namespace stage::web {

// One glyph as the canvas draws it alone: a cell one line high.
struct WebGlyph {
  int page = -1;                            // the page holding it; -1 when it has no pixels
  int x = 0, y = 0, width = 0, height = 0;  // the cell in that page
  int left = 0;          // the pen's distance from the cell's left edge (an overhang's room)
  int ink_right = 0;     // how far its ink reaches right of the pen, in whole pixels
  float advance = 0.0f;  // how far the pen moves past it, in pixels
};

// A line of text laid out in glyph cells: the texture a label shows, drawn glyph by glyph.
class WebText final : public Texture {
 public:
  // Longer lines are drawn whole.
  static constexpr std::size_t kMaxGlyphs = 64;
  struct Placed {
    int x;  // the cell's left edge in the line's pixels
    const WebGlyph* glyph;
  };
  WebText(int pixel_width, int pixel_height, float content_scale)
      : Texture(pixel_width, pixel_height, content_scale) {}
  const Placed* begin() const { return glyphs_.data(); }
  const Placed* end() const { return glyphs_.data() + count_; }

 private:
  friend class WebGlyphAtlas;
  std::array<Placed, kMaxGlyphs> glyphs_{};
  std::size_t count_ = 0;
};

class WebGlyphAtlas {
 public:
  WebGlyphAtlas() = default;
  // The pages go with the WebGL context, which outlives no renderer.
  ~WebGlyphAtlas() = default;
  WebGlyphAtlas(const WebGlyphAtlas&) = delete;
  WebGlyphAtlas& operator=(const WebGlyphAtlas&) = delete;
  // `text` in the font at `font_path` and `pixel_size` as glyph cells, or null when the line
  // cannot be laid out so (empty, too many glyphs, a glyph larger than a page, no room for a
  // page): the caller draws it whole. May draw into the pages (and so bind textures).
  std::shared_ptr<WebText> lay_out(const std::string& font_path, float pixel_size,
                                   std::string_view text, float content_scale);
  // The texture of a page.
  unsigned page(int index) const { return pages_[static_cast<std::size_t>(index)]; }
  static constexpr int kPageSize = 512;
  // Glyphs drawn into the pages so far, and pairs measured: what a steady frame leaves alone.
  std::size_t glyphs_drawn() const { return glyphs_drawn_; }
  std::size_t pairs_measured() const { return pairs_measured_; }

 private:
  struct Font {
    std::string path;
    float pixel_size = 0.0f;
    int line_height = 0;
    bool numbers_ready = false;
    std::unordered_map<std::uint32_t, WebGlyph> glyphs;
    std::unordered_map<std::uint64_t, float> kerning;  // (first << 32 | second) -> pixels
  };
  Font& font(const std::string& path, float pixel_size);
  // The cell of `codepoint`, drawn on first use; null when it cannot be kept in a page.
  const WebGlyph* glyph(Font& font, std::uint32_t codepoint);
  bool draw_glyph(const Font& font, std::uint32_t codepoint, WebGlyph& glyph);
  float kerning(Font& font, std::uint32_t first, std::uint32_t second);
  // Draws the glyphs of numbers and measures every pair of them.
  void prepare_numbers(Font& font);

  std::vector<std::unique_ptr<Font>> fonts_;
  BlockPool::Owner blocks_;  // where text objects are recycled
  ShelfPacker packer_{kPageSize, 1};
  std::vector<unsigned> pages_;
  std::size_t glyphs_drawn_ = 0, pairs_measured_ = 0;
};

}  // namespace stage::web
