/*
 * Lays a line of text out as references to glyph cells held in shared texture pages. lay_out
 * drives the work: it walks the code points, gets each glyph from cell, which rasterises it on
 * first request, and moves the pen by the kerning of each neighbouring pair. Cells and pair values
 * are stored per TTF_Font pointer, so a font must stay open while the atlas uses it. Finished
 * lines hold plain pointers into those maps, so entries must not be erased while a line lives.
 */
#include "sdl_glyph_atlas.h"

#include <algorithm>
#include <vector>

#include "sdl_renderer.h"
#include "stage/recycling_allocator.h"
#include "stage/utf8.h"

namespace stage::sdl {
namespace {

// Pages a renderer may open for glyphs (each 1 MB): far more than the game's texts need.
constexpr std::size_t kMaxPages = 16;
// What counters and clocks show, rasterised and measured in every pair when a font is first
// used, so that a number changing later finds everything in place and allocates nothing.
constexpr std::string_view kNumberGlyphs = "0123456789:/.,+-x% ";

// `codepoint` as UTF-8 at `out`; returns the bytes written.
std::size_t put_utf8(std::uint32_t codepoint, char* out) {
  if (codepoint < 0x80) {
    out[0] = static_cast<char>(codepoint);
    return 1;
  }
  if (codepoint < 0x800) {
    // U+00E9 becomes 0xC3 0xA9: the top bits 3 go into the lead byte, the low six bits 0x29 into
    // the next.
    out[0] = static_cast<char>(0xC0 | (codepoint >> 6));
    out[1] = static_cast<char>(0x80 | (codepoint & 0x3F));
    return 2;
  }
  if (codepoint < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (codepoint >> 12));
    out[1] = static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (codepoint & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (codepoint >> 18));
  out[1] = static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (codepoint & 0x3F));
  return 4;
}

}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, std::shared_ptr<RendererLife> life,
                       BlockPool& blocks)
    : renderer_(renderer), life_(std::move(life)), blocks_(blocks) {}

// False means only that the pixels found no page. A glyph without pixels returns true with page
// still -1, so the line is laid out and drawing skips that cell.
bool GlyphAtlas::rasterise(TTF_Font* font, std::uint32_t codepoint, GlyphCell& cell) {
  int min_y = 0, max_y = 0;
  if (TTF_GlyphMetrics32(font, codepoint, &cell.ink_left, &cell.ink_right, &min_y, &max_y,
                         &cell.advance) != 0) {
    return true;  // nothing SDL_ttf can draw: an empty cell
  }
  // An ink_left of -2 starts the cell 2 pixels before the pen. An ink_left of 3 gives 0, because
  // the cell then begins at the pen and includes the gap.
  cell.left = std::min(0, cell.ink_left);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return true;
  // SDL_UpdateTexture copies bytes without converting them, so the surface must have the page's
  // format first.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (rgba == nullptr) return true;
  const auto place = packer_.place(rgba->w, rgba->h, kMaxPages);
  bool kept = place.has_value();
  // An index equal to the page count means the packer has begun a new page, so its texture is made
  // now and pushed at that same index.
  if (kept && place->page == pages_.size()) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
    // A new static texture has undefined contents. Clearing it keeps the gaps between cells
    // transparent when filtering reads past a cell's edge.
    const std::vector<std::uint8_t> clear(std::size_t{kPageSize} * kPageSize * 4, 0);
    kept =
        texture != nullptr && SDL_UpdateTexture(texture, nullptr, clear.data(), kPageSize * 4) == 0;
    if (kept) {
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      pages_.push_back(std::make_shared<SdlTexture>(life_, texture, kPageSize, kPageSize, 1.0f));
    } else if (texture != nullptr) {
      SDL_DestroyTexture(texture);
    }
  }
  if (kept) {
    cell.page = static_cast<int>(place->page);
    cell.box = SDL_Rect{place->x, place->y, rgba->w, rgba->h};
    SDL_LockSurface(rgba);
    SDL_UpdateTexture(pages_[place->page]->texture(), &cell.box, rgba->pixels, rgba->pitch);
    SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  return kept;
}

