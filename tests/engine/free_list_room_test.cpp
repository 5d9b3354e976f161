// Nodes dropped during a level (a served order, finished effects) are freed at the end of the
// frame from a list that already has room: dropping them allocates nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "core_fixtures.h"
#include "stage/director.h"
#include "stage/layer.h"
#include "stage/sprite.h"
#include "stage_null/harness.h"

namespace {

using stage::director;

TEST(FreeList, DroppingNodesMidLevelAllocatesNothing) {
  core_test::TempAssetDir dir;
  dir.png("1x", "plate_item.png", 60, 40);
  stage::testing::HarnessOptions options;
  options.asset_root = dir.root();
  stage::testing::Harness h(options);

  // Both ways a scene comes in: at once, and through a change that takes effect in a frame.
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replace_scene" : "run_with_scene");
    auto scene = std::make_unique<stage::Scene>();
    auto* layer = scene->make_child<stage::Layer>(0);
    std::vector<stage::Node*> items;
    for (int i = 0; i < 100; ++i)
      items.push_back(layer->make_child<stage::Sprite>(1, "plate_item.png"));
    auto* tray = layer->make_child<stage::Layer>(2);
    for (int i = 0; i < 50; ++i) tray->make_child<stage::Sprite>(1, "plate_item.png");
    if (replaced) {
      director().replace_scene(std::move(scene), 0.0f);
    } else {
      director().run_with_scene(std::move(scene));
    }
    h.frames(2);
    ASSERT_EQ(layer->child_count(), 101u) << "the scene is running";

    bc_test::reset_allocation_count();
    bc_test::count_allocations(true);
    for (stage::Node* item : items) item->remove_from_parent();
    tray->remove_all_children();
    h.frames(1);
    bc_test::count_allocations(false);

    EXPECT_EQ(bc_test::allocations_counted(), 0);
    EXPECT_EQ(layer->child_count(), 1u) << "the nodes were really dropped";
  }
}

}  // namespace
