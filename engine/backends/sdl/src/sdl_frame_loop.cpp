// The window's frame loop: events in, one frame of real elapsed time, repeat.
//
// Mouse (left button) and touch become the engine's one finger: whichever goes down first owns
// the touch until it lifts, and the mouse events SDL makes from touches are ignored, so nothing
// arrives twice. Minimising and restoring the window, and the mobile background events, become
// the application's background and foreground calls; losing focus alone does not.
#include <SDL.h>

#include "sdl_render_view.h"
#include "stage/application.h"
#include "stage/director.h"
#include "stage_sdl/sdl_platform.h"

namespace stage::sdl {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

bool quit_requested = false;

class FrameLoop {
 public:
  explicit FrameLoop(SdlRenderView& view) : view_(view) {}

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        quit_requested = true;
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) view_.toggle_fullscreen();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (is_own_left_button(event.button) && !mouse_down_ && !finger_down_) {
          mouse_down_ = true;
          director().touch_down_at_pixel(mouse_pixel(event.button.x, event.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (mouse_down_ && event.motion.which != SDL_TOUCH_MOUSEID) {
          director().touch_move_at_pixel(mouse_pixel(event.motion.x, event.motion.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (is_own_left_button(event.button) && mouse_down_) {
          mouse_down_ = false;
          director().touch_up_at_pixel(mouse_pixel(event.button.x, event.button.y));
        }
        break;
      case SDL_FINGERDOWN:
        if (!mouse_down_ && !finger_down_) {
          finger_down_ = true;
          finger_ = event.tfinger.fingerId;
          director().touch_down_at_pixel(finger_pixel(event.tfinger));
        }
        break;
      case SDL_FINGERMOTION:
        if (finger_down_ && event.tfinger.fingerId == finger_) {
          director().touch_move_at_pixel(finger_pixel(event.tfinger));
        }
        break;
      case SDL_FINGERUP:
        if (finger_down_ && event.tfinger.fingerId == finger_) {
          finger_down_ = false;
          director().touch_up_at_pixel(finger_pixel(event.tfinger));
        }
        break;
      case SDL_WINDOWEVENT:
        handle_window(event.window);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        enter_background();
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        enter_foreground();
        break;
      default:
        break;
    }
  }

 private:
  static bool is_own_left_button(const SDL_MouseButtonEvent& button) {
    return button.button == SDL_BUTTON_LEFT && button.which != SDL_TOUCH_MOUSEID;
  }

  Vec2 mouse_pixel(int x, int y) const {
    return view_.window_to_pixels(static_cast<float>(x), static_cast<float>(y));
  }

  // Touch positions come as fractions of the window.
  Vec2 finger_pixel(const SDL_TouchFingerEvent& finger) const {
    return {finger.x * static_cast<float>(view_.pixel_width()),
            finger.y * static_cast<float>(view_.pixel_height())};
  }

  void handle_window(const SDL_WindowEvent& window) {
    switch (window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        view_.refresh_size();
        director().assets().set_content_scale(view_.content_scale());
        if (Application* app = Application::current()) {
          app->screen_size_changed(view_.pixel_width(), view_.pixel_height());
        }
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        enter_background();
        break;
      case SDL_WINDOWEVENT_RESTORED:
        enter_foreground();
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        // The finger cannot stay down in a window that no longer hears the mouse.
        release_finger();
        break;
      default:
        break;
    }
  }

  void release_finger() {
    if (mouse_down_ || finger_down_) director().touch().cancel();
    mouse_down_ = false;
    finger_down_ = false;
  }

  void enter_background() {
    if (in_background_) return;
    in_background_ = true;
    release_finger();
    if (Application* app = Application::current()) app->entered_background();
  }

  void enter_foreground() {
    if (!in_background_) return;
    in_background_ = false;
    if (Application* app = Application::current()) app->will_enter_foreground();
  }

  SdlRenderView& view_;
  bool mouse_down_ = false;
  bool finger_down_ = false;
  SDL_FingerID finger_ = 0;
  bool in_background_ = false;
};

double seconds_since(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

void request_quit() {
  quit_requested = true;
}

void run(const LoopHooks& hooks) {
  auto* view = dynamic_cast<SdlRenderView*>(director().view());
  if (view == nullptr || view->window() == nullptr) return;  // no window to run
  FrameLoop loop(*view);
  quit_requested = false;
  Uint64 last = SDL_GetPerformanceCounter();
  while (!quit_requested) {
    SDL_Event event;
    if (!director().animating()) {
      // In the background: wait for events instead of spinning, and let no time pass.
      if (SDL_WaitEventTimeout(&event, 100) != 0) loop.handle(event);
    }
    while (SDL_PollEvent(&event) != 0) loop.handle(event);
    if (quit_requested) break;
    const Uint64 frame_start = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(frame_start - last) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    last = frame_start;
    if (!director().animating()) continue;
    director().step_frame(static_cast<float>(elapsed));
    if (hooks.after_frame) hooks.after_frame();
    if (!view->vsync()) {
      // Without vsync nothing paces the loop: sleep out the rest of a 60 Hz frame.
      const double spare = kFrameSeconds - seconds_since(frame_start);
      if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000.0));
    }
  }
}

}  // namespace stage::sdl
