// Turns SDL events into the engine's input and lifecycle calls.
//
// The mouse (left button) is finger 1; touch points are numbered fingers (FingerNumbers), each
// its own touch. The mouse and touch do not mix: while one is down the other is ignored, and the
// mouse events SDL makes from touches are ignored, so nothing arrives twice. Minimising and
// restoring the window, and the mobile background events, become the application's background and
// foreground calls; losing focus alone does not, it only cancels a touch in progress. Every key of
// the keyboard goes to the director as a stage::Key (Android's back as Escape), which passes on
// those the game listens to; F11 switches full screen. A change of the window's size reaches the
// director (and so the running scene) before the next step.
#pragma once

#include <SDL.h>

#include <optional>

#include "sdl_render_view.h"
#include "stage/finger_numbers.h"
#include "stage/input.h"

namespace stage {
class Director;
}

namespace stage::sdl {

class EventRouter {
 public:
  // Routes to `director`, whose view `view` is; both must outlive the router.
  EventRouter(Director& director, SdlRenderView& view) : director_(director), view_(view) {}
  void handle(const SDL_Event& event);
  bool quit_requested() const { return quit_requested_; }
  bool in_background() const { return in_background_; }

 private:
  static std::optional<Key> engine_key(SDL_Keycode code);
  static bool is_own_left_button(const SDL_MouseButtonEvent& button);
  Vec2 mouse_pixel(int x, int y) const;
  Vec2 finger_pixel(const SDL_TouchFingerEvent& finger) const;
  void handle_window(const SDL_WindowEvent& window);
  void release_finger();
  void enter_background();
  void enter_foreground();

  Director& director_;
  SdlRenderView& view_;
  bool quit_requested_ = false;
  bool mouse_down_ = false;
  FingerNumbers fingers_;
  bool in_background_ = false;
};

}  // namespace stage::sdl
