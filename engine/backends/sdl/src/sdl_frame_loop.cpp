// The window's frame loop: events in, the fixed steps that are due, one drawn frame, repeat.
#include <SDL.h>

#include "sdl_display_loss.h"
#include "sdl_event_router.h"
#include "stage/director.h"
#include "stage/fixed_step_loop.h"
#include "stage_sdl/sdl_platform.h"

namespace stage::sdl {
namespace {

double seconds_between(Uint64 from, Uint64 to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

void request_quit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

void run(Director& d, const LoopHooks& hooks, std::optional<double> fixed_frame_seconds) {
  auto* view = dynamic_cast<SdlRenderView*>(d.view());
  if (view == nullptr || view->window() == nullptr) return;  // no window to run
  watch_display_loss();  // again: creating the window may have installed another handler
  EventRouter router(d, *view);
  FixedStepLoop loop(d);
  loop.set_after_step(hooks.after_step);
  Uint64 last = SDL_GetPerformanceCounter();
  while (!router.quit_requested()) {
    SDL_Event event;
    if (!d.animating()) {
      // In the background: wait for events instead of spinning.
      if (SDL_WaitEventTimeout(&event, 100) != 0) router.handle(event);
    }
    // Input is handled here, between steps: every event reaches the game at a step boundary.
    while (SDL_PollEvent(&event) != 0) router.handle(event);
    if (router.quit_requested()) break;
    const Uint64 frame_start = SDL_GetPerformanceCounter();
    const double elapsed = seconds_between(last, frame_start);
    last = frame_start;
    if (!d.animating()) {
      loop.forget_leftover();  // no time passes while stopped
      continue;
    }
    loop.frame(fixed_frame_seconds.value_or(elapsed));
    if (hooks.after_frame) hooks.after_frame();
    if (!view->vsync()) {
      // Without vsync nothing paces the loop: sleep out the rest of a step.
      const double spare =
          FixedStepLoop::kStepSeconds - seconds_between(frame_start, SDL_GetPerformanceCounter());
      if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000.0));
    }
  }
}

}  // namespace stage::sdl
