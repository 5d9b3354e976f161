// Actions: end values, start values read at start, sequence timing over long repeats, frame
// animations, and actions changed from inside their own callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core_fixtures.h"
#include "stage/action.h"
#include "stage/director.h"
#include "stage/sprite.h"
#include "stage_null/harness.h"

namespace {

using stage::director;
using stage::Node;
using stage::testing::Harness;

// Three actions of different lengths change different properties of one node at once. The targets
// are compared exactly where the type allows, so a last step that merely comes close would fail.
TEST(ActionEndValues, EachBasicActionLandsExactlyOnItsTarget) {
  Harness h;
  Node node;
  node.set_position(10, 20);
  node.set_rotation(30);
  node.set_opacity(200);
  node.run_action(stage::move_to(0.5f, {110, -20}));
  node.run_action(stage::scale_to(0.3f, 2.0f, 0.5f));
  node.run_action(stage::rotate_by(0.7f, 90));
  EXPECT_EQ(node.running_action_count(), 3u) << "several actions run side by side";
  h.advance(0.25);
  // Half of the 0.5 s move has passed: 10 + 100 * 0.5 = 60.
  EXPECT_NEAR(node.position().x, 60.0f, 0.5f);  // halfway
  h.advance(1.0);
  EXPECT_EQ(node.position(), (stage::Vec2{110, -20}));
  EXPECT_FLOAT_EQ(node.scale_x(), 2.0f);
  EXPECT_FLOAT_EQ(node.scale_y(), 0.5f);
  // `rotate_by` adds to the rotation at its start: 30 + 90 = 120.
  EXPECT_FLOAT_EQ(node.rotation(), 120.0f);
  EXPECT_EQ(node.running_action_count(), 0u);

  node.run_action(stage::rotate_to(0.2f, -10));
  node.run_action(stage::fade_out(0.2f));
  // With a single factor, `scale_to` drives both axes, which stood at 2 and 0.5.
  node.run_action(stage::scale_to(0.2f, 3.0f));
  h.advance(0.5);
  EXPECT_FLOAT_EQ(node.rotation(), -10.0f);
  EXPECT_EQ(node.opacity(), 0);
  EXPECT_FLOAT_EQ(node.scale_x(), 3.0f);
  EXPECT_FLOAT_EQ(node.scale_y(), 3.0f);
  // `fade_in` goes to full opacity, not back to the 200 the node had before `fade_out`.
  node.run_action(stage::fade_in(0.2f));
  h.advance(0.5);
  EXPECT_EQ(node.opacity(), 255);
}

// The steps cover 0 to 1 s, 1 to 2 s and, after the instant call, 2 to 3 s. `second` is made while
// the node is at (0, 0); had it read its start then, x would be 50 at 1.5 s instead of 100.
TEST(ActionStartValues, AreReadWhenTheActionStartsNotWhenItIsMade) {
  Harness h;
  Node node;
  node.set_position(0, 0);
  // The second move starts where the first one ended, and the rotate-by adds to whatever the
  // rotation is by then.
  auto second = stage::move_to(1.0f, {100, 100});
  node.run_action(stage::sequence(stage::move_to(1.0f, {100, 0}), std::move(second),
                                  stage::call([&node] { node.set_rotation(45); }),
                                  stage::rotate_by(1.0f, 10)));
  h.advance(1.5);
  EXPECT_NEAR(node.position().x, 100.0f, 1e-3f);
  EXPECT_NEAR(node.position().y, 50.0f, 1.0f);
  h.advance(1.5);
  // The call sets 45 and the rotation adds 10. A start value read when the action was made would
  // lose the 45.
  EXPECT_FLOAT_EQ(node.rotation(), 55.0f);
}

// The calls fall due at 0.1, 0.2 and 0.3 s and the move ends at 0.4 s. The first 0.25 s frame
// therefore covers two calls, and the second covers the third call and the whole move. If a step
// swallowed the rest of its frame, the first frame would get no further than the first delay.
TEST(SequenceTiming, LeftoverTimeFlowsIntoTheNextStep) {
  Harness h;
  Node node;
  std::vector<double> fired_at;
  auto stamp = [&] { fired_at.push_back(director().time()); };
  // 0.25 s frames against steps of 0.1 s: each call must land in the frame its time falls in.
  node.run_action(stage::sequence(stage::delay(0.1f), stage::call(stamp), stage::delay(0.1f),
                                  stage::call(stamp), stage::delay(0.1f), stage::call(stamp),
                                  stage::move_to(0.1f, {10, 0})));
  h.frames(1, 0.25);
  EXPECT_EQ(fired_at.size(), 2u);
  h.frames(1, 0.25);
  EXPECT_EQ(fired_at.size(), 3u);
  EXPECT_EQ(node.position(), (stage::Vec2{10, 0})) << "0.5 s passed: the move is over too";
}

// `frame` is the frame length in seconds; `name` becomes the test's suffix, so it may hold only
// letters, digits and underscores.
struct PhaseCase {
  const char* name;
  double frame;
};

class RepeatPhase : public ::testing::TestWithParam<PhaseCase> {};

// A repeating two-step sequence (0.5 s there, 0.3 s back) over ten minutes of frames is exactly
// where the total time says it should be.
TEST_P(RepeatPhase, StaysInPhaseOverTenMinutes) {
  Harness h;
  Node node;
  node.set_position(0, 0);
  node.run_action(stage::repeat_forever(
      stage::sequence(stage::move_to(0.5f, {100, 0}), stage::move_to(0.3f, {0, 0}))));
  const double frame = GetParam().frame;
  // Rounding rather than truncating keeps a quotient just under a whole number from losing a
  // frame; a sixtieth gives 36000 frames.
  const int frames = static_cast<int>(std::llround(600.0 / frame));
  h.frames(frames, frame);
  // The time the actions saw, in the float steps they were given.
  const double total = static_cast<double>(frames) * static_cast<float>(frame);
  // The durations are widened from float because the actions hold floats. Ten minutes is about 750
  // cycles, which multiplies even a tiny difference in the cycle length.
  const double cycle = static_cast<double>(0.5f) + static_cast<double>(0.3f);
  const double phase = std::fmod(total, cycle);
  // Phase 0.25 is halfway out, x = 50; phase 0.65 is 0.15 s into the 0.3 s return, again x = 50.
  const double expected = phase < 0.5 ? 100.0 * phase / 0.5 : 100.0 * (1.0 - (phase - 0.5) / 0.3);
  // The node moves out at 200 points a second, so 0.01 points allows about 0.05 ms of drift over
  // the whole run.
  EXPECT_NEAR(node.position().x, expected, 0.01);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, RepeatPhase,
                         ::testing::Values(PhaseCase{"sixtieth", 1.0 / 60.0},
                                           PhaseCase{"thirtieth", 1.0 / 30.0},
                                           PhaseCase{"hundred_forty_fourth", 1.0 / 144.0}),
                         [](const ::testing::TestParamInfo<PhaseCase>& p) {
                           return std::string(p.param.name);
                         });

// Two and a half loops of 360 degrees make 900. Were the starting rotation restored for each loop,
// the result would be 180.
TEST(RepeatForever, RestartsItsInnerActionFromTheCurrentState) {
  Harness h;
  Node node;
  node.run_action(stage::repeat_forever(stage::rotate_by(1.0f, 360)));
  h.advance(2.5);
  EXPECT_NEAR(node.rotation(), 900.0f, 0.05f);  // rotate-by keeps adding loop after loop
  EXPECT_EQ(node.running_action_count(), 1u);
}

// The callback stops the very sequence that is being stepped, along with a move added after it.
// The move must not take even one step in that frame, and the further second would show it if it
// were still alive.
TEST(StopActions, StopAllInsideACallbackStopsTheRestOfTheSequence) {
  Harness h;
  Node node;
  int after = 0;
  node.run_action(stage::sequence(stage::call([&node] { node.stop_all_actions(); }),
                                  stage::call([&] { ++after; })));
  node.run_action(stage::move_to(1.0f, {50, 50}));
  h.frames(1);
  h.advance(1.0);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(node.position(), (stage::Vec2{0, 0}));
  EXPECT_EQ(node.running_action_count(), 0u);
}

TEST(StopActions, ActionsStartedInsideACallbackStepFromTheNextPass) {
  Harness h;
  Node node;
  // The 0.01 s delay ends within the first 1/60 s frame. The new move covers 10 points in ten
  // frames, so its first step brings x to 1.
  node.run_action(stage::sequence(stage::delay(0.01f), stage::call([&node] {
                                    node.run_action(stage::move_to(10.0f / 60.0f, {10, 0}));
                                  })));
  h.frames(1);  // the call runs here; the new move has started but not stepped
  EXPECT_EQ(node.position(), (stage::Vec2{0, 0}));
  EXPECT_EQ(node.running_action_count(), 1u);
  h.frames(1);
  EXPECT_NEAR(node.position().x, 1.0f, 1e-3f);
}

// Two images of 0.1 s each, played twice, take 0.4 s, and the 30 frames of 0.02 s run on to 0.6 s
// to show that the last image stays.
TEST(Animate, ShowsEachFrameInTurnAndKeepsTheLast) {
  core_test::TempAssetDir dir;
  dir.png("1x", "blink_1.png", 40, 40);
  dir.png("1x", "blink_2.png", 40, 40);
  dir.png("1x", "blink_3.png", 60, 20);
  stage::testing::HarnessOptions options;
  options.asset_root = dir.root();
  Harness h(options);
  stage::Sprite sprite("blink_1.png");
  sprite.run_action(stage::animate({"blink_2.png", "blink_3.png"}, 0.1f, 2));
  std::vector<std::string> seen;
  for (int i = 0; i < 30; ++i) {
    h.frames(1, 0.02);
    // Only changes are noted, so an image held over several frames appears once per showing.
    // `blink_1.png` is never noted because the first step already shows `blink_2.png`.
    if (seen.empty() || seen.back() != sprite.image()) seen.push_back(sprite.image());
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"blink_2.png", "blink_3.png", "blink_2.png", "blink_3.png"}));
  EXPECT_EQ(sprite.content_size(), (stage::Size{60, 20})) << "re-imaging takes the new size";
  EXPECT_EQ(sprite.running_action_count(), 0u);
}

}  // namespace

