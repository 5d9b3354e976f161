// Image shapes (opaque, visible box) and cutting quads down to the visible box.
#include "stage/image_shape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using stage::Quad;
using stage::Rect;

// Builds small RGBA images and textured quads by hand, then checks the visible box found in an
// image and the trimming of a quad to such a box. Boxes are in texture coordinates, fractions of
// the image from 0 to 1. Pixel indices count row by row, so index 5 * 10 + 5 is column 5 of row 5
// in a 10 x 10 image; grown by one pixel it covers columns 4 to 6, which gives 0.4 and a width of
// 0.3.
struct ShapeCase {
  const char* what;
  int width, height;
  std::vector<int> opaque_pixels;  // indices whose alpha is 255; all others are 0
  bool opaque;
  Rect visible_uv;
};

TEST(ImageShape, OpacityAndTheVisibleBoxGrownByOnePixelWithinTheImage) {
  const ShapeCase cases[] = {
      {"every pixel opaque", 2, 2, {0, 1, 2, 3}, true, {0, 0, 1, 1}},
      {"nothing shows", 4, 4, {}, false, {0, 0, 0, 0}},
      {"one pixel in the middle", 10, 10, {5 * 10 + 5}, false, {0.4f, 0.4f, 0.3f, 0.3f}},
      {"a corner pixel keeps the box inside", 4, 2, {0}, false, {0, 0, 0.5f, 1}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(c.width * c.height * 4), 0);
    // Only the alpha byte, the fourth of each pixel, is set. The colours stay 0, so a black pixel
    // must count as visible.
    for (int i : c.opaque_pixels) rgba[static_cast<std::size_t>(i * 4 + 3)] = 255;
    const stage::ImageShape shape =
        stage::image_shape(rgba.data(), c.width, c.height, static_cast<std::size_t>(c.width * 4));
    EXPECT_EQ(shape.opaque, c.opaque);
    EXPECT_FLOAT_EQ(shape.visible_uv.x, c.visible_uv.x);
    EXPECT_FLOAT_EQ(shape.visible_uv.y, c.visible_uv.y);
    EXPECT_FLOAT_EQ(shape.visible_uv.width, c.visible_uv.width);
    EXPECT_FLOAT_EQ(shape.visible_uv.height, c.visible_uv.height);
  }
}

// Corners and texture coordinates share one order, starting at (x0, y0) and going round, so
// indices 0 and 2 are opposite corners. The quad shows the whole texture.
Quad unit_quad(float x0, float y0, float x1, float y1) {
  return Quad{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {}};
}

TEST(TrimQuad, CutsCornersAndTextureCoordinatesTogether) {
  Quad q = unit_quad(0, 0, 100, 50);
  ASSERT_TRUE(stage::trim_quad(q, {0.25f, 0.5f, 0.5f, 0.5f}));
  // The box spans u 0.25 to 0.75 and v 0.5 to 1, so x runs from 25 to 75 and y from 25 to 50.
  EXPECT_FLOAT_EQ(q.corners[0].x, 25);
  EXPECT_FLOAT_EQ(q.corners[0].y, 25);
  EXPECT_FLOAT_EQ(q.corners[2].x, 75);
  EXPECT_FLOAT_EQ(q.corners[2].y, 50);
  EXPECT_FLOAT_EQ(q.uv[0].x, 0.25f);
  EXPECT_FLOAT_EQ(q.uv[2].x, 0.75f);
  EXPECT_FLOAT_EQ(q.uv[2].y, 1.0f);

  // Mirrored: the left edge of the quad shows the right edge of the texture.
  Quad m = unit_quad(0, 0, 100, 100);
  std::swap(m.uv[0], m.uv[1]);
  std::swap(m.uv[2], m.uv[3]);
  ASSERT_TRUE(stage::trim_quad(m, {0.0f, 0.0f, 0.25f, 1.0f}));
  // Here u falls from 1 at x = 0 to 0 at x = 100, so keeping u up to 0.25 keeps x from 75 to 100.
  EXPECT_FLOAT_EQ(m.corners[0].x, 75);
  EXPECT_FLOAT_EQ(m.corners[1].x, 100);
  EXPECT_FLOAT_EQ(m.uv[1].x, 0.0f);

  Quad outside = unit_quad(0, 0, 10, 10);
  outside.uv[0] = {0, 0};
  outside.uv[1] = {0.2f, 0};
  outside.uv[2] = {0.2f, 0.2f};
  outside.uv[3] = {0, 0.2f};
  EXPECT_FALSE(stage::trim_quad(outside, {0.5f, 0.5f, 0.5f, 0.5f})) << "shows none of the box";
}

}  // namespace
