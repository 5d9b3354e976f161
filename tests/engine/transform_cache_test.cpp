// A node remembers its transform between frames; every property the transform depends on must
// make it afresh, and an unrotated node's shortcut must give what the full formula gives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "stage/node.h"
#include "stage_null/harness.h"

namespace {

using stage::Affine;
using stage::Node;

// The transform from first principles: translate(position) * rotate(-rotation) * scale *
// translate(-anchor point).
Affine expected(const Node& n) {
  // The angle is negated because a positive rotation turns clockwise while y points up. The
  // trigonometry is done in double and narrowed afterwards; the bit-for-bit test compares against
  // these exact floats.
  const double radians = -static_cast<double>(n.rotation()) * std::numbers::pi / 180.0;
  const float cs = static_cast<float>(std::cos(radians));
  const float sn = static_cast<float>(std::sin(radians));
  Affine m;
  m.a = cs * n.scale_x();
  m.b = sn * n.scale_x();
  m.c = -sn * n.scale_y();
  m.d = cs * n.scale_y();
  const float ax = n.anchor().x * n.content_size().width;
  const float ay = n.anchor().y * n.content_size().height;
  // The translation is chosen so that the anchor point lands on the position. With size 64 by 32,
  // anchor {0.25, 0.75}, scale 1.5 and -2 and no rotation, the anchor point is (16, 24), and
  // position (10, 20) gives tx = 10 - 24 = -14 and ty = 20 + 48 = 68.
  m.tx = n.position().x - (m.a * ax + m.c * ay);
  m.ty = n.position().y - (m.b * ax + m.d * ay);
  return m;
}

void expect_same(const Affine& got, const Affine& want) {
  // EXPECT_FLOAT_EQ allows a few units in the last place, so rotated transforms need not match to
  // the bit.
  EXPECT_FLOAT_EQ(got.a, want.a);
  EXPECT_FLOAT_EQ(got.b, want.b);
  EXPECT_FLOAT_EQ(got.c, want.c);
  EXPECT_FLOAT_EQ(got.d, want.d);
  EXPECT_FLOAT_EQ(got.tx, want.tx);
  EXPECT_FLOAT_EQ(got.ty, want.ty);
}

struct Change {
  const char* what;
  std::function<void(Node&)> apply;
};

TEST(TransformCache, EveryPropertyChangeIsSeenAfterTheTransformWasRead) {
  stage::testing::Harness h;
  const Change changes[] = {
      {"position", [](Node& n) { n.set_position(30, -7); }},
      {"position vector",
       [](Node& n) {
         n.set_position(stage::Vec2{-4, 9});
       }},
      {"anchor",
       [](Node& n) {
         n.set_anchor({0.0f, 1.0f});
       }},
      {"scale", [](Node& n) { n.set_scale(2.5f); }},
      {"scale x and y", [](Node& n) { n.set_scale(0.5f, 3.0f); }},
      {"scale x", [](Node& n) { n.set_scale_x(-1.0f); }},
      {"scale y", [](Node& n) { n.set_scale_y(0.25f); }},
      {"rotation", [](Node& n) { n.set_rotation(33.0f); }},
      {"rotation back to zero", [](Node& n) { n.set_rotation(0.0f); }},
      {"content size",
       [](Node& n) {
         n.set_content_size({40, 10});
       }},
  };
  Node node;
  node.set_content_size({100, 50});
  // One node goes through all the changes, so they add up and their order counts. It starts
  // rotated, which exercises the full formula; after the rotation returns to zero, the content
  // size change is checked without rotation.
  node.set_rotation(12.0f);
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    (void)node.node_to_parent();  // read, so a stale copy would be kept
    change.apply(node);
    expect_same(node.node_to_parent(), expected(node));
  }
}

TEST(TransformCache, UnrotatedShortcutMatchesTheFullFormulaBitForBit) {
  stage::testing::Harness h;
  for (const float rotation : {0.0f, -0.0f}) {
    Node node;
    node.set_content_size({64, 32});
    node.set_scale(1.5f, -2.0f);
    node.set_anchor({0.25f, 0.75f});
    node.set_position(10, 20);
    node.set_rotation(rotation);
    const Affine got = node.node_to_parent();
    const Affine want = expected(node);
    for (auto [g, w] : {std::pair{got.a, want.a},
                        {got.b, want.b},
                        {got.c, want.c},
                        {got.d, want.d},
                        {got.tx, want.tx},
                        {got.ty, want.ty}}) {
      EXPECT_EQ(g, w);
      // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign is checked separately. Rotation 0.0 is
      // negated to -0.0, which makes both b and c -0.0 here; rotation -0.0 makes both +0.0. A
      // shortcut that always stored plain zeros would fail the first case.
      EXPECT_EQ(std::signbit(g), std::signbit(w)) << "rotation " << rotation;
    }
  }
}

TEST(TransformCache, ParentChangesReachTheWorldTransform) {
  stage::testing::Harness h;
  Node parent;
  // With no size, the parent's anchor point is at its origin whatever the anchor is, so it adds no
  // offset.
  parent.set_content_size({0, 0});
  Node* child = parent.make_child<Node>(0);
  child->set_content_size({10, 10});
  child->set_anchor({0, 0});
  EXPECT_FLOAT_EQ(child->to_world_space({0, 0}).x, 0.0f);
  // Only the parent changes here, so the child's own remembered transform stays right while its
  // world result must still move.
  parent.set_position(100, 0);
  EXPECT_FLOAT_EQ(child->to_world_space({0, 0}).x, 100.0f);
  parent.set_rotation(90.0f);  // clockwise on screen: the child's +x points down
  const stage::Vec2 p = child->to_world_space({10, 0});
  // Rotated by 90 degrees, (10, 0) becomes (0, -10), and the parent's position adds 100 to x. The
  // cosine of the rounded angle is not exactly zero, hence the tolerance.
  EXPECT_NEAR(p.x, 100.0f, 1e-4);
  EXPECT_NEAR(p.y, -10.0f, 1e-4);
}

}  // namespace
