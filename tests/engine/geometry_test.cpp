// Node transforms, bounding boxes, space conversions and the fixed-height view fit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core_fixtures.h"
#include "stage/node.h"
#include "stage/render_view.h"
#include "stage_null/harness.h"
#include "stage_null/null_backend.h"

namespace {

using stage::Rect;
using stage::Vec2;

// Drives a table of node transforms and window sizes through the geometry code and compares the
// results with boxes and points worked out by hand. Each table row is a plain struct whose name
// becomes the test's name, and a parameterized test applies it to a fresh node or view. World y
// grows upwards and pixel rows grow downwards, so the expected numbers depend on which space a
// value is in. In this struct the expected Rect is the lower-left corner followed by width and
// height, in the parent's space.
struct BoxCase {
  const char* name;
  Vec2 anchor;
  float scale_x;
  float scale_y;
  float rotation;
  bool flip;
  Rect expected;
};

class BoundingBox : public ::testing::TestWithParam<BoxCase> {};

// A 100 x 50 node at (200, 100) under the case's anchor, scale, rotation and flip.
TEST_P(BoundingBox, IsTheBoxOfTheTransformedContentRect) {
  const BoxCase& c = GetParam();
  stage::Node node;
  node.set_content_size({100, 50});
  node.set_position(200, 100);
  node.set_anchor(c.anchor);
  node.set_scale(c.scale_x, c.scale_y);
  node.set_rotation(c.rotation);
  node.set_flip_x(c.flip);
  core_test::expect_rect_near(node.bounding_box(), c.expected);
}

// Width and height of the box of a 100 x 50 rect turned by 45 degrees.
const float kEighthTurnExtent = 75.0f * std::sqrt(2.0f);

// The anchor point stays at (200, 100) and the rest of the rect moves around it. With anchor (1,
// 1) and scale 2 the size becomes 200 x 100 and its upper right corner is pinned, so the box
// starts at (0, 0). A negative scale still gives a positive width: the rect runs from x = 200 back
// to 100. gtest builds test names from the name field, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Transforms, BoundingBox,
    ::testing::Values(
        BoxCase{"centre_anchor", {0.5f, 0.5f}, 1, 1, 0, false, {150, 75, 100, 50}},
        BoxCase{"corner_anchor", {0, 0}, 1, 1, 0, false, {200, 100, 100, 50}},
        BoxCase{"far_corner_doubled", {1, 1}, 2, 2, 0, false, {0, 0, 200, 100}},
        BoxCase{"uneven_scale", {0.5f, 0.5f}, 2, 0.5f, 0, false, {100, 87.5f, 200, 25}},
        BoxCase{"quarter_turn_centre", {0.5f, 0.5f}, 1, 1, 90, false, {175, 50, 50, 100}},
        // Positive angles turn clockwise: the right edge swings down below the anchor.
        BoxCase{"quarter_turn_corner", {0, 0}, 1, 1, 90, false, {200, 0, 50, 100}},
        BoxCase{"counter_quarter_turn_corner", {0, 0}, 1, 1, -90, false, {150, 100, 50, 100}},
        BoxCase{"eighth_turn",
                {0.5f, 0.5f},
                1,
                1,
                45,
                false,
                {200 - kEighthTurnExtent / 2, 100 - kEighthTurnExtent / 2, kEighthTurnExtent,
                 kEighthTurnExtent}},
        // Flipping mirrors the drawn image only; the box stays.
        BoxCase{"flipped", {0.5f, 0.5f}, 1, 1, 0, true, {150, 75, 100, 50}},
        BoxCase{"mirrored_by_scale", {0, 0}, -1, 1, 0, false, {100, 100, 100, 50}},
        BoxCase{"scaled_to_nothing", {0.5f, 0.5f}, 0, 0, 0, false, {200, 100, 0, 0}}),
    [](const ::testing::TestParamInfo<BoxCase>& p) { return std::string(p.param.name); });

// Both the lower and the upper edges belong to the rect: it spans x 10 to 40 and y 20 to 60, so
// (40, 60) is inside and x = 40.01 is not.
TEST(BoundingBoxEdges, CountAsInside) {
  const Rect r{10, 20, 30, 40};
  EXPECT_TRUE(r.contains({10, 20}));
  EXPECT_TRUE(r.contains({40, 60}));
  EXPECT_FALSE(r.contains({40.01f, 60}));
  EXPECT_FALSE(r.contains({9.99f, 30}));
}

