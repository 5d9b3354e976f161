/*
 * Passes page visibility and window size changes on to the director. g_hidden holds the last
 * visibility handled, so a repeated hidden or shown event has no effect, and a resize goes further
 * only when the view reports that its drawing buffer changed.
 */
#include "stage_web/page_lifecycle.h"

#include <emscripten/html5.h>

#include "stage/director.h"
#include "stage_web/web_render_view.h"

namespace stage::web {
namespace {

bool g_hidden = false;

EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (event->hidden) {
    page_hidden();
  } else {
    page_shown();
  }
  return EM_FALSE;
}

EM_BOOL on_resize(int, const EmscriptenUiEvent*, void*) {
  page_resized();
  return EM_FALSE;
}

}  // namespace

void page_hidden() {
  if (g_hidden) return;
  g_hidden = true;
  director().touch_cancel();
  director().enter_background();
}

void page_shown() {
  if (!g_hidden) return;
  g_hidden = false;
  director().enter_foreground();
}

void page_resized() {
  auto* view = dynamic_cast<WebRenderView*>(director().view());
  // The cast also gives null when there is no view yet, so an early resize does nothing.
  if (view == nullptr || !view->fit_to_page()) return;
  director().view_size_changed();
}

void install_page_lifecycle() {
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, on_visibility);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, on_resize);
  EmscriptenVisibilityChangeEvent now;
  // Only the flag is set here, without enter_background; otherwise page_shown would return early.
  if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS && now.hidden) {
    g_hidden = true;  // opened in a background tab: the first "shown" brings it forward
  }
}

}  // namespace stage::web
