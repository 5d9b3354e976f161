// A gain that moves in a straight line to a target over a number of frames, applied to
// interleaved samples: what lets a sound that is paused or stopped early fade out instead of
// being cut (a cut mid-waveform is an audible click).
//
// The mixer thread calls apply(); the main thread calls fade_to() and restart(). A command is
// published with one atomic generation counter, so the mixer never sees half of one.
#pragma once

#include <atomic>
#include <cstdint>

namespace stage::sdl {

class GainRamp {
 public:
  // Moves from the gain it has reached to `target` over `frames` frames (0: at once).
  void fade_to(float target, int frames) { publish(-1.0f, target, frames); }
  // Jumps to `from`, then moves to `target` over `frames` frames.
  void restart(float from, float target, int frames) { publish(from, target, frames); }

  // Scales `frames` frames of `channels` interleaved samples in place (mixer thread).
  void apply(std::int16_t* samples, int frames, int channels);
  void apply(float* samples, int frames, int channels);

  // The gain reached by the last apply() (mixer thread, or a test).
  float gain() const { return gain_; }

 private:
  void publish(float from, float target, int frames);
  void take_command();
  float next_gain();

  // Written by the main thread, read by the mixer once per generation.
  std::atomic<float> from_{-1.0f};
  std::atomic<float> target_{1.0f};
  std::atomic<int> frames_{0};
  std::atomic<unsigned> generation_{0};
  // The mixer thread's own state.
  unsigned seen_ = 0;
  float gain_ = 1.0f;
  float goal_ = 1.0f;
  float step_ = 0.0f;
};

}  // namespace stage::sdl
