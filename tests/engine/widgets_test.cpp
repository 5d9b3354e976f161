// Menus, image buttons and the scroll view, driven by touches as a player would.
#include <gtest/gtest.h>

#include <memory>

#include "core_fixtures.h"
#include "stage/director.h"
#include "stage/image_button.h"
#include "stage/layer.h"
#include "stage/menu.h"
#include "stage/scroll_view.h"
#include "stage_null/harness.h"

namespace {

using stage::director;
using stage::testing::Harness;
using stage::testing::HarnessOptions;

class Widgets : public ::testing::Test {
 protected:
  Widgets() : h(options_for(assets)) {
    auto scene = std::make_unique<stage::Scene>();
    scene_ = scene.get();
    director().run_with_scene(std::move(scene));
    // A listener behind everything, to see which touches get through.
    stage::TouchListener l;
    l.began = [this](const stage::Touch&) {
      ++background_touches;
      return true;
    };
    scene_->add_touch_listener(std::move(l));
  }

  static HarnessOptions options_for(core_test::TempAssetDir& dir) {
    dir.png("1x", "button.png", 100, 50);
    dir.png("1x", "button_down.png", 100, 50);
    dir.png("1x", "big.png", 200, 200);
    HarnessOptions options;
    options.asset_root = dir.root();
    return options;
  }

  core_test::TempAssetDir assets;
  Harness h;
  stage::Scene* scene_ = nullptr;
  int background_touches = 0;
};

TEST_F(Widgets, MenuFiresOnReleaseInsideTheItemThePressBeganOn) {
  auto* menu = scene_->make_child<stage::Menu>(1);
  int clicks = 0;
  stage::Node* sender = nullptr;
  auto* item = menu->add_item(
      std::make_unique<stage::MenuItemImage>("button.png", "button_down.png", [&](stage::Node* s) {
        ++clicks;
        sender = s;
      }));
  item->set_position(200, 100);  // covers (150, 75) - (250, 125)
  EXPECT_EQ(item->content_size(), (stage::Size{100, 50}));

  h.down({150, 75});  // the corner counts
  EXPECT_TRUE(item->selected());
  h.frames(1);
  h.up({150, 75});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sender, item);
  EXPECT_FALSE(item->selected());
  EXPECT_EQ(background_touches, 0) << "a menu swallows the touches it claims";

  // Out and back in: the item follows the finger and fires on the release inside.
  h.down({200, 100});
  h.move({400, 400});
  EXPECT_FALSE(item->selected());
  h.move({210, 110});
  EXPECT_TRUE(item->selected());
  h.up({210, 110});
  EXPECT_EQ(clicks, 2);

  // Released outside: nothing.
  h.down({200, 100});
  h.move({400, 400});
  h.up({400, 400});
  EXPECT_EQ(clicks, 2);

  // A press that began outside every item is not the menu's.
  h.down({400, 400});
  h.move({200, 100});
  h.up({200, 100});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(background_touches, 1);
}

TEST_F(Widgets, MenuPicksTheFrontMostEnabledItem) {
  auto* menu = scene_->make_child<stage::Menu>(1);
  int back = 0, front = 0;
  auto* back_item = menu->add_item(
      std::make_unique<stage::MenuItemImage>("button.png", "", [&](stage::Node*) { ++back; }));
  auto* front_item = menu->add_item(
      std::make_unique<stage::MenuItemImage>("button.png", "", [&](stage::Node*) { ++front; }));
  back_item->set_position(200, 100);
  front_item->set_position(220, 100);
  h.tap(230, 100);
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
  front_item->set_enabled(false);
  h.tap(230, 100);
  EXPECT_EQ(back, 1);
  EXPECT_EQ(front, 1);
  // Re-imaging an item takes the new image's size for hit tests.
  back_item->set_normal_image("big.png");
  EXPECT_EQ(back_item->normal_image(), "big.png");
  h.tap(290, 190);
  EXPECT_EQ(back, 2);
}

TEST_F(Widgets, MenuItemsFollowTheMenusTransform) {
  auto* menu = scene_->make_child<stage::Menu>(1);
  menu->set_scale(0.5f);  // a popup menu scaled down: its items shrink towards the origin
  int clicks = 0;
  auto* item = menu->add_item(
      std::make_unique<stage::MenuItemImage>("button.png", "", [&](stage::Node*) { ++clicks; }));
  item->set_position(400, 400);
  h.tap(400, 400);
  EXPECT_EQ(clicks, 0);
  h.tap(200, 200);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, ImageButtonFiresOnReleaseInsideAndSwallows) {
  int clicks = 0;
  auto* button = scene_->make_child<stage::ImageButton>(1, "button.png", "button_down.png",
                                                        [&](stage::Node*) { ++clicks; });
  button->set_position(500, 300);
  h.down({500, 300});
  EXPECT_TRUE(button->pressed());
  h.move({520, 310});  // outside a scroll view a small wander keeps the press
  h.up({520, 310});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(background_touches, 0);

  h.down({500, 300});
  h.move({800, 300});
  EXPECT_FALSE(button->pressed());
  h.up({800, 300});
  EXPECT_EQ(clicks, 1);

  button->set_enabled(false);
  h.tap(500, 300);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(background_touches, 1);
}

