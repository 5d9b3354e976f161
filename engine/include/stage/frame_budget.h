// Chooses how much of the display's resolution a view renders at, from the times between the
// frames it presents: lower, a step at a time, while frames keep missing their budget (a weak
// device filling a large screen), never below a floor; back up a step once frames have kept the
// budget for a while, waiting longer before the next try each time a step up had to be taken
// back. Pure arithmetic on timestamps, so the browser's frame loop and the tests share it.
#pragma once

namespace stage {

class FrameBudget {
 public:
  struct Settings {
    double floor = 0.5;          // the lowest share of the full resolution, along each side
    double step = 0.125;         // how much one change moves it
    int window = 30;             // frames judged together
    int late_to_lower = 8;       // late frames in a window that lower the resolution
    double calm_seconds = 3.0;   // time without late frames before a step up
    double longest_wait = 30.0;  // the most that wait grows to after steps up taken back
  };
  FrameBudget() = default;
  explicit FrameBudget(Settings settings) : settings_(settings) {}

  // Notes a frame presented at `now_ms`; returns the share of the full resolution to render at.
  double frame(double now_ms);
  double share() const { return share_; }
  // Forgets the last timestamp (after the page was hidden, or the loop held): the next frame's
  // interval is not the pause.
  void forget_last_frame() { last_ms_ = -1.0; }

 private:
  void judge_window(double window_ms);

  Settings settings_{};
  double share_ = 1.0;
  double last_ms_ = -1.0;
  double shortest_ms_ = 1000.0 / 60.0;  // the display's frame period, as fast as frames came
  int frames_ = 0;
  int late_ = 0;
  double window_ms_ = 0.0;
  double calm_ms_ = 0.0;
  double calm_needed_ms_ = 0.0;
  bool just_raised_ = false;
};

}  // namespace stage
