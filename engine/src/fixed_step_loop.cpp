// Real time to fixed steps.
#include "stage/fixed_step_loop.h"

#include <cmath>

#include "stage/director.h"

namespace stage {

int FixedStepLoop::frame(double elapsed_seconds) {
  if (!director_.animating()) {
    leftover_ = 0.0;
    return 0;
  }
  if (std::isfinite(elapsed_seconds) && elapsed_seconds > 0.0) leftover_ += elapsed_seconds;
  // A frame a hair short of a whole step (a 60 Hz display's clock jitters) still runs it and
  // owes the hair to the next frame, so such a display runs one step per frame, not 0, 2, 1, ...
  constexpr double kSnap = 0.05 * kStepSeconds;
  int due = static_cast<int>(std::floor((leftover_ + kSnap) / kStepSeconds));
  if (due > kMaxStepsPerFrame) {
    due = kMaxStepsPerFrame;
    leftover_ = 0.0;  // a stall: the time beyond the cap is not made up later either
  } else {
    leftover_ -= due * kStepSeconds;
  }
  for (int i = 0; i < due; ++i) run_step(i + 1 == due);
  if (due == 0) director_.draw_frame();
  return due;
}

void FixedStepLoop::steps(int count) {
  // Only the picture of the last step can be seen (a screenshot reads the last frame drawn), so
  // the steps before it are not drawn; nor is drawing what a run of steps costs. A step that
  // stops the animation is the last that would have drawn, so it draws.
  for (int i = 0; i < count; ++i) {
    const bool last = i + 1 == count;
    const bool was_animating = director_.animating();
    run_step(last);
    if (!last && was_animating && !director_.animating()) director_.draw_frame();
  }
}

void FixedStepLoop::run_step(bool draw) {
  director_.step(static_cast<float>(kStepSeconds), draw);
  if (after_step_) after_step_();
}

}  // namespace stage
