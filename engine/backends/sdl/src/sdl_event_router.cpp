// SDL events to touches, lifecycle calls and window changes.
#include "sdl_event_router.h"

#include "stage/director.h"

namespace stage::sdl {

// Mouse and touch presses are remembered in mouse_down_ and fingers_, and a move or lift is passed
// on only while its press is still remembered there. That keeps the director from getting the end
// of a touch it was never given, or one already cancelled.
void EventRouter::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_requested_ = true;
      break;
    case SDL_KEYDOWN:
      // A held key makes SDL repeat the event; only the first press counts, so holding F11 does
      // not flip full screen back and forth.
      if (event.key.repeat != 0) break;
      if (event.key.keysym.sym == SDLK_F11) {
        view_.toggle_fullscreen();
      } else if (const std::optional<Key> key = engine_key(event.key.keysym.sym)) {
        director_.key_down(*key);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (is_own_left_button(event.button) && !mouse_down_ && fingers_.empty()) {
        mouse_down_ = true;
        director_.touch_down_at_pixel(mouse_pixel(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (mouse_down_ && event.motion.which != SDL_TOUCH_MOUSEID) {
        director_.touch_move_at_pixel(mouse_pixel(event.motion.x, event.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      // After focus loss has cancelled the press, mouse_down_ is false and the button's late
      // release stops here.
      if (is_own_left_button(event.button) && mouse_down_) {
        mouse_down_ = false;
        director_.touch_up_at_pixel(mouse_pixel(event.button.x, event.button.y));
      }
      break;
    case SDL_FINGERDOWN:
      if (!mouse_down_) {
        // A result of 0 means no finger number, and the touch is dropped.
        if (const int finger = fingers_.press(event.tfinger.fingerId)) {
          director_.touch_down_at_pixel(finger_pixel(event.tfinger), finger);
        }
      }
      break;
    case SDL_FINGERMOTION:
      if (const int finger = fingers_.find(event.tfinger.fingerId)) {
        director_.touch_move_at_pixel(finger_pixel(event.tfinger), finger);
      }
      break;
    case SDL_FINGERUP:
      if (const int finger = fingers_.release(event.tfinger.fingerId)) {
        director_.touch_up_at_pixel(finger_pixel(event.tfinger), finger);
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

// Keys outside the runs and the switch give nullopt, which handle() ignores.
std::optional<Key> EventRouter::engine_key(SDL_Keycode code) {
  // Letters, digits and function keys come in unbroken runs, as they do in Key.
  const auto in_run = [code](SDL_Keycode first, SDL_Keycode last, Key first_key) {
    // The offset within the run carries over to Key: SDLK_c is 2 past SDLK_a, so it becomes the
    // value 2 past Key::A. Reordering Key would silently remap keys.
    return code >= first && code <= last
               ? std::optional<Key>(static_cast<Key>(static_cast<int>(first_key) + (code - first)))
               : std::nullopt;
  };
  if (auto key = in_run(SDLK_a, SDLK_z, Key::A)) return key;
  if (auto key = in_run(SDLK_0, SDLK_9, Key::Digit0)) return key;
  if (auto key = in_run(SDLK_F1, SDLK_F12, Key::F1)) return key;
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // Android's back button
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    default:
      return std::nullopt;
  }
}

bool EventRouter::is_own_left_button(const SDL_MouseButtonEvent& button) {
  return button.button == SDL_BUTTON_LEFT && button.which != SDL_TOUCH_MOUSEID;
}

// SDL reports the mouse in window units, which differ from pixels on a high-density display.
Vec2 EventRouter::mouse_pixel(int x, int y) const {
  return view_.window_to_pixels(static_cast<float>(x), static_cast<float>(y));
}

// Touch positions come as fractions of the window.
Vec2 EventRouter::finger_pixel(const SDL_TouchFingerEvent& finger) const {
  // In a view 800 pixels wide, x = 0.25 gives pixel 200.
  return {finger.x * static_cast<float>(view_.pixel_width()),
          finger.y * static_cast<float>(view_.pixel_height())};
}

void EventRouter::handle_window(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The view takes its new size and ratio first, so the director finds both current when it is
      // told. The ratio's result is not needed here, as the size change is reported either way.
      view_.refresh_size();
      view_.refresh_display_ratio();
      director_.view_size_changed();
      break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      // A move between displays of equal ratio changes nothing the director needs to hear about.
      if (view_.refresh_display_ratio()) director_.view_size_changed();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      enter_background();
      break;
    case SDL_WINDOWEVENT_RESTORED:
      enter_foreground();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A finger cannot stay down in a window that no longer hears the mouse.
      release_finger();
      break;
    default:
      break;
  }
}

// One cancel covers the mouse and all touches, and is sent only if something was down. Clearing
// both records lets the next press start afresh.
void EventRouter::release_finger() {
  if (mouse_down_ || !fingers_.empty()) director_.touch_cancel();
  mouse_down_ = false;
  fingers_.clear();
}

// A repeated background event is ignored, so the director gets one call per trip. Touches are
// cancelled before that call, while the director is still in the foreground.
void EventRouter::enter_background() {
  if (in_background_) return;
  in_background_ = true;
  release_finger();
  director_.enter_background();
}

// A restore that follows no minimise (un-maximising, say) is not a return to the foreground.
void EventRouter::enter_foreground() {
  if (!in_background_) return;
  in_background_ = false;
  director_.enter_foreground();
}

}  // namespace stage::sdl
