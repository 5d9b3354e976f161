// Text drawn from the glyph atlas: the pixels of SDL_ttf's rendering of the whole line, and no
// heap allocation at all (counted at the malloc level, SDL_ttf and FreeType included) once the
// glyphs of a changing number are in the atlas.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "sdl_render_view.h"
#include "sdl_renderer.h"

namespace {

constexpr int kWidth = 400, kHeight = 120;

// One texel lands on one frame pixel because the quad has the texture's own pixel size, so no
// scaling blurs the comparison. Corners and texture coordinates both run clockwise from the top
// left and must keep the same order.
stage::Quad quad_at(float x, float y, const stage::Texture& t, stage::Color4 color) {
  const auto w = static_cast<float>(t.pixel_width()), h = static_cast<float>(t.pixel_height());
  return stage::Quad{
      {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, color};
}

// The offscreen renderer only records commands up to end_frame; read_pixels is what rasterises
// them, so it has to come last.
std::vector<std::uint8_t> draw(stage::sdl::SdlRenderer& renderer, const stage::Texture& text,
                               stage::Color4 color) {
  renderer.begin_frame(kWidth, kHeight);
  const stage::Quad q = quad_at(7, 11, text, color);
  renderer.draw_quads(text, &q, 1);
  renderer.end_frame();
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  EXPECT_TRUE(renderer.read_pixels(rgba, w, h));
  return rgba;
}

TEST(GlyphAtlas, TextDrawsThePixelsOfTheWholeLineRenderedAtOnce) {
  ASSERT_EQ(TTF_Init(), 0);
  std::string error;
  auto view = stage::sdl::SdlRenderView::create_offscreen("text", kWidth, kHeight, error);
  ASSERT_NE(view, nullptr) << error;
  auto& renderer = static_cast<stage::sdl::SdlRenderer&>(view->renderer());
  // Size 40 has to match the 40.0f at content scale 1 passed to render_text below, or the two
  // renderings could not agree.
  TTF_Font* font = TTF_OpenFont(STAGE_FALLBACK_FONT, 40);
  ASSERT_NE(font, nullptr);
  // The last entry ends in a two-byte UTF-8 character, so bytes and glyphs differ in number: five
  // bytes, four glyphs.
  for (const char* line : {"00:59", "00/50", "LEVEL :- 12", "+5", "Wave To", "caf\xc3\xa9"}) {
    SCOPED_TRACE(line);
    const auto atlas_text = renderer.render_text(STAGE_FALLBACK_FONT, 40.0f, line, 1.0f);
    ASSERT_NE(atlas_text, nullptr);
    // Without this check, a line rendered whole would match the reference without testing the
    // atlas.
    ASSERT_NE(dynamic_cast<const stage::sdl::SdlText*>(atlas_text.get()), nullptr);
    // White leaves the colour to the quad's tint, which then acts on both renderings alike.
    SDL_Surface* whole = TTF_RenderUTF8_Blended(font, line, SDL_Color{255, 255, 255, 255});
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(atlas_text->pixel_width(), whole->w);
    EXPECT_EQ(atlas_text->pixel_height(), whole->h);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer.sdl_renderer(), whole);
    SDL_FreeSurface(whole);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const auto reference = std::make_shared<stage::sdl::SdlTexture>(
        std::make_shared<stage::sdl::RendererLife>(), texture, atlas_text->pixel_width(),
        atlas_text->pixel_height(), 1.0f);
    const stage::Color4 tint{250, 200, 40, 255};
    const auto got = draw(renderer, *atlas_text, tint);
    const auto want = draw(renderer, *reference, tint);
    ASSERT_EQ(got.size(), want.size());
    int worst = 0;
    // The bytes are promoted to int before subtracting, so 10 - 12 gives -2 and counts as 2
    // instead of wrapping.
    for (std::size_t i = 0; i < got.size(); ++i)
      worst = std::max(worst, std::abs(got[i] - want[i]));
    EXPECT_LE(worst, 2) << "glyphs where the whole line puts them";
  }
  TTF_CloseFont(font);
}

TEST(GlyphAtlas, AChangingNumberAllocatesNothing) {
  ASSERT_EQ(TTF_Init(), 0);
  std::string error;
  auto view = stage::sdl::SdlRenderView::create_offscreen("count", kWidth, kHeight, error);
  ASSERT_NE(view, nullptr) << error;
  auto& renderer = view->renderer();
  // Built once out here because render_text takes a std::string reference: passing the literal
  // each time would build a temporary that may itself allocate.
  const std::string font = STAGE_FALLBACK_FONT;
  // The first use of the font and size fills the atlas (and a first frame the renderer's own
  // lists); then a clock runs down a minute and a counter climbs, each redrawn every step.
  auto frame = [&](int second) {
    char text[16];
    std::snprintf(text, sizeof text, "00:%02d", second);
    stage::TexturePtr clock = renderer.render_text(font, 30.0f, text, 2.0f);
    // The buffer is overwritten before the clock is drawn, so the clock's texture must not depend
    // on it. Second 61 gives "-2/50", 59 gives "0/50" and 0 gives "59/50".
    std::snprintf(text, sizeof text, "%d/50", 59 - second);
    const stage::TexturePtr counter = renderer.render_text(font, 30.0f, text, 2.0f);
    renderer.begin_frame(kWidth, kHeight);
    const stage::Quad a = quad_at(0, 0, *clock, {255, 255, 255, 255});
    const stage::Quad b = quad_at(0, 60, *counter, {255, 255, 255, 255});
    renderer.draw_quads(*clock, &a, 1);
    renderer.draw_quads(*counter, &b, 1);
    renderer.end_frame();
    return clock;
  };
  // These two frames show only the digits 0, 1, 2, 5 and 6; the others first appear while
  // allocations are counted, and must cost none even then.
  stage::TexturePtr shown = frame(61);
  shown = frame(60);
  bc_test::reset_allocation_count();
  bc_test::count_allocations(true);
  // The previous clock lives until the new frame returns, so two clocks overlap at each step, as
  // they already did in the second warm-up frame. No pixels are read, so the count covers making
  // texts and recording draws, not rasterising.
  for (int second = 59; second >= 0; --second) shown = frame(second);
  // Counting stops before the checks so that the test framework's own allocations stay out of the
  // total.
  bc_test::count_allocations(false);
  EXPECT_EQ(bc_test::allocations_counted(), 0);
  EXPECT_NE(dynamic_cast<const stage::sdl::SdlText*>(shown.get()), nullptr);
}

}  // namespace
