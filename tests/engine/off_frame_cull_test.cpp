// Which quads the render queue drops as off the frame: only those wholly beyond one of its edges.
// A quad touching an edge, straddling a corner, or turned so that its corners lie beyond
// different edges while it covers the middle, is drawn.
#include <gtest/gtest.h>

#include <string>

#include "stage/render_queue.h"
#include "stage_null/null_backend.h"

namespace {

using stage::Affine;
using stage::Size;

struct CullCase {
  std::string what;
  Affine world;  // maps the 10 x 10 content rect into the 100 x 80 frame's pixels
  bool drawn;
};

Affine at(float x, float y) {
  return Affine{1, 0, 0, 1, x, y};
}

// A 10 x 10 rect scaled by `scale`, turned 45 degrees about its centre and centred on (cx, cy).
Affine turned(float scale, float cx, float cy) {
  const float k = 0.70710678f * scale;
  const Affine to_centre{1, 0, 0, 1, -5, -5};
  return Affine{1, 0, 0, 1, cx, cy} * Affine{k, k, -k, k, 0, 0} * to_centre;
}

TEST(OffFrameCullTest, DropsOnlyQuadsWhollyBeyondOneEdge) {
  const CullCase cases[] = {
      {"inside", at(45, 35), true},
      {"beyond the left edge", at(-10.5f, 35), false},
      {"touching the left edge", at(-10, 35), true},
      {"beyond the right edge", at(100.5f, 35), false},
      {"touching the right edge", at(100, 35), true},
      {"beyond the top edge", at(45, -10.5f), false},
      {"beyond the bottom edge", at(45, 80.5f), false},
      {"touching the bottom edge", at(45, 80), true},
      {"straddling a corner", at(-5, -5), true},
      {"beyond the left edge and the bottom edge", at(-20, 90), false},
      {"turned, a corner beyond each edge, covering the middle", turned(20, 50, 40), true},
      {"turned, wholly beyond the right edge", turned(1, 110, 40), false},
  };
  stage::null_backend::NullRenderer renderer;
  const stage::Texture texture(10, 10, 1.0f);
  stage::RenderQueue queue;
  for (const CullCase& c : cases) {
    renderer.begin_frame(100, 80);
    queue.begin(renderer, Affine{}, Size{100, 80});
    queue.add(texture, c.world, Size{10, 10}, stage::Color4{});
    queue.flush();
    renderer.end_frame();
    EXPECT_EQ(renderer.quads_last_frame(), c.drawn ? 1u : 0u) << c.what;
  }
}

TEST(OffFrameCullTest, AnEmptyFrameSizeKeepsEverything) {
  stage::null_backend::NullRenderer renderer;
  const stage::Texture texture(10, 10, 1.0f);
  stage::RenderQueue queue;
  renderer.begin_frame(0, 0);
  queue.begin(renderer, Affine{});
  queue.add(texture, at(-5000, 9000), Size{10, 10}, stage::Color4{});
  queue.flush();
  renderer.end_frame();
  EXPECT_EQ(renderer.quads_last_frame(), 1u);
}

}  // namespace
