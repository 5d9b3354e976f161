#include "stage_web/web_glyph_atlas.h"

#include <GLES2/gl2.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "stage/recycling_allocator.h"
#include "stage/utf8.h"

namespace stage::web {
namespace {

// Pages an atlas may open (each 1 MB): far more than the game's texts need.
constexpr std::size_t kMaxPages = 16;
// What counters and clocks show, drawn and measured in every pair when a font first shows a
// digit, so that a number changing later finds everything in place.
constexpr std::string_view kNumberGlyphs = "0123456789:/.,+-x% ";

// The canvas font for a font file (its family once the page has loaded it, see web_fonts.cpp)
// at a pixel size, as the whole-line text rasteriser names it.
// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, stage_web_glyph_font, (const char* font_ptr, float pixel_size), {
  const fonts = Module.stageFonts;
  const family = fonts ? fonts.families[UTF8ToString(font_ptr)] : undefined;
  const state = Module.stageGlyph || (Module.stageGlyph = {canvas: document.createElement("canvas")});
  state.ctx = state.ctx || state.canvas.getContext("2d");
  state.font = pixel_size + "px " + (family ? '"' + family + '", ' : "") + "sans-serif";
  state.ctx.font = state.font;
});

// Draws `codepoint` alone on the glyph canvas, sized to its cell: one line high, wide enough for
// its advance and its ink on both sides of the pen (a cell the same as a line of that one glyph
// gets from the text rasteriser). Writes width, height, the pen's distance from the left edge,
// the ink's reach right of the pen, and the advance; returns 1 when the glyph has ink to upload.
EM_JS(int, stage_web_draw_glyph, (int codepoint, int* cell, float* advance), {
  const state = Module.stageGlyph;
  const ctx = state.ctx;
  const text = String.fromCodePoint(codepoint);
  const m = ctx.measureText(text);
  const {ascent, left, right, width, height} = Module.stageTextBox(m, parseFloat(state.font));
  HEAP32[cell >> 2] = width;
  HEAP32[(cell >> 2) + 1] = height;
  HEAP32[(cell >> 2) + 2] = left;
  HEAP32[(cell >> 2) + 3] = right;
  HEAPF32[advance >> 2] = m.width;
  if ((m.actualBoundingBoxLeft || 0) + (m.actualBoundingBoxRight || 0) <= 0) return 0;
  state.canvas.width = width;  // resizing also resets the context's state
  state.canvas.height = height;
  ctx.font = state.font;
  ctx.fillStyle = "#ffffff";
  ctx.textBaseline = "alphabetic";
  ctx.clearRect(0, 0, width, height);
  ctx.fillText(text, left, ascent);
  return 1;
});

// Copies the glyph canvas into the bound texture at (x, y), straight alpha as the renderer wants.
EM_JS(void, stage_web_upload_glyph, (int x, int y), {
  GLctx.pixelStorei(GLctx.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
  GLctx.texSubImage2D(GLctx.TEXTURE_2D, 0, x, y, GLctx.RGBA, GLctx.UNSIGNED_BYTE,
                      Module.stageGlyph.canvas);
});

// The advance of two glyphs set together in the current glyph font (kerned as the canvas sets
// them).
EM_JS(float, stage_web_pair_width, (int first, int second), {
  return Module.stageGlyph.ctx.measureText(String.fromCodePoint(first, second)).width;
});
// clang-format on

bool has_digit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

WebGlyphAtlas::Font& WebGlyphAtlas::font(const std::string& path, float pixel_size) {
  // A handful of fonts and sizes: a linear search finds one without building a key.
  for (const auto& known : fonts_) {
    if (known->pixel_size == pixel_size && known->path == path) return *known;
  }
  fonts_.push_back(std::make_unique<Font>());
  Font& made = *fonts_.back();
  made.path = path;
  made.pixel_size = pixel_size;
  return made;
}

bool WebGlyphAtlas::draw_glyph(const Font& font, std::uint32_t codepoint, WebGlyph& glyph) {
  int cell[4] = {};
  float advance = 0.0f;
  stage_web_glyph_font(font.path.c_str(), font.pixel_size);
  const bool ink = stage_web_draw_glyph(static_cast<int>(codepoint), cell, &advance) != 0;
  glyph.width = cell[0];
  glyph.height = cell[1];
  glyph.left = cell[2];
  glyph.ink_right = cell[3];
  glyph.advance = advance;
  if (!ink) return true;  // a space: an advance and no pixels
  const auto place = packer_.place(glyph.width, glyph.height, kMaxPages);
  if (!place) return false;
  if (place->page == pages_.size()) {
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);  // transparent: WebGL clears new textures
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pages_.push_back(id);
  }
  glBindTexture(GL_TEXTURE_2D, pages_[place->page]);
  stage_web_upload_glyph(place->x, place->y);
  glyph.page = static_cast<int>(place->page);
  glyph.x = place->x;
  glyph.y = place->y;
  ++glyphs_drawn_;
  return true;
}

