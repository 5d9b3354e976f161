// Numbers that are not numbers never reach a position: a NaN position is ignored, and a touch
// far beyond float range cannot poison the scroll view's offset or leave it gliding for ever.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "stage/director.h"
#include "stage/layer.h"
#include "stage/scroll_view.h"
#include "stage_null/harness.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(NonFinitePosition, NaNIsIgnoredAndTheOldPositionKept) {
  stage::Node node;
  node.set_position(10.0f, 20.0f);
  node.set_position(kNaN, 5.0f);
  node.set_position(stage::Vec2{5.0f, kNaN});
  EXPECT_EQ(node.position(), (stage::Vec2{10.0f, 20.0f}));
  node.set_position(30.0f, 40.0f);
  EXPECT_EQ(node.position(), (stage::Vec2{30.0f, 40.0f}));
}

class ScrollWithWildTouches : public ::testing::Test {
 protected:
  ScrollWithWildTouches() {
    auto scene = std::make_unique<stage::Scene>();
    view = scene->make_child<stage::ScrollView>(1, stage::Size{1024, 768});
    view->set_inner_size({3000, 768});
    stage::director().run_with_scene(std::move(scene));
    h.frames(1);
  }
  stage::testing::Harness h;
  stage::ScrollView* view = nullptr;
};

TEST_F(ScrollWithWildTouches, OffsetStaysANumberAndLaterDragsStillScroll) {
  for (const stage::Vec2 wild : {stage::Vec2{600, kInf}, stage::Vec2{kInf, 400},
                                 stage::Vec2{-kInf, 400}, stage::Vec2{kNaN, kNaN}}) {
    SCOPED_TRACE(::testing::Message() << wild.x << ", " << wild.y);
    h.down({500, 400});
    h.frames(1);
    h.move(wild);
    h.frames(1);
    h.up(wild);
    h.advance(2.0);  // any glide has ended
    EXPECT_FALSE(std::isnan(view->offset()));
    EXPECT_FALSE(std::isnan(view->container()->position().y));
    EXPECT_FALSE(view->is_scheduled("stage.scroll_view.glide"));

    view->set_offset(0.0f);
    h.down({800, 400});
    h.frames(1);
    h.move({700, 400});
    h.frames(1);
    h.move({600, 400});
    EXPECT_FLOAT_EQ(view->offset(), -200.0f) << "the next drag no longer scrolls";
    h.up({600, 400});
    view->set_offset(0.0f);
    h.advance(2.0);
  }
}

TEST_F(ScrollWithWildTouches, NaNOffsetIsIgnored) {
  view->set_offset(-300.0f);
  view->set_offset(kNaN);
  EXPECT_FLOAT_EQ(view->offset(), -300.0f);
  view->set_offset(-kInf);  // an infinite one clamps to the far end
  EXPECT_FLOAT_EQ(view->offset(), view->min_offset());
}

}  // namespace