namespace {

// Both nodes get the same move, and only the one started through pauses advances while the
// director is paused. The held action is kept, not dropped: its count stays 1, and it completes
// after the resume.
TEST(ActionsThroughPauses, RunWhileThePausedDirectorHoldsTheOthers) {
  Harness h;
  Node held;
  Node moving;
  held.run_action(stage::move_to(0.5f, {100, 0}));
  moving.run_action_through_pauses(stage::move_to(0.5f, {100, 0}));
  director().pause();
  h.advance(1.0);
  EXPECT_EQ(held.position(), (stage::Vec2{0, 0}));
  EXPECT_EQ(moving.position(), (stage::Vec2{100, 0}));
  EXPECT_EQ(held.running_action_count(), 1u);
  EXPECT_EQ(moving.running_action_count(), 0u);

  // Stopping a node's actions stops both kinds.
  moving.run_action_through_pauses(stage::move_to(0.5f, {0, 0}));
  moving.run_action(stage::move_to(0.5f, {50, 50}));
  EXPECT_EQ(moving.running_action_count(), 2u);
  moving.stop_all_actions();
  EXPECT_EQ(moving.running_action_count(), 0u);
  director().resume();
  h.advance(1.0);
  // Neither stopped action comes back with the resume, so the node stays where its first move
  // ended.
  EXPECT_EQ(moving.position(), (stage::Vec2{100, 0}));
  EXPECT_EQ(held.position(), (stage::Vec2{100, 0}));
}

// The overshoot has to peak between 5 and 15 percent past the target, yet end on exactly 1 so that
// an eased value lands where it should. The usual cubic, 1 - (1 - t)^3, gives 0.875 at the halfway
// point, just above the bound used here.
TEST(Easing, BackOutOvershootsAndCubicOutSlowsIn) {
  float peak = 0.0f;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, stage::easing::back_out(i / 100.0f));
  EXPECT_GT(peak, 1.05f);
  EXPECT_LT(peak, 1.15f);
  EXPECT_EQ(stage::easing::back_out(1.0f), 1.0f);
  EXPECT_EQ(stage::easing::cubic_out(0.0f), 0.0f);
  EXPECT_EQ(stage::easing::cubic_out(1.0f), 1.0f);
  // Most of the way in the first half, and never past the end.
  EXPECT_GT(stage::easing::cubic_out(0.5f), 0.85f);
  for (int i = 0; i <= 100; ++i) EXPECT_LE(stage::easing::cubic_out(i / 100.0f), 1.0f);
}

}  // namespace
