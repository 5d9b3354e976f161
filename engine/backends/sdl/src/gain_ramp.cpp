/*
 * Carries a fade across threads without a lock and multiplies it into the samples. publish()
 * stores the values and then raises the generation; apply() begins each buffer with
 * take_command(), which turns the newest command into a goal and a step. next_gain() then advances
 * once per frame, so all channels of a frame share one gain.
 */
#include "gain_ramp.h"

#include <algorithm>
#include <cmath>

namespace stage::sdl {

void GainRamp::publish(float from, float target, int frames) {
  from_.store(from, std::memory_order_relaxed);
  target_.store(target, std::memory_order_relaxed);
  frames_.store(std::max(frames, 0), std::memory_order_relaxed);
  generation_.fetch_add(1, std::memory_order_release);
}

void GainRamp::take_command() {
  const unsigned generation = generation_.load(std::memory_order_acquire);
  if (generation == seen_) return;
  seen_ = generation;
  const float from = from_.load(std::memory_order_relaxed);
  // A negative start keeps the gain already reached, so a fade that interrupts another does not
  // jump.
  if (from >= 0.0f) gain_ = from;
  goal_ = target_.load(std::memory_order_relaxed);
  const int frames = frames_.load(std::memory_order_relaxed);
  if (frames == 0) {
    gain_ = goal_;
    step_ = 0.0f;
  } else {
    step_ = (goal_ - gain_) / static_cast<float>(frames);
  }
}

float GainRamp::next_gain() {
  if (gain_ != goal_) {
    gain_ += step_;
    // the last step lands exactly on the goal instead of passing it
    if ((step_ > 0.0f && gain_ >= goal_) || (step_ <= 0.0f && gain_ <= goal_)) gain_ = goal_;
  }
  return gain_;
}

void GainRamp::apply(std::int16_t* samples, int frames, int channels) {
  take_command();
  // Skipped only at a settled gain of 1; a settled 0 must still write silence.
  if (gain_ == 1.0f && goal_ == 1.0f) return;
  for (int frame = 0; frame < frames; ++frame) {
    const float gain = next_gain();
    for (int c = 0; c < channels; ++c) {
      std::int16_t& s = samples[frame * channels + c];
      s = static_cast<std::int16_t>(std::lround(static_cast<float>(s) * gain));
    }
  }
}

void GainRamp::apply(float* samples, int frames, int channels) {
  take_command();
  if (gain_ == 1.0f && goal_ == 1.0f) return;
  for (int frame = 0; frame < frames; ++frame) {
    const float gain = next_gain();
    for (int c = 0; c < channels; ++c) samples[frame * channels + c] *= gain;
  }
}

}  // namespace stage::sdl
