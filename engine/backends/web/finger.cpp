#include "stage_web/finger.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

#include "stage_web/page.h"

namespace stage::web {

bool Finger::mouse_is_imitation(double now_ms) const {
  return !touches_.empty() || now_ms - last_touch_ms_ < kMouseQuietMs;
}

void Finger::touch_start(long id, Vec2 pixel, double now_ms) {
  last_touch_ms_ = now_ms;
  if (mouse_down_) return;  // a touch during a mouse press
  // A touch point beyond the last finger number is ignored until it lifts.
  const int finger = touches_.press(id);
  if (finger == 0) return;
  ++presses_;
  sink_.down(pixel, finger);
}

void Finger::touch_move(long id, Vec2 pixel, double now_ms) {
  last_touch_ms_ = now_ms;
  if (const int finger = touches_.find(id)) sink_.move(pixel, finger);
}

void Finger::touch_end(long id, Vec2 pixel, double now_ms) {
  last_touch_ms_ = now_ms;
  if (const int finger = touches_.release(id)) sink_.up(pixel, finger);
}

void Finger::touch_cancel(long id, double now_ms) {
  last_touch_ms_ = now_ms;
  // The browser cancels the touches it takes over together; the engine hears one cancel.
  if (touches_.find(id) == 0) return;
  touches_.clear();
  sink_.cancel();
}

void Finger::mouse_down(Vec2 pixel, double now_ms) {
  if (mouse_down_ || mouse_is_imitation(now_ms)) return;
  mouse_down_ = true;
  ++presses_;
  sink_.down(pixel, 1);
}

void Finger::mouse_move(Vec2 pixel, double now_ms) {
  (void)now_ms;
  if (mouse_down_) sink_.move(pixel, 1);
}

void Finger::mouse_up(Vec2 pixel, double now_ms) {
  (void)now_ms;
  if (!mouse_down_) return;
  mouse_down_ = false;
  sink_.up(pixel, 1);
}

void Finger::lose() {
  if (!down()) return;
  mouse_down_ = false;
  touches_.clear();
  sink_.cancel();
}

namespace {

// Maps a position in the window's CSS pixels to the canvas's drawing-buffer pixels.
// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, stage_web_client_to_buffer, (const char* canvas_ptr, double* xy), {
  const canvas = document.querySelector(UTF8ToString(canvas_ptr));
  if (!canvas) return;
  const box = canvas.getBoundingClientRect();
  const x = HEAPF64[xy >> 3], y = HEAPF64[(xy >> 3) + 1];
  HEAPF64[xy >> 3] = (x - box.left) * (box.width > 0 ? canvas.width / box.width : 1);
  HEAPF64[(xy >> 3) + 1] = (y - box.top) * (box.height > 0 ? canvas.height / box.height : 1);
});
// clang-format on

Vec2 to_buffer_pixels(const Page& page, long client_x, long client_y) {
  double xy[2] = {static_cast<double>(client_x), static_cast<double>(client_y)};
  stage_web_client_to_buffer(page.canvas().c_str(), xy);
  return {static_cast<float>(xy[0]), static_cast<float>(xy[1])};
}

// The handlers' user data is the Page.
EM_BOOL on_touch(int type, const EmscriptenTouchEvent* event, void* user) {
  Page& page = *static_cast<Page*>(user);
  Finger& finger = page.finger();
  const double now = emscripten_get_now();
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& t = event->touches[i];
    if (!t.isChanged) continue;
    const Vec2 pixel = to_buffer_pixels(page, t.clientX, t.clientY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        finger.touch_start(t.identifier, pixel, now);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        finger.touch_move(t.identifier, pixel, now);
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        finger.touch_end(t.identifier, pixel, now);
        break;
      default:
        finger.touch_cancel(t.identifier, now);
        break;
    }
  }
  // Taking the event stops the page from scrolling or zooming and from imitating a mouse.
  return EM_TRUE;
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* event, void* user) {
  Page& page = *static_cast<Page*>(user);
  Finger& finger = page.finger();
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button != 0) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button != 0) return EM_FALSE;
  const double now = emscripten_get_now();
  const Vec2 pixel = to_buffer_pixels(page, event->clientX, event->clientY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      finger.mouse_down(pixel, now);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      finger.mouse_move(pixel, now);
      return EM_FALSE;
    default:
      finger.mouse_up(pixel, now);
      return EM_FALSE;
  }
}

}  // namespace

void install_finger_input(Page& page) {
  const char* canvas = page.canvas().c_str();
  emscripten_set_touchstart_callback(canvas, &page, EM_FALSE, on_touch);
  emscripten_set_touchmove_callback(canvas, &page, EM_FALSE, on_touch);
  emscripten_set_touchend_callback(canvas, &page, EM_FALSE, on_touch);
  emscripten_set_touchcancel_callback(canvas, &page, EM_FALSE, on_touch);
  emscripten_set_mousedown_callback(canvas, &page, EM_FALSE, on_mouse);
  // Moves and the release are heard on the whole document, so a press dragged off the canvas
  // still ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &page, EM_FALSE, on_mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &page, EM_FALSE, on_mouse);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &page, EM_FALSE,
                               [](int, const EmscriptenFocusEvent*, void* user) -> EM_BOOL {
                                 static_cast<Page*>(user)->finger().lose();
                                 return EM_FALSE;
                               });
}

}  // namespace stage::web
