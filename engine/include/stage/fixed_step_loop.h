// The one way time passes in the engine: whole steps of exactly 1/60 s.
//
// A backend with a real clock (the window, the browser) hands each displayed frame the real time
// since the last one; the loop adds it to what was left over, runs as many whole steps as fit
// (at most kMaxStepsPerFrame, so a stall cannot unleash a storm of catch-up; the time beyond is
// dropped) and draws once, after the last of them. The headless runner runs steps by count and
// draws the last of them, the only one a screenshot can read. Either way the game sees the same
// steps, so a recorded session replays exactly and trace times are steps x 1/60 on every backend.
#pragma once

#include <cstdint>
#include <functional>

#include "stage/catch_up_limit.h"

namespace stage {

class Director;

// Runs a director's steps; see the top of this file.
class FixedStepLoop {
 public:
  // The length of one step.
  static constexpr double kStepSeconds = 1.0 / 60.0;
  // The most steps one displayed frame runs: the catch-up limit in whole steps (15).
  static constexpr int kMaxStepsPerFrame =
      static_cast<int>(kMaxCatchUpSeconds / kStepSeconds + 0.5);

  // Steps `director`, which must outlive the loop.
  explicit FixedStepLoop(Director& director) : director_(director) {}

  // Runs after every step (the trace notices scene changes there, as the headless runner does).
  void set_after_step(std::function<void()> hook) { after_step_ = std::move(hook); }

  // One displayed frame, `elapsed_seconds` of real time after the previous one: runs the steps
  // that are due and draws once (also when no step was due). Returns the steps run. Nothing
  // happens while the director's animation is stopped, and no time is saved up meanwhile.
  int frame(double elapsed_seconds);
  // Runs exactly `count` steps and draws the last: the headless runner's time.
  void steps(int count);
  // Drops the part of a step saved up so far (after the loop stood still on purpose).
  void forget_leftover() { leftover_ = 0.0; }
  // Real time waiting to make up the next step, in seconds: below one step, and a hair below
  // zero after a frame that ran a step slightly early.
  double leftover() const { return leftover_; }

 private:
  void run_step(bool draw);

  Director& director_;
  std::function<void()> after_step_;
  double leftover_ = 0.0;
};

}  // namespace stage
