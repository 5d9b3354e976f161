// The window's frame loop: events in, one frame of real elapsed time, repeat.
#include <SDL.h>

#include "sdl_event_router.h"
#include "stage/director.h"
#include "stage_sdl/sdl_platform.h"

namespace stage::sdl {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Set from outside the loop by request_quit().
bool& quit_asked() {
  static bool asked = false;
  return asked;
}

double seconds_between(Uint64 from, Uint64 to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

void request_quit() {
  quit_asked() = true;
}

void run(const LoopHooks& hooks) {
  auto* view = dynamic_cast<SdlRenderView*>(director().view());
  if (view == nullptr || view->window() == nullptr) return;  // no window to run
  EventRouter router(*view);
  quit_asked() = false;
  const auto quitting = [&] { return quit_asked() || router.quit_requested(); };
  Uint64 last = SDL_GetPerformanceCounter();
  while (!quitting()) {
    SDL_Event event;
    if (!director().animating()) {
      // In the background: wait for events instead of spinning.
      if (SDL_WaitEventTimeout(&event, 100) != 0) router.handle(event);
    }
    while (SDL_PollEvent(&event) != 0) router.handle(event);
    if (quitting()) break;
    const Uint64 frame_start = SDL_GetPerformanceCounter();
    const double elapsed = seconds_between(last, frame_start);
    last = frame_start;
    if (!director().animating()) continue;  // no time passes while stopped
    director().step_frame(static_cast<float>(elapsed));
    if (hooks.after_frame) hooks.after_frame();
    if (!view->vsync()) {
      // Without vsync nothing paces the loop: sleep out the rest of a 60 Hz frame.
      const double spare =
          kFrameSeconds - seconds_between(frame_start, SDL_GetPerformanceCounter());
      if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000.0));
    }
  }
}

}  // namespace stage::sdl
