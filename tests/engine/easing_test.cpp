// The easing curves and eased actions.
#include <gtest/gtest.h>

#include <string>

#include "stage/action.h"
#include "stage/node.h"
#include "stage_null/harness.h"

namespace {

// Checks the easing curves as plain functions and then as actions on a node. Each table row holds
// a curve, an input and the value expected there, and the parameterized test runs once per row,
// using the name as the test's suffix, so names must be unique and made of letters, digits and
// underscores. The last test steps eased scale actions through the harness to see that the
// overshoot reaches the node and that the end value is exact.
struct CurveCase {
  const char* name;
  float (*curve)(float);
  float t;
  float expected;
};

class EasingCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EasingCurve, MatchesThePublishedFormula) {
  const CurveCase& c = GetParam();
  EXPECT_NEAR(c.curve(c.t), c.expected, 1e-5f);
}

// Reference values worked out by hand from the formulas (overshoot 1.70158, in-out 1.70158 x
// 1.525, bounce 7.5625 over 2.75ths).
INSTANTIATE_TEST_SUITE_P(
    Curves, EasingCurve,
    ::testing::Values(
        CurveCase{"back_in_start", stage::easing::back_in, 0.0f, 0.0f},
        CurveCase{"back_in_end", stage::easing::back_in, 1.0f, 1.0f},
        CurveCase{"back_in_dips_below_zero", stage::easing::back_in, 0.5f, -0.0876975f},
        CurveCase{"back_in_out_start", stage::easing::back_in_out, 0.0f, 0.0f},
        CurveCase{"back_in_out_middle", stage::easing::back_in_out, 0.5f, 0.5f},
        CurveCase{"back_in_out_end", stage::easing::back_in_out, 1.0f, 1.0f},
        CurveCase{"back_in_out_quarter", stage::easing::back_in_out, 0.25f, -0.0996818f},
        CurveCase{"back_in_out_three_quarters", stage::easing::back_in_out, 0.75f, 1.0996818f},
        CurveCase{"bounce_out_start", stage::easing::bounce_out, 0.0f, 0.0f},
        CurveCase{"bounce_out_end", stage::easing::bounce_out, 1.0f, 1.0f},
        CurveCase{"bounce_out_first_arc", stage::easing::bounce_out, 0.2f, 0.3025f},
        CurveCase{"bounce_out_second_arc", stage::easing::bounce_out, 0.5f, 0.765625f},
        CurveCase{"bounce_out_third_arc", stage::easing::bounce_out, 0.8f, 0.94f},
        CurveCase{"bounce_out_last_arc", stage::easing::bounce_out, 0.95f, 0.98453125f}),
    [](const ::testing::TestParamInfo<CurveCase>& p) { return std::string(p.param.name); });

TEST(EasedAction, OvershootsOnTheWayAndEndsOnTheTarget) {
  stage::testing::Harness h;
  stage::Node node;
  node.set_scale(1.0f);
  node.run_action(stage::ease_back_in(stage::scale_to(1.0f, 2.0f)));
  float lowest = 1.0f;
  // Steps one frame at a time to catch the lowest scale on the way. 70 frames are about 1.17 s,
  // enough for the one-second action to finish.
  for (int i = 0; i < 70; ++i) {
    h.frames(1);
    lowest = std::min(lowest, node.scale_x());
  }
  // Half way the curve is at about -0.088, so a scale going from 1 to 2 drops to about 0.912,
  // below the limit.
  EXPECT_LT(lowest, 0.95f) << "back-in pulls back before it goes";
  EXPECT_FLOAT_EQ(node.scale_x(), 2.0f);

  // Starting from zero makes the scale equal to the curve's value times the target, which keeps
  // the expected number simple.
  node.set_scale(0.0f);
  node.run_action(stage::ease_bounce_out(stage::scale_to(0.5f, 1.0f, 3.0f)));
  h.advance(0.25);
  // Half way: 3 x (7.5625 x (0.5 - 1.5 / 2.75)^2 + 0.75) = 3 x 0.765625.
  EXPECT_NEAR(node.scale_y(), 2.296875f, 0.001f);
  // Brings the total to 0.75 s, past the action's 0.5 s, so both axes must rest exactly on their
  // own targets.
  h.advance(0.5);
  EXPECT_FLOAT_EQ(node.scale_x(), 1.0f);
  EXPECT_FLOAT_EQ(node.scale_y(), 3.0f);
}

}  // namespace