// The corner anchors keep the root's and the parent's origins at their positions, so the numbers
// can be checked by hand: world (120, 140) is (20, 40) from the parent's origin, and halving it
// for the scale gives (10, 20).
TEST(SpaceConversion, NodeSpaceFollowsTheWholeChainAndRoundTrips) {
  stage::Node root;
  root.set_anchor({0, 0});
  auto* parent = root.make_child<stage::Node>(0);
  parent->set_anchor({0, 0});
  parent->set_position(100, 100);
  parent->set_scale(2);
  auto* child = parent->make_child<stage::Node>(0);
  child->set_content_size({20, 10});
  child->set_position(10, 10);
  child->set_rotation(90);

  // The parent's space: 2 world points per unit, origin at (100, 100).
  EXPECT_NEAR(parent->to_node_space({120, 140}).x, 10.0f, 1e-4f);
  EXPECT_NEAR(parent->to_node_space({120, 140}).y, 20.0f, 1e-4f);

  // The child's anchor point (its content centre) sits at its position in the parent.
  const Vec2 centre = child->to_world_space({10, 5});
  // The child's rotation turns it about this very point, so it has no effect here: 100 + 2 * 10 =
  // 120 on both axes.
  EXPECT_NEAR(centre.x, 120.0f, 1e-4f);
  EXPECT_NEAR(centre.y, 120.0f, 1e-4f);

  // These points lie on and far off the nodes, since conversion is not limited to a node's
  // content. The tolerance leaves room for float rounding through the scaled and rotated chain and
  // back.
  for (Vec2 p : {Vec2{0, 0}, Vec2{123.5f, -40}, Vec2{300, 700}}) {
    const Vec2 back = child->to_world_space(child->to_node_space(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
}

// A zero scale has no inverse, so no exact local point is expected, only one outside the content.
// Returning (0, 0) would fail, because a rect's edges count as inside.
TEST(SpaceConversion, ANodeScaledToNothingContainsNoPoint) {
  stage::Node node;
  node.set_content_size({10, 10});
  node.set_scale(0);
  const Vec2 local = node.to_node_space({0, 0});
  EXPECT_FALSE((Rect{0, 0, 10, 10}.contains(local)));
}

// The visible width is in design points: 768 times the window's width over its height, so 1920 x
// 1080 shows 768 * 1920 / 1080 = 1365.333. The content scale is a whole number: a height of 1024
// (1.33 times the design) still expects 1, while 1080 (1.41 times) expects 2.
struct FitCase {
  int width;
  int height;
  float visible_width;
  int content_scale;
};

class FixedHeightFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(FixedHeightFit, ShowsTheWholeDesignHeight) {
  const FitCase& c = GetParam();
  stage::null_backend::NullRenderView view("fit", c.width, c.height);
  view.set_design_resolution(1024, 768, stage::FitPolicy::FixedHeight);
  // The table's widths are rounded to three decimals, hence a tolerance here and an exact
  // comparison for the height.
  EXPECT_NEAR(view.visible_size().width, c.visible_width, 1e-2f);
  EXPECT_FLOAT_EQ(view.visible_size().height, 768.0f);
  EXPECT_EQ(view.content_scale(), c.content_scale);

  // World (0, 0) is the bottom-left pixel corner; the top of the design is pixel row 0.
  const stage::Affine to_pixels = view.world_to_pixels();
  EXPECT_NEAR(to_pixels.apply({0, 0}).y, static_cast<float>(c.height), 1e-3f);
  EXPECT_NEAR(to_pixels.apply({0, 768}).y, 0.0f, 1e-3f);
  EXPECT_NEAR(to_pixels.apply({c.visible_width, 0}).x, static_cast<float>(c.width), 1e-1f);
  // The way back, from a pixel on the top row: at 1920 x 1080, pixel (480, 0) must give world
  // (341.33, 768).
  const Vec2 world = view.pixels_to_world({static_cast<float>(c.width) / 4, 0});
  EXPECT_NEAR(world.x, c.visible_width / 4, 1e-2f);
  EXPECT_NEAR(world.y, 768.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    WindowSizes, FixedHeightFit,
    ::testing::Values(FitCase{1024, 768, 1024, 1}, FitCase{1920, 1080, 1365.333f, 2},
                      FitCase{768, 1024, 576, 1}, FitCase{2560, 1080, 1820.444f, 2}),
    [](const ::testing::TestParamInfo<FitCase>& size) {
      return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
    });

// The factory and the context attributes are static, shared by every view in the process. The test
// therefore clears the factory first, so that an earlier test's factory cannot answer the first
// create.
TEST(ViewFactory, CreatesNamedViewsOnceABackendInstalledIt) {
  stage::RenderView::set_factory({});
  EXPECT_EQ(stage::RenderView::create("game"), nullptr);
  stage::null_backend::install_view_factory(800, 600);
  auto view = stage::RenderView::create("game");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->name(), "game");
  EXPECT_EQ(view->pixel_width(), 800);

  stage::ContextAttributes attributes;
  attributes.depth_bits = 16;
  attributes.multisampling = 4;
  stage::RenderView::set_context_attributes(attributes);
  EXPECT_EQ(stage::RenderView::context_attributes(), attributes);
  // Puts the default attributes back, so that later tests in this process do not inherit the
  // 16-bit depth and the multisampling.
  stage::RenderView::set_context_attributes({});
}

}  // namespace
