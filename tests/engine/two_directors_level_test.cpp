// Two directors on one thread, each running a small level (moving and repeating actions, a
// schedule, a touch listener, store writes, particle bursts), stepped in turn: neither's clock,
// actions, schedules, touches or store moves because of the other. The action pool, the
// recycling allocator and the emitters' particle pools are free lists shared by the process;
// this checks that sharing them changes nothing either director sees.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stage/action.h"
#include "stage/director.h"
#include "stage/layer.h"
#include "stage/particle_emitter.h"
#include "stage/render_view.h"
#include "stage/store.h"
#include "stage_null/harness.h"
#include "stage_null/null_backend.h"

namespace {

using stage::Director;
using stage::Vec2;

// One level: a walker that moves back and forth for ever, a schedule counting passes into the
// store, a layer counting taps, and a particle burst started with every tap.
struct Level {
  Director director;
  stage::Layer* layer = nullptr;
  stage::Node* walker = nullptr;
  int passes = 0;
  int taps = 0;
  int turns = 0;

  Level(float stride, const std::string& asset_root) {
    const Director::Use use(director);
    stage::null_backend::install_view_factory(1024, 768);
    auto view = stage::RenderView::create("two-directors");
    view->set_design_resolution(1024.0f, 768.0f, stage::FitPolicy::FixedHeight);
    director.set_view(std::move(view));
    director.set_store(std::make_unique<stage::MemoryStore>());
    director.assets().set_root(asset_root);

    auto scene = std::make_unique<stage::Scene>();
    layer = scene->make_child<stage::Layer>(0);
    walker = layer->make_child<stage::Node>(1);
    walker->run_action(stage::repeat_forever(stage::sequence(stage::move_to(0.5f, {stride, 0.0f}),
                                                             stage::call([this] { ++turns; }),
                                                             stage::move_to(0.5f, {0.0f, 0.0f}))));
    layer->schedule("count", 0.0f, [this](float) {
      ++passes;
      director.store().set_int("passes", passes);
    });
    stage::TouchListener listener;
    listener.began = [](const stage::Touch&) { return true; };
    listener.ended = [this](const stage::Touch&) {
      ++taps;
      layer->make_child<stage::ParticleEmitter>(2, "burst.plist");
    };
    layer->add_touch_listener(std::move(listener));
    director.run_with_scene(std::move(scene));
  }

  void frame() { director.step_frame(1.0f / 60.0f); }
  void tap() {
    director.touch_down({500.0f, 400.0f});
    frame();
    director.touch_up({500.0f, 400.0f});
  }
};

TEST(TwoDirectors, EachRunsItsLevelUndisturbedByTheOther) {
  const stage::testing::Harness process;  // the process's director, for the test's asset folder
  const std::string assets = stage::director().assets().root();
  Level a(100.0f, assets);
  Level b(300.0f, assets);
  Level alone(100.0f,
              assets);  // the same level as `a`, stepped with no neighbour between its frames

  // 90 frames of `a` and `alone`, 45 of `b`, interleaved; `b` is tapped three times and `a` once.
  for (int i = 0; i < 90; ++i) {
    a.frame();
    alone.frame();
    if (i % 2 == 0) b.frame();
    if (i == 20 || i == 50 || i == 70) b.tap();
    if (i == 30) {
      a.tap();
      alone.tap();
    }
  }

  EXPECT_EQ(a.director.frame_count(), alone.director.frame_count());
  EXPECT_DOUBLE_EQ(a.director.time(), alone.director.time());
  EXPECT_EQ(a.walker->position(), alone.walker->position()) << "a's actions ran as if alone";
  EXPECT_EQ(a.turns, alone.turns);
  EXPECT_EQ(a.passes, alone.passes);
  EXPECT_EQ(a.taps, 1);
  EXPECT_EQ(alone.taps, 1);
  EXPECT_EQ(b.taps, 3) << "each director's touches reach its own listener only";
  EXPECT_EQ(b.director.frame_count(), 45u + 3u);
  EXPECT_EQ(b.passes, static_cast<int>(b.director.frame_count()));
  EXPECT_EQ(a.director.store().get_int("passes"), a.passes);
  EXPECT_EQ(b.director.store().get_int("passes"), b.passes) << "each director writes its store";
  EXPECT_NE(a.passes, b.passes);
  EXPECT_EQ(a.walker->running_action_count(), 1u);
  EXPECT_EQ(b.walker->running_action_count(), 1u);

  // Tearing one down leaves the other's actions and schedule running.
  const Vec2 before = b.walker->position();
  const int passes_before = b.passes;
  a.director.reset();
  for (int i = 0; i < 10; ++i) b.frame();
  EXPECT_NE(b.walker->position(), before);
  EXPECT_EQ(b.passes, passes_before + 10);
}

}  // namespace
