// The browser's frame loop: one call per animation frame, which launches the game once the page
// is ready and then runs the engine's fixed steps (FixedStepLoop) for the real time since the
// previous frame, drawing once.
//
// It tells the page how far it has come through `Module.onGameEvent(what)` (when the page
// defines it): "launched", "first-frame", or "no-webgl" when there is nothing to draw with.
#pragma once

#include <functional>

namespace stage::web {

class Page;

// What the game plugs into the page loop.
struct PageLoopHooks {
  // True once the game may launch (e.g. its fonts are usable); asked every frame until then.
  std::function<bool()> ready;
  // Launches the game: creates the application and runs its launch, which makes the view.
  std::function<void()> launch;
  // Runs once the launch made a view that can draw, before the first step.
  std::function<void()> launched;
  // True while the game asks the loop to stand still (time then passes some other way).
  std::function<bool()> held;
};

// Starts the loop of `page` on requestAnimationFrame, with the page as its user data; returns at
// once (the page keeps the runtime alive). A second call does nothing.
void run_page_loop(Page& page, PageLoopHooks hooks);
// Forgets the real time since the last frame: time spent elsewhere (a script line run by a test
// hook) is not play time.
void restart_page_clock(Page& page);
// True when the page asked for its test mode (`Module.stageTestMode`).
bool page_test_mode();

}  // namespace stage::web
