// Text from a glyph atlas: every glyph of every font and size a renderer draws is rasterised
// once by SDL_ttf into shared pages, and a line of text becomes a row of glyph quads from them,
// placed by the font's advances and pair kerning (read from SDL_ttf once per glyph and per pair).
// A label whose text changes then shapes, rasterises and allocates nothing, and its glyphs sit
// where SDL_ttf's own rendering of the whole line puts them.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "stage/renderer.h"
#include "stage/shelf_packer.h"

namespace stage::sdl {

class SdlTexture;
struct RendererLife;

// One glyph as SDL_ttf renders it alone: a cell one line high.
struct GlyphCell {
  int page = -1;   // the atlas page holding it; -1 when it has no pixels
  SDL_Rect box{};  // the cell in that page
  int left = 0;    // the cell's left edge from the pen position (negative for an overhang)
  int ink_left = 0, ink_right = 0, advance = 0;  // the glyph's metrics in pixels
};

// A line of text laid out in glyph cells: the texture a label shows, drawn glyph by glyph.
class SdlText final : public Texture {
 public:
  // Longer lines are rendered whole.
  static constexpr std::size_t kMaxGlyphs = 64;
  struct Placed {
    int x;  // the cell's left edge in the line's pixels
    const GlyphCell* cell;
  };
  SdlText(int pixel_width, int pixel_height, float content_scale)
      : Texture(pixel_width, pixel_height, content_scale) {}
  const Placed* begin() const { return glyphs_.data(); }
  const Placed* end() const { return glyphs_.data() + count_; }

 private:
  friend class GlyphAtlas;
  std::array<Placed, kMaxGlyphs> glyphs_{};
  std::size_t count_ = 0;
};

class GlyphAtlas {
 public:
  // `blocks`: where the line objects' memory is recycled (the renderer's pool).
  GlyphAtlas(SDL_Renderer* renderer, std::shared_ptr<RendererLife> life, BlockPool& blocks);
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;
  // `text` in `font` as glyph cells, or null when the line cannot be laid out so (too many
  // glyphs, a glyph larger than a page, no room for a page): the caller renders it whole.
  std::shared_ptr<SdlText> lay_out(TTF_Font* font, std::string_view text, float content_scale);
  // The page a cell lies in.
  const SdlTexture& page(int index) const { return *pages_[static_cast<std::size_t>(index)]; }
  // Side of a page in pixels.
  static constexpr int kPageSize = 512;

 private:
  struct FontGlyphs {
    std::unordered_map<std::uint32_t, GlyphCell> cells;
    std::unordered_map<std::uint64_t, int> kerning;  // (first << 32 | second) -> pixels
  };
  // The cell of `codepoint`, rasterised on first use; null when it cannot be kept in a page.
  const GlyphCell* cell(TTF_Font* font, FontGlyphs& glyphs, std::uint32_t codepoint);
  bool rasterise(TTF_Font* font, std::uint32_t codepoint, GlyphCell& cell);
  int kerning(TTF_Font* font, FontGlyphs& glyphs, std::uint32_t first, std::uint32_t second);
  // Rasterises the glyphs of numbers and measures every pair of them.
  void prepare_numbers(TTF_Font* font, FontGlyphs& glyphs);

  SDL_Renderer* renderer_;
  std::shared_ptr<RendererLife> life_;
  BlockPool& blocks_;
  std::unordered_map<TTF_Font*, FontGlyphs> fonts_;
  ShelfPacker packer_{kPageSize, 1};
  std::vector<std::shared_ptr<SdlTexture>> pages_;
};

}  // namespace stage::sdl
