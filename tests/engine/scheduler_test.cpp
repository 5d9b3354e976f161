// The scheduler's rules, checked on the engine alone with several frame lengths.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "stage/director.h"
#include "stage/layer.h"
#include "stage_null/harness.h"

namespace {

using stage::director;
using stage::testing::Harness;

struct FrameCase {
  const char* name;
  std::vector<double> pattern;  // repeated until the total time is reached
};

class SubFrameInterval : public ::testing::TestWithParam<FrameCase> {};

// Rule 1: an interval shorter than a frame fires once per whole interval passed, whatever the
// frame length; ten seconds of 0.001 s make exactly 10 000 calls.
TEST_P(SubFrameInterval, FiresOncePerWholeIntervalOverTenSeconds) {
  Harness h;
  stage::Node owner;
  int calls = 0;
  owner.schedule("tick", 0.001f, [&](float) { ++calls; });
  const std::vector<double>& pattern = GetParam().pattern;
  double total = 0.0;
  std::size_t i = 0;
  int frames = 0;
  while (total < 10.0 - 1e-9) {
    const double dt = pattern[i++ % pattern.size()];
    director().step_frame(static_cast<float>(dt));
    total += dt;
    ++frames;
  }
  EXPECT_EQ(calls, 10000) << "after " << frames << " frames";
  director().step_frame(0.0005f);
  EXPECT_EQ(calls, 10000);  // half an interval is not a call
}

INSTANTIATE_TEST_SUITE_P(
    FrameLengths, SubFrameInterval,
    ::testing::Values(FrameCase{"sixtieth", {1.0 / 60.0}}, FrameCase{"thirtieth", {1.0 / 30.0}},
                      FrameCase{"hundred_forty_fourth", {1.0 / 144.0}},
                      // Uneven frames that add up to 0.1 s per cycle of five.
                      FrameCase{"jittered", {0.013, 0.021, 0.017, 0.031, 0.018}}),
    [](const ::testing::TestParamInfo<FrameCase>& p) { return std::string(p.param.name); });

// Rule 1 with intervals longer than a frame: the remainder carries, so there is no drift.
TEST(Scheduler, CarriesTheRemainderFromCallToCall) {
  Harness h;
  stage::Node owner;
  std::vector<double> at;
  owner.schedule("tick", 0.3f, [&](float) { at.push_back(director().time()); });
  h.frames(12, 0.25);  // 3 s
  ASSERT_EQ(at.size(), 10u);
  // Each call happens in the frame whose end first reaches k * 0.3 s.
  EXPECT_DOUBLE_EQ(at[0], 0.25);  // time() is the start of the frame the call ran in
  EXPECT_DOUBLE_EQ(at[3], 1.0);
  EXPECT_DOUBLE_EQ(at[9], 2.75);
}

// Rule 2: scheduling a key that is already scheduled restarts it.
TEST(Scheduler, ReschedulingRestartsAFullIntervalLater) {
  Harness h;
  stage::Node owner;
  int calls = 0;
  owner.schedule("tick", 1.0f, [&](float) { ++calls; });
  h.advance(0.5);
  owner.schedule("tick", 1.0f, [&](float) { ++calls; });
  h.advance(0.9);
  EXPECT_EQ(calls, 0) << "would have fired at 1.0 s without the restart";
  h.advance(0.2);
  EXPECT_EQ(calls, 1);

  // A once-callback over a repeating key replaces it: one more call, then nothing.
  owner.schedule_once("tick", 0.5f, [&](float) { calls += 10; });
  h.advance(3.0);
  EXPECT_EQ(calls, 11);
  EXPECT_FALSE(owner.is_scheduled("tick"));
}

// Rule 3: callbacks due in one pass run in first-scheduled order; a restart keeps its place,
// and a restart by an earlier callback pushes a later one a full interval on.
TEST(Scheduler, SamePassOrderIsFirstScheduledOrder) {
  Harness h;
  stage::Node owner;
  std::vector<std::string> log;
  auto note = [&](const char* what) { return [&log, what](float) { log.push_back(what); }; };
  owner.schedule("a", 1.0f, note("a"));
  owner.schedule("b", 1.0f, note("b"));
  h.advance(0.5);
  // Restart b first, then a: both are due together at 1.0 s, and a still goes first.
  owner.schedule("b", 0.5f, note("b"));
  owner.schedule("a", 0.5f, note("a"));
  h.advance(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(Scheduler, TwoCallbacksDueTogetherAndTheSecondPushesTheFirstOn) {
  Harness h;
  stage::Node owner;
  std::vector<std::pair<std::string, double>> log;
  auto stamp = [&](const char* what) { log.emplace_back(what, director().time()); };
  std::function<void(float)> first = [&](float) { stamp("first"); };
  owner.schedule_once("first", 1.0f, first);
  owner.schedule_once("second", 1.0f, [&](float) {
    stamp("second");
    owner.schedule_once("first", 1.0f, first);
  });
  h.advance(1.0);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].first, "first");
  EXPECT_EQ(log[1].first, "second");
  EXPECT_DOUBLE_EQ(log[0].second, log[1].second) << "same pass";
  h.advance(0.99);
  EXPECT_EQ(log.size(), 2u);
  h.advance(0.02);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2].first, "first");

  // The other way round: the earlier callback restarts the later one, which was due in the same
  // pass; it is pushed a full interval on and does not fire now.
  log.clear();
  stage::Node other;
  std::function<void(float)> late = [&](float) { stamp("late"); };
  other.schedule_once("early", 1.0f, [&](float) {
    stamp("early");
    other.schedule("late", 1.0f, late);
  });
  other.schedule("late", 1.0f, late);
  h.advance(1.0);
  EXPECT_EQ(log.size(), 1u);
  h.advance(0.99);
  EXPECT_EQ(log.size(), 1u);
  h.advance(0.02);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].first, "early");
  EXPECT_EQ(log[1].first, "late") << "pushed on, not dropped";
}

