// The fade that keeps paused or halted effects from clicking: it moves in even steps, lands on
// its target, carries on from wherever it was when a new command arrives, and leaves a channel
// at full gain untouched.
#include "gain_ramp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using stage::sdl::GainRamp;

constexpr int kChannels = 2;

// Runs `frames` frames of a constant level through the ramp in blocks of `block` frames, as the
// mixer does, and returns the left channel.
template <typename Sample>
std::vector<double> through(GainRamp& ramp, int frames, Sample level, int block = 37) {
  std::vector<double> left;
  for (int done = 0; done < frames; done += block) {
    const int n = std::min(block, frames - done);
    std::vector<Sample> samples(static_cast<std::size_t>(n * kChannels), level);
    ramp.apply(samples.data(), n, kChannels);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(samples[static_cast<std::size_t>(i * kChannels)],
                samples[static_cast<std::size_t>(i * kChannels + 1)]);
      left.push_back(static_cast<double>(samples[static_cast<std::size_t>(i * kChannels)]));
    }
  }
  return left;
}

double largest_step(const std::vector<double>& v) {
  double step = 0.0;
  for (std::size_t i = 1; i < v.size(); ++i) step = std::max(step, std::abs(v[i] - v[i - 1]));
  return step;
}

template <typename Sample>
void fades_out_evenly_and_back_in(Sample level) {
  GainRamp ramp;
  ramp.fade_to(0.0f, 100);
  const std::vector<double> out = through(ramp, 160, level);
  const double full = static_cast<double>(level);
  EXPECT_NEAR(out.front(), full * 0.99, full * 0.011);
  EXPECT_LE(largest_step(out), full / 100.0 + 1.0);
  for (std::size_t i = 100; i < out.size(); ++i) EXPECT_EQ(out[i], 0.0) << i;

  ramp.restart(0.0f, 1.0f, 50);
  const std::vector<double> back = through(ramp, 80, level);
  EXPECT_LE(back.front(), full / 50.0 + 1.0);
  EXPECT_LE(largest_step(back), full / 50.0 + 1.0);
  EXPECT_EQ(back.back(), full);
}

TEST(GainRamp, FadesOutInEvenStepsToSilenceAndBackForBothSampleFormats) {
  fades_out_evenly_and_back_in<std::int16_t>(20000);
  fades_out_evenly_and_back_in<float>(0.8f);
}

TEST(GainRamp, ANewCommandCarriesOnFromTheGainReached) {
  GainRamp ramp;
  ramp.fade_to(0.0f, 200);
  std::vector<double> out = through(ramp, 100, 1.0f);  // halfway down
  EXPECT_NEAR(ramp.gain(), 0.5f, 0.01f);
  ramp.fade_to(1.0f, 100);
  const std::vector<double> up = through(ramp, 120, 1.0f);
  out.insert(out.end(), up.begin(), up.end());
  EXPECT_LE(largest_step(out), 0.011);
  EXPECT_EQ(out.back(), 1.0);
}

TEST(GainRamp, AtFullGainSamplesPassUntouchedAndAnImmediateCommandJumps) {
  GainRamp ramp;
  std::vector<std::int16_t> samples = {32767, -32768, 1, -1};
  ramp.apply(samples.data(), 2, kChannels);
  EXPECT_EQ(samples, (std::vector<std::int16_t>{32767, -32768, 1, -1}));
  ramp.fade_to(0.25f, 0);
  ramp.apply(samples.data(), 2, kChannels);
  EXPECT_EQ(samples, (std::vector<std::int16_t>{8192, -8192, 0, 0}));
}

}  // namespace
