// Once a scene is built, a steady frame (actions, callbacks, drawing) allocates nothing.
//
// The test binary links the allocation counter, which replaces the global allocation functions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "core_fixtures.h"
#include "stage/action.h"
#include "stage/director.h"
#include "stage/label.h"
#include "stage/layer.h"
#include "stage/menu.h"
#include "stage/sprite.h"
#include "stage_null/harness.h"

namespace {

using stage::director;

// Builds a crowded scene with endless and one-shot actions, image changes, labels, a menu and two
// timers, then runs it in two phases. The first 40 frames go uncounted, and the next 120 run with
// the allocation counter on. The checks after the zero-allocation one prove that drawing, timers
// and actions were really busy in that time, so an idle scene cannot pass.
TEST(SteadyFrame, AllocatesNothingOnceTheSceneIsBuilt) {
  core_test::TempAssetDir dir;
  // Frame names longer than the small-string buffer, so re-imaging really reuses capacity.
  const std::vector<std::string> frames = {"customer_walk_frame_1.png", "customer_walk_frame_2.png",
                                           "customer_walk_frame_3.png"};
  for (const auto& f : frames) dir.png("1x", f, 80, 120);
  dir.png("1x", "background_counter.png", 1024, 768);
  dir.png("1x", "ingredient.png", 100, 83);
  dir.png("1x", "button.png", 120, 60);
  stage::testing::HarnessOptions options;
  options.asset_root = dir.root();
  stage::testing::Harness h(options);

  auto scene = std::make_unique<stage::Scene>();
  auto* layer = scene->make_child<stage::Layer>(0);
  layer->listen_to_touches();
  layer->make_child<stage::Sprite>(0, "background_counter.png")->set_anchor({0, 0});
  for (int i = 0; i < 18; ++i) {
    auto* item = layer->make_child<stage::Sprite>(1, "ingredient.png");
    // Lays the 18 items out as six columns by three rows. The row uses integer division before the
    // cast: item 17 is column 5, row 2, at (600, 266).
    item->set_position(100.0f + 100.0f * static_cast<float>(i % 6),
                       100.0f + 83.0f * static_cast<float>(i / 6));
    item->run_action(stage::repeat_forever(stage::sequence(
        stage::scale_to(0.5f, 1.1f), stage::ease_bounce_out(stage::scale_to(0.3f, 1.0f)))));
  }
  auto* customer = layer->make_child<stage::Sprite>(2, frames[0]);
  customer->run_action(stage::repeat_forever(stage::animate(frames, 0.1f, 1)));
  customer->run_action(stage::repeat_forever(
      stage::sequence(stage::rotate_by(1.5f, 3), stage::rotate_by(1.5f, -3))));
  auto* walker = layer->make_child<stage::Sprite>(2, frames[1]);
  walker->run_action(stage::sequence(stage::move_to(2.0f, {500, 300}), stage::delay(0.5f),
                                     stage::move_to(2.0f, {900, 300}), stage::fade_out(1.0f)));
  auto* score = layer->make_child<stage::Label>(3, "Score 120", "Runners.ttf", 40);
  score->set_position(900, 700);
  layer->make_child<stage::Label>(3, "LEVEL 7", "Runners.ttf", 50)->set_position(100, 700);
  auto* menu = layer->make_child<stage::Menu>(4);
  menu->add_item(
          std::make_unique<stage::MenuItemImage>("button.png", "button.png", [](stage::Node*) {}))
      ->set_position(512, 100);
  float bar = 1.0f;
  layer->schedule("bar", 0.001f, [&bar](float) { bar -= 0.00001f; });
  int seconds = 0;
  layer->schedule("clock", 1.0f, [&seconds](float) { ++seconds; });
  director().run_with_scene(std::move(scene));

  h.frames(40);  // warm up: caches, buffers and every frame name reach their final size

  bc_test::reset_allocation_count();
  // Counting is switched on just around the frames, so that whatever the checks below allocate
  // stays out of the number.
  bc_test::count_allocations(true);
  h.frames(120);
  bc_test::count_allocations(false);

  EXPECT_EQ(bc_test::allocations_counted(), 0);
  EXPECT_GT(director().render_queue().quads_this_frame(), 20u) << "the frames really drew";
  // 160 frames of 1/60 s make about 2.67 s, or some 2,660 calls at 0.001 s each, which take about
  // 0.027 off the bar. One call per frame would take off only 0.0016 and fail, so the timer has to
  // catch up several times within a frame.
  EXPECT_LT(bar, 0.99f);
  EXPECT_EQ(seconds, 2);
  // The walker's sequence lasts 2 + 0.5 + 2 + 1 = 5.5 s, so at 2.67 s it has just begun its second
  // move.
  EXPECT_EQ(walker->running_action_count(), 1u) << "the sequence ran through the whole window";
}

}  // namespace