const WebGlyph* WebGlyphAtlas::glyph(Font& font, std::uint32_t codepoint) {
  if (auto found = font.glyphs.find(codepoint); found != font.glyphs.end()) return &found->second;
  WebGlyph made;
  if (!draw_glyph(font, codepoint, made)) return nullptr;
  if (font.line_height == 0) font.line_height = made.height;
  return &font.glyphs.emplace(codepoint, made).first->second;
}

float WebGlyphAtlas::kerning(Font& font, std::uint32_t first, std::uint32_t second) {
  const std::uint64_t key = (std::uint64_t{first} << 32) | second;
  if (auto found = font.kerning.find(key); found != font.kerning.end()) return found->second;
  const WebGlyph* a = glyph(font, first);
  const WebGlyph* b = glyph(font, second);
  float kern = 0.0f;
  if (a != nullptr && b != nullptr) {
    stage_web_glyph_font(font.path.c_str(), font.pixel_size);
    kern = stage_web_pair_width(static_cast<int>(first), static_cast<int>(second)) - a->advance -
           b->advance;
    ++pairs_measured_;
  }
  font.kerning.emplace(key, kern);
  return kern;
}

void WebGlyphAtlas::prepare_numbers(Font& font) {
  for (const char first : kNumberGlyphs) {
    for (const char second : kNumberGlyphs) {
      kerning(font, static_cast<unsigned char>(first), static_cast<unsigned char>(second));
    }
  }
}

std::shared_ptr<WebText> WebGlyphAtlas::lay_out(const std::string& font_path, float pixel_size,
                                                std::string_view text, float content_scale) {
  if (text.empty()) return nullptr;
  Font& chosen = font(font_path, pixel_size);
  if (!chosen.numbers_ready && has_digit(text)) {
    chosen.numbers_ready = true;
    prepare_numbers(chosen);
  }
  WebText::Placed placed[WebText::kMaxGlyphs];
  std::size_t count = 0;
  float pen = 0.0f;
  int low = 0, ink_right = 0;
  std::uint32_t previous = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (count == WebText::kMaxGlyphs) return nullptr;
    const std::uint32_t codepoint = next_code_point(text, at);
    const WebGlyph* g = glyph(chosen, codepoint);
    if (g == nullptr) return nullptr;
    if (count > 0) pen += kerning(chosen, previous, codepoint);
    // Each glyph on a whole pixel, so it stays as crisp as the canvas drew it.
    const int x = static_cast<int>(std::lround(pen)) - g->left;
    low = std::min(low, x);
    ink_right = std::max(ink_right, static_cast<int>(std::lround(pen)) + g->ink_right);
    placed[count++] = WebText::Placed{x, g};
    pen += g->advance;
    previous = codepoint;
  }
  // As wide as the canvas makes the whole line: its advance, or its ink from the leftmost
  // overhang to the rightmost reach where that is more. A cell may reach past it (its ink does
  // not).
  const int width = std::max(static_cast<int>(std::ceil(pen)), ink_right - low);
  // Text objects come and go with every change of a label's text: their memory is recycled.
  auto line = std::allocate_shared<WebText>(RecyclingAllocator<WebText>(blocks_.pool()), width,
                                            chosen.line_height, content_scale);
  for (std::size_t i = 0; i < count; ++i) {
    line->glyphs_[i] = WebText::Placed{placed[i].x - low, placed[i].glyph};
  }
  line->count_ = count;
  return line;
}

}  // namespace stage::web
