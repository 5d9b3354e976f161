// The render queue draws a quad in an earlier batch of its texture when nothing queued in between
// comes near it. On the software renderer, which rounds rectangles to whole pixels, that gives
// exactly the pixels of drawing every quad on its own in the order it came.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sdl_render_view.h"
#include "stage/png_writer.h"
#include "stage/render_queue.h"

namespace {

struct Placed {
  int image;
  float x, y, w, h;
  float turn;  // radians
  stage::Color4 color;
};

// Each quad as the queue builds it from a content rect: top-left, top-right, bottom-right,
// bottom-left of the image, y down in pixels.
stage::Affine placement(const Placed& p) {
  stage::Affine m;
  m.a = std::cos(p.turn);
  m.b = std::sin(p.turn);
  m.c = -m.b;
  m.d = m.a;
  m.tx = p.x;
  m.ty = p.y;
  return m;
}

stage::Quad quad_of(const Placed& p) {
  const stage::Affine m = placement(p);
  return stage::Quad{{m.apply({0, p.h}), m.apply({p.w, p.h}), m.apply({p.w, 0}), m.apply({0, 0})},
                     {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                     p.color};
}

// An 8 x 8 image of a colour ramp; with `margin`, its outer two pixels are transparent (the
// renderer trims them) and the rest half transparent.
std::string write_image(const std::filesystem::path& folder, const char* name, bool margin) {
  std::vector<std::uint8_t> rgba(8 * 8 * 4);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      std::uint8_t* p = &rgba[static_cast<std::size_t>(y * 8 + x) * 4];
      const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
      p[0] = static_cast<std::uint8_t>(30 * x);
      p[1] = static_cast<std::uint8_t>(30 * y);
      p[2] = margin ? 200 : 60;
      p[3] = !margin ? 255 : inside ? 160 : 0;
    }
  }
  std::string path = (folder / name).string();
  EXPECT_TRUE(stage::write_png(path, rgba.data(), 8, 8));
  return path;
}

TEST(ReorderedBatches, DrawTheSamePixelsAsEveryQuadInTurn) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("stage_sdl_reordered_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::string error;
  auto view = stage::sdl::SdlRenderView::create_offscreen("test", 160, 130, error);
  ASSERT_NE(view, nullptr) << error;
  stage::Renderer& renderer = view->renderer();
  const stage::TexturePtr images[] = {
      renderer.load_image(write_image(folder, "ramp.png", false), 1.0f),
      renderer.load_image(write_image(folder, "framed.png", true), 1.0f),
      renderer.load_image(write_image(folder, "bar.png", false), 1.0f)};
  ASSERT_NE(images[0], nullptr);
  ASSERT_NE(images[1], nullptr);
  ASSERT_NE(images[2], nullptr);

  // Rows of two images taking turns at fractional places, some turned.
  const stage::Color4 half{255, 255, 255, 128}, tinted{255, 180, 90, 220};
  // Overlapping, just over the margin, and closer than it (those keep their order: a pixel on
  // the edge between two of them can take both).
  constexpr float kGaps[] = {-3.5f, 2.25f, 0.3f, 1.1f};
  std::vector<Placed> quads;
  for (int row = 0; row < 4; ++row) {
    const float y = 3.3f + 24.0f * static_cast<float>(row);
    float x = 2.6f;
    for (int i = 0; i < 9; ++i) {
      const float w = 10.7f + static_cast<float>(i % 3);
      const float turn = (row == 3 && i % 2 == 1) ? 0.4f : 0.0f;
      quads.push_back({(i + row) % 2, x, y, w, 14.2f, turn, i % 2 ? half : tinted});
      x += w + kGaps[i % 4];
    }
  }
  quads.push_back({0, 20.1f, 10.4f, 90.0f, 60.3f, 0.0f, half});  // over many of them
  // A bar below them and a quad over it: the bar moves before them, the quad joins them.
  quads.push_back({2, 4.5f, 104.2f, 150.0f, 8.6f, 0.0f, tinted});
  quads.push_back({0, 30.3f, 100.7f, 12.0f, 15.5f, 0.0f, half});

  std::vector<std::uint8_t> in_turn, queued;
  int width = 0, height = 0;
  renderer.begin_frame(160, 130);
  for (const Placed& p : quads) {
    const stage::Quad q = quad_of(p);
    renderer.draw_quads(*images[p.image], &q, 1);
  }
  renderer.end_frame();
  ASSERT_TRUE(renderer.read_pixels(in_turn, width, height));

  stage::RenderQueue queue;
  renderer.begin_frame(160, 130);
  queue.begin(renderer, stage::Affine{}, stage::Size{160, 130});
  for (const Placed& p : quads) {
    queue.add(*images[p.image], placement(p), stage::Size{p.w, p.h}, p.color);
  }
  queue.flush();
  renderer.end_frame();
  ASSERT_TRUE(renderer.read_pixels(queued, width, height));

  std::size_t texture_changes = 1;
  for (std::size_t i = 1; i < quads.size(); ++i) {
    texture_changes += quads[i].image != quads[i - 1].image ? 1 : 0;
  }
  EXPECT_LT(queue.batches_this_frame(), texture_changes) << "quads changed places";
  EXPECT_EQ(queue.quads_this_frame(), quads.size());
  ASSERT_EQ(queued.size(), in_turn.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < queued.size(); ++i) differing += queued[i] != in_turn[i] ? 1 : 0;
  EXPECT_EQ(differing, 0u);

  std::filesystem::remove_all(folder);
}

}  // namespace
