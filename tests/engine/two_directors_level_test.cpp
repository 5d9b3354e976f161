// Two directors side by side, each running a small level (moving and repeating actions, a
// schedule, a touch listener, store writes, particle bursts): stepped in turn on one thread or
// at once on two, neither's clock, actions, schedules, touches, store or recycled memory moves
// because of the other. Each director's block pool (actions, emitters) is its own: a level
// stepped beside another allocates exactly as when alone, and a director that goes takes its
// pool with it while the other runs on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "stage/action.h"
#include "stage/block_pool.h"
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
  // What a run leaves: the clock, the walker's place and the counts, and the pool's figures.
  auto outcome() const {
    const stage::BlockPool::Stats pool = director.block_pool().stats();
    return std::make_tuple(director.frame_count(), walker->position().x, walker->position().y,
                           turns, passes, taps, pool.fresh, pool.reused, pool.in_use, pool.waiting);
  }
  // 120 frames with a tap every 25.
  void play() {
    for (int i = 0; i < 120; ++i) {
      frame();
      if (i % 25 == 0) tap();
    }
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

  EXPECT_EQ(a.outcome(), alone.outcome()) << "a's pool served a as if it were alone";
  const auto handed_out = [](const Level& level) {
    const stage::BlockPool::Stats pool = level.director.block_pool().stats();
    return pool.fresh + pool.reused;
  };
  EXPECT_GT(handed_out(b), handed_out(a))
      << "b's three bursts came from b's pool, a's one from a's";

  // Tearing one down leaves the other's actions and schedule running.
  const Vec2 before = b.walker->position();
  const int passes_before = b.passes;
  a.director.reset();
  for (int i = 0; i < 10; ++i) b.frame();
  EXPECT_NE(b.walker->position(), before);
  EXPECT_EQ(b.passes, passes_before + 10);
}

TEST(TwoDirectors, OneGoesWhileTheOtherRunsOnAndItsLastActionIsFreedLater) {
  const stage::testing::Harness process;
  const std::string assets = stage::director().assets().root();
  auto gone = std::make_unique<Level>(100.0f, assets);
  Level stays(300.0f, assets);
  stage::ActionPtr kept;
  {
    const Director::Use use(gone->director);
    kept = stage::move_to(1.0f, {1.0f, 1.0f});  // made from the going director's pool
  }
  for (int i = 0; i < 30; ++i) {
    gone->frame();
    stays.frame();
  }
  gone->tap();
  stays.tap();
  const stage::BlockPool::Stats before = stays.director.block_pool().stats();
  gone.reset();  // its scene, actions, emitters and pool go; `kept` still holds one block
  EXPECT_EQ(stays.director.block_pool().stats().in_use, before.in_use);
  const Vec2 at = stays.walker->position();
  for (int i = 0; i < 20; ++i) stays.frame();
  EXPECT_NE(stays.walker->position(), at);
  EXPECT_EQ(stays.walker->running_action_count(), 1u);
  kept.reset();  // the last block of the gone pool goes back to the heap (ASan watches)
  for (int i = 0; i < 10; ++i) stays.frame();
  EXPECT_EQ(stays.taps, 1);
}

TEST(TwoDirectors, TwoThreadsEachRunALevelAsItRunsAlone) {
  const stage::testing::Harness process;
  const std::string assets = stage::director().assets().root();
  Level alone(100.0f, assets);
  alone.play();

  // Made and played on threads of their own at the same time: nothing of one director, its
  // current-director slot or its pools is shared with the other.
  std::unique_ptr<Level> first, second;
  std::thread one([&] {
    first = std::make_unique<Level>(100.0f, assets);
    first->play();
  });
  std::thread two([&] {
    second = std::make_unique<Level>(100.0f, assets);
    second->play();
  });
  one.join();
  two.join();
  EXPECT_EQ(first->outcome(), alone.outcome());
  EXPECT_EQ(second->outcome(), alone.outcome());
  EXPECT_EQ(alone.taps, 5);
}

}  // namespace
