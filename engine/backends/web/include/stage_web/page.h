// Everything the browser page keeps from one callback to the next: the director it drives, the
// canvas, the fingers, whether the page is hidden, and the frame loop's state. The page's main
// makes one for the page's lifetime and hands it to the frame loop and to every event handler
// as their user data, so that nothing of the page lives in a process-wide variable.
#pragma once

#include <string>

#include "stage/fixed_step_loop.h"
#include "stage/frame_budget.h"
#include "stage_web/finger.h"
#include "stage_web/page_loop.h"

namespace stage {
class Director;
class Scene;
}  // namespace stage

namespace stage::web {

class Page {
 public:
  // A page drawing on and hearing fingers on the canvas named by `canvas_selector`, driving
  // `director` (which must outlive it).
  Page(Director& director, std::string canvas_selector);
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  Director& director() const { return director_; }
  const std::string& canvas() const { return canvas_; }
  // The page's fingers: touches and the mouse folded into numbered fingers.
  Finger& finger() { return finger_; }
  const Finger& finger() const { return finger_; }
  // True while the page is hidden (the application is in the background).
  bool hidden() const { return hidden_; }
  void set_hidden(bool hidden) { hidden_ = hidden; }

  // The frame loop's state (page_loop.cpp).
  struct Loop {
    explicit Loop(Director& director) : steps(director) {}
    PageLoopHooks hooks;
    FixedStepLoop steps;
    bool running = false;
    bool launched = false;
    bool first_frame_told = false;
    const Scene* told_scene = nullptr;  // the running scene the page last heard of
    double last_frame_ms = 0.0;
    // Lowers the canvas's resolution while frames miss their budget (off under the test hook,
    // whose pixel comparisons need the full resolution, unless the page asks for it).
    FrameBudget budget{};
    bool adapt_resolution = false;
  };
  Loop& loop() { return loop_; }

 private:
  Director& director_;
  std::string canvas_;
  Finger finger_;
  bool hidden_ = false;
  Loop loop_;
};

}  // namespace stage::web
