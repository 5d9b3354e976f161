#include "stage/frame_budget.h"

#include <algorithm>

namespace stage {
namespace {

// A frame is late when it took this much longer than the display's frame period.
constexpr double kLateFactor = 1.4;
// Longer gaps are pauses (a hidden page, a held loop, a long load), not slow frames.
constexpr double kPauseMs = 250.0;
// The fastest display period believed (240 Hz); shorter gaps are timer noise.
constexpr double kShortestPeriodMs = 1000.0 / 240.0;

}  // namespace

double FrameBudget::frame(double now_ms) {
  const double interval = last_ms_ < 0.0 ? -1.0 : now_ms - last_ms_;
  last_ms_ = now_ms;
  if (interval <= 0.0 || interval > kPauseMs) return share_;
  if (interval >= kShortestPeriodMs) shortest_ms_ = std::min(shortest_ms_, interval);
  ++frames_;
  window_ms_ += interval;
  if (interval > kLateFactor * shortest_ms_) ++late_;
  if (frames_ >= settings_.window) judge_window(window_ms_);
  return share_;
}

void FrameBudget::judge_window(double window_ms) {
  if (calm_needed_ms_ <= 0.0) calm_needed_ms_ = settings_.calm_seconds * 1000.0;
  if (late_ >= settings_.late_to_lower) {
    if (just_raised_) {
      // The step up did not hold: wait twice as long before the next one.
      calm_needed_ms_ = std::min(2.0 * calm_needed_ms_, settings_.longest_wait * 1000.0);
    }
    share_ = std::max(settings_.floor, share_ - settings_.step);
    calm_ms_ = 0.0;
    just_raised_ = false;
  } else if (late_ == 0) {
    just_raised_ = false;
    calm_ms_ += window_ms;
    if (calm_ms_ >= calm_needed_ms_ && share_ < 1.0) {
      share_ = std::min(1.0, share_ + settings_.step);
      calm_ms_ = 0.0;
      just_raised_ = true;
    }
  } else {
    calm_ms_ = 0.0;  // a few late frames: neither lower nor count towards a step up
    just_raised_ = false;
  }
  frames_ = 0;
  late_ = 0;
  window_ms_ = 0.0;
}

}  // namespace stage
