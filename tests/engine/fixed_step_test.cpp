// The fixed-step loop: real frame times become whole 1/60 s steps with capped catch-up and one
// drawing per displayed frame, and a window's steps keep the same clock as the headless runner's.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "stage/director.h"
#include "stage/fixed_step_loop.h"
#include "stage/layer.h"
#include "stage_null/null_backend.h"

namespace {

using stage::Director;
using stage::FixedStepLoop;

// The values the loop must have, written out: a test that read them from the loop would pass
// whatever they were.
constexpr double kStep = 1.0 / 60.0;

// A null view that counts the frames it shows.
class CountingView : public stage::null_backend::NullRenderView {
 public:
  CountingView() : NullRenderView("count", 1024, 768) {}
  void present() override { ++presents; }
  int presents = 0;
};

// A director of its own with a counting view and a running scene.
struct Rig {
  Director director;
  CountingView* view = nullptr;
  FixedStepLoop loop{director};
  Rig() {
    const Director::Use use(director);
    auto owned = std::make_unique<CountingView>();
    view = owned.get();
    director.set_view(std::move(owned));
    director.run_with_scene(std::make_unique<stage::Scene>());
  }
};

struct Case {
  const char* name;
  std::vector<double> frame_seconds;
  std::vector<int> steps_per_frame;
};

TEST(FixedStepLoop, TurnsFrameTimesIntoWholeStepsAndDrawsOncePerFrame) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"60 Hz", {kStep, kStep, kStep, kStep}, {1, 1, 1, 1}},
      {"120 Hz", {kStep / 2, kStep / 2, kStep / 2, kStep / 2}, {0, 1, 0, 1}},
      {"30 Hz", {2 * kStep, 2 * kStep}, {2, 2}},
      {"60 Hz with a jittering clock", {0.0166, 0.0167, 0.0166, 0.0168, 0.0165}, {1, 1, 1, 1, 1}},
      {"a stall is capped at a quarter second and not made up", {1.0, kStep}, {15, 1}},
      {"broken clock readings pass no time", {-1.0, nan, kStep}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    std::vector<int> steps;
    int total = 0;
    for (double seconds : c.frame_seconds) {
      steps.push_back(rig.loop.frame(seconds));
      total += steps.back();
    }
    EXPECT_EQ(steps, c.steps_per_frame);
    EXPECT_EQ(rig.view->presents, static_cast<int>(c.frame_seconds.size()));
    EXPECT_EQ(rig.director.frame_count(), static_cast<std::uint64_t>(total));

    // The same number of steps run by count (the headless runner) gives the very same clock.
    Rig headless;
    headless.loop.steps(total);
    EXPECT_EQ(headless.director.time(), rig.director.time());
    EXPECT_EQ(headless.view->presents, total > 0 ? 1 : 0) << "only the last step is drawn";
    EXPECT_NEAR(rig.director.time(), total * kStep, 1e-6);
  }
}

TEST(FixedStepLoop, RunsNothingAndSavesNothingWhileTheAnimationIsStopped) {
  Rig rig;
  int after_step_calls = 0;
  rig.loop.set_after_step([&] { ++after_step_calls; });
  rig.loop.frame(kStep / 2);
  rig.director.stop_animation();
  EXPECT_EQ(rig.loop.frame(10.0), 0);
  EXPECT_EQ(rig.view->presents, 1);
  rig.director.start_animation();
  EXPECT_EQ(rig.loop.frame(kStep / 2), 0) << "the half step from before the stop is gone";
  EXPECT_EQ(rig.loop.frame(kStep / 2), 1);
  EXPECT_EQ(after_step_calls, 1);
}

TEST(FixedStepLoop, CallbacksSeeEveryCaughtUpStepButOnlyTheLastIsDrawn) {
  Rig rig;
  std::vector<float> deltas;
  {
    const Director::Use use(rig.director);
    rig.director.running_scene()->schedule("tick", 0.0f, [&](float dt) { deltas.push_back(dt); });
  }
  rig.loop.frame(1.0 / 20.0);  // three steps' worth
  EXPECT_EQ(deltas, (std::vector<float>(3, static_cast<float>(kStep))));
  EXPECT_EQ(rig.view->presents, 1);
}

}  // namespace
