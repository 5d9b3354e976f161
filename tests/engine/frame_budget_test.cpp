// The share of the resolution a view renders at, from the times between presented frames.
#include "stage/frame_budget.h"

#include <gtest/gtest.h>

namespace {

// Feeds `seconds` of frames `interval_ms` apart; returns the share after them.
struct Clock {
  stage::FrameBudget budget;
  double now = 0.0;
  double run(double seconds, double interval_ms) {
    for (double end = now + seconds * 1000.0; now < end;) {
      now += interval_ms;
      budget.frame(now);
    }
    return budget.share();
  }
  // Seconds of frames `interval_ms` apart until the share changes (at most `limit`).
  double until_change(double interval_ms, double limit = 60.0) {
    const double from = budget.share(), start = now;
    while (budget.share() == from && now - start < limit * 1000.0) {
      now += interval_ms;
      budget.frame(now);
    }
    return (now - start) / 1000.0;
  }
};

constexpr double k60 = 1000.0 / 60.0;

TEST(FrameBudget, FramesOnTimeKeepTheFullResolution) {
  Clock clock;
  EXPECT_EQ(clock.run(20, k60), 1.0);
  // A 120 Hz display on time, and one frame in a while that is late.
  Clock fast;
  fast.run(5, k60 / 2);
  for (int i = 0; i < 20; ++i) {
    fast.run(1, k60 / 2);
    fast.budget.frame(fast.now += 40.0);
  }
  EXPECT_EQ(fast.budget.share(), 1.0);
}

TEST(FrameBudget, MissedFramesLowerItStepByStepNeverBelowTheFloor) {
  struct Case {
    const char* what;
    double before_ms, slow_ms;
  };
  const Case cases[] = {
      {"30 fps on a 60 Hz display", k60, 2 * k60},
      {"slow from the first frame", 2 * k60, 2 * k60},
      {"60 fps on a 120 Hz display", k60 / 2, k60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clock clock;
    clock.run(1, c.before_ms);
    const double after_one_second = clock.run(1, c.slow_ms);
    EXPECT_LT(after_one_second, 1.0);
    EXPECT_GE(after_one_second, 0.75) << "a step at a time";
    EXPECT_EQ(clock.run(30, c.slow_ms), 0.5);
  }
}

TEST(FrameBudget, ItGoesBackUpWhenThereIsTimeAndWaitsLongerAfterAFailedStep) {
  Clock clock;
  clock.run(10, 2 * k60);
  ASSERT_EQ(clock.budget.share(), 0.5);
  const double first_wait = clock.until_change(k60);
  EXPECT_NEAR(first_wait, 3.0, 0.6);
  EXPECT_EQ(clock.budget.share(), 0.625);
  // The step up brings the late frames back: it is taken back at once...
  EXPECT_LE(clock.until_change(2 * k60), 1.05);
  EXPECT_EQ(clock.budget.share(), 0.5);
  // ... and the next try waits twice as long.
  EXPECT_NEAR(clock.until_change(k60), 6.0, 0.6);
  // Frames on time from then on bring the full resolution back.
  EXPECT_EQ(clock.run(60, k60), 1.0);
}

TEST(FrameBudget, PausesAreNotSlowFrames) {
  Clock clock;
  clock.run(2, k60);
  for (int i = 0; i < 100; ++i) clock.budget.frame(clock.now += 2000.0);  // a hidden page
  EXPECT_EQ(clock.budget.share(), 1.0);
  clock.budget.forget_last_frame();
  clock.now += 100.0;
  clock.budget.frame(clock.now);
  EXPECT_EQ(clock.run(5, k60), 1.0);
}

}  // namespace
