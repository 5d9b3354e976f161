// The scheduler's rules, checked on the engine alone with several frame lengths.
#include <gtest/gtest.h>

#include <string>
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

}  // namespace