class ScrollWidgets : public Widgets {
 protected:
  ScrollWidgets() {
    view = scene_->make_child<stage::ScrollView>(1, stage::Size{1024, 768});
    view->set_inner_size({3000, 768});
    button = view->container()->make_child<stage::ImageButton>(0, "button.png", "button_down.png",
                                                               [this](stage::Node*) { ++clicks; });
    button->set_position(300, 300);
  }
  stage::ScrollView* view = nullptr;
  stage::ImageButton* button = nullptr;
  int clicks = 0;
};

TEST_F(ScrollWidgets, ATapOnAButtonInsideFiresWithoutScrolling) {
  EXPECT_FLOAT_EQ(view->min_offset(), 1024.0f - 3000.0f);
  h.down({300, 300});
  h.frames(1);
  h.move({305, 300});  // within the drag-cancel distance
  h.frames(1);
  h.up({305, 300});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(view->offset(), 0.0f);
}

TEST_F(ScrollWidgets, ADragCancelsThePressAndScrollsInstead) {
  h.down({300, 300});
  for (int i = 1; i <= 10; ++i) {
    h.frames(1);
    h.move({300.0f - 10.0f * static_cast<float>(i), 300});
  }
  EXPECT_TRUE(view->dragging());
  EXPECT_FALSE(button->pressed());
  EXPECT_FLOAT_EQ(view->offset(), -100.0f);
  h.frames(20);  // hold still before letting go: no flick
  h.up({200, 300});
  EXPECT_EQ(clicks, 0);
  h.frames(30);
  EXPECT_FLOAT_EQ(view->offset(), -100.0f);
  // The button moved with the container and is hit where it now is.
  h.tap(200, 300);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollWidgets, OffsetIsClampedToTheEndsWithoutBounce) {
  h.down({600, 300});
  h.frames(1);
  h.move({900, 300});  // dragging right at the left end: nothing to reveal
  EXPECT_FLOAT_EQ(view->offset(), 0.0f);
  h.frames(1);
  h.move({-5000, 300});
  EXPECT_FLOAT_EQ(view->offset(), view->min_offset());
  h.frames(1);
  h.up({-5000, 300});
  h.frames(60);
  EXPECT_FLOAT_EQ(view->offset(), view->min_offset()) << "stays at the end, no spring back";
  view->set_offset(50);
  EXPECT_FLOAT_EQ(view->offset(), 0.0f);
}

TEST_F(ScrollWidgets, AFlickGlidesOnAndSlowsToAStop) {
  h.down({800, 300});
  for (int i = 1; i <= 5; ++i) {
    h.frames(1);
    h.move({800.0f - 20.0f * static_cast<float>(i), 300});  // 1200 points per second
  }
  h.up({700, 300});
  const float at_release = view->offset();
  h.frames(10);
  const float after_a_bit = view->offset();
  EXPECT_LT(after_a_bit, at_release - 50.0f) << "keeps moving after the finger left";
  h.advance(3.0);
  const float settled = view->offset();
  EXPECT_GT(settled, view->min_offset()) << "friction stops it before the far end";
  h.advance(1.0);
  EXPECT_FLOAT_EQ(view->offset(), settled);

  // A new touch stops a glide at once.
  h.down({800, 300});
  for (int i = 1; i <= 5; ++i) {
    h.frames(1);
    h.move({800.0f - 20.0f * static_cast<float>(i), 300});
  }
  h.up({700, 300});
  h.frames(5);
  h.down({700, 300});
  const float caught = view->offset();
  h.frames(30);
  EXPECT_FLOAT_EQ(view->offset(), caught);
  h.up({700, 300});
}

TEST_F(ScrollWidgets, AButtonOutsideTheViewsWindowCannotBePressed) {
  view->set_content_size({500, 768});  // a window over the left part of the screen only
  view->set_inner_size({3000, 768});
  button->set_position(700, 300);  // on screen, but beyond the window's right edge
  h.tap(700, 300);
  EXPECT_EQ(clicks, 0);
  view->set_offset(-400);  // scrolled into the window at x = 300
  h.tap(300, 300);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