const GlyphCell* GlyphAtlas::cell(TTF_Font* font, FontGlyphs& glyphs, std::uint32_t codepoint) {
  if (auto found = glyphs.cells.find(codepoint); found != glyphs.cells.end()) {
    return &found->second;
  }
  GlyphCell made;
  if (!rasterise(font, codepoint, made)) return nullptr;
  // Rehashing an unordered_map does not move its elements, so this pointer stays valid as more
  // glyphs are added.
  return &glyphs.cells.emplace(codepoint, made).first->second;
}

int GlyphAtlas::kerning(TTF_Font* font, FontGlyphs& glyphs, std::uint32_t first,
                        std::uint32_t second) {
  // The order of the pair counts: A then V gives 0x4100000056, and V then A is a separate entry.
  const std::uint64_t key = (std::uint64_t{first} << 32) | second;
  if (auto found = glyphs.kerning.find(key); found != glyphs.kerning.end()) return found->second;
  // The pair as SDL_ttf shapes it (kerning tables and positioning rules alike): the width it
  // measures for the two, less the width the two glyphs take unkerned.
  char pair[9] = {};
  // Two code points take at most four bytes each, and the ninth byte of the buffer remains the
  // terminating zero.
  const std::size_t first_bytes = put_utf8(first, pair);
  put_utf8(second, pair + first_bytes);
  const GlyphCell* a = cell(font, glyphs, first);
  const GlyphCell* b = cell(font, glyphs, second);
  int width = 0, height = 0;
  int kern = 0;
  if (a != nullptr && b != nullptr && TTF_SizeUTF8(font, pair, &width, &height) == 0) {
    // With both advances 10, and inks 1 to 9 and 0 to 10, the unkerned pair spans 0 to 20. A
    // measured width of 18 then gives a kerning of -2.
    const int low = std::min({0, a->ink_left, a->advance + b->ink_left});
    const int high =
        std::max({a->advance, a->ink_right, a->advance + b->advance, a->advance + b->ink_right});
    kern = width - (high - low);
  }
  // A pair that could not be measured is stored as 0, so it is not measured again.
  glyphs.kerning.emplace(key, kern);
  return kern;
}

void GlyphAtlas::prepare_numbers(TTF_Font* font, FontGlyphs& glyphs) {
  // The 19 characters make 361 ordered pairs. All are ASCII, so each byte is its own code point,
  // and kerning fetches both cells along the way.
  for (const char first : kNumberGlyphs) {
    for (const char second : kNumberGlyphs) {
      kerning(font, glyphs, static_cast<unsigned char>(first), static_cast<unsigned char>(second));
    }
  }
}

std::shared_ptr<SdlText> GlyphAtlas::lay_out(TTF_Font* font, std::string_view text,
                                             float content_scale) {
  auto [found, first_use] = fonts_.try_emplace(font);
  FontGlyphs& glyphs = found->second;
  if (first_use) prepare_numbers(font, glyphs);
  SdlText::Placed placed[SdlText::kMaxGlyphs];
  std::size_t count = 0;
  int pen = 0, low = 0, high = 0;
  std::uint32_t previous = 0;
  for (std::size_t at = 0; at < text.size();) {
    // Tested before the next code point is read: 64 glyphs fit, and a 65th makes the caller render
    // the line whole.
    if (count == SdlText::kMaxGlyphs) return nullptr;
    const std::uint32_t codepoint = next_code_point(text, at);
    const GlyphCell* c = cell(font, glyphs, codepoint);
    if (c == nullptr) return nullptr;
    if (count > 0) pen += kerning(font, glyphs, previous, codepoint);
    // low and high take in both ink and advances, so an overhang at either end widens the line
    // instead of being cut off.
    low = std::min(low, pen + c->ink_left);
    high = std::max({high, pen + c->advance, pen + c->ink_right});
    placed[count++] = SdlText::Placed{pen + c->left, c};
    pen += c->advance;
    previous = codepoint;
  }
  // Text objects come and go with every change of a label's text: their memory is recycled.
  auto line = std::allocate_shared<SdlText>(RecyclingAllocator<SdlText>(blocks_), high - low,
                                            TTF_FontHeight(font), content_scale);
  // The left edge is known only after the last glyph, so positions are shifted here. If the first
  // glyph overhangs by 2, low is -2 and its x goes from -2 to 0.
  for (std::size_t i = 0; i < count; ++i) {
    line->glyphs_[i] = SdlText::Placed{placed[i].x - low, placed[i].cell};
  }
  line->count_ = count;
  return line;
}

}  // namespace stage::sdl