// Rule 4: a callback scheduled during a pass first runs in a later pass.
TEST(Scheduler, ScheduledDuringAPassWaitsForTheNextPass) {
  Harness h;
  stage::Node owner;
  int zero_delay = 0;
  int fast = 0;
  owner.schedule_once("starter", 0.0f, [&](float) {
    owner.schedule_once("zero", 0.0f, [&](float) { ++zero_delay; });
    owner.schedule("fast", 0.001f, [&](float) { ++fast; });
  });
  h.frames(1);
  EXPECT_EQ(zero_delay, 0);
  EXPECT_EQ(fast, 0) << "it does not catch up on the pass it was made in";
  h.frames(1);
  EXPECT_EQ(zero_delay, 1);
  EXPECT_EQ(fast, 16);  // 1/60 s holds 16 whole milliseconds; the rest carries
  h.frames(2);
  EXPECT_EQ(zero_delay, 1);
  EXPECT_EQ(fast, 50);
}

// Rule 5: callbacks may unschedule themselves or others and remove nodes.
TEST(Scheduler, CallbacksMayUnscheduleAndRemoveSafely) {
  Harness h;
  auto scene = std::make_unique<stage::Scene>();
  stage::Node* a = scene->make_child<stage::Node>(0);
  stage::Node* b = scene->make_child<stage::Node>(0);
  director().run_with_scene(std::move(scene));
  int a_calls = 0, b_calls = 0, c_calls = 0;
  a->schedule("self", 0.001f, [&](float) {
    if (++a_calls == 5) a->unschedule("self");
  });
  a->schedule_once("kill_b", 0.5f, [&](float) {
    b->remove_from_parent();
    a->unschedule("other");
  });
  a->schedule("other", 0.5f, [&](float) { ++c_calls; });
  b->schedule("b", 0.5f, [&](float) { ++b_calls; });
  h.advance(2.0);
  EXPECT_EQ(a_calls, 5) << "stops inside the very pass with more calls due";
  EXPECT_EQ(b_calls, 0);
  EXPECT_EQ(c_calls, 0);
  EXPECT_EQ(director().scheduler().size(), 0u);
}

TEST(Scheduler, ALongStallIsClampedToAQuarterSecond) {
  Harness h;
  stage::Node owner;
  int calls = 0;
  owner.schedule("tick", 0.001f, [&](float) { ++calls; });
  director().step_frame(5.0f);
  EXPECT_EQ(calls, 250);
}

}  // namespace
