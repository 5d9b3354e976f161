/*
 * Passes the browser's visibility and resize events on to the page's director, with the page's
 * hidden flag letting only real changes of visibility through.
 */
#include "stage_web/page_lifecycle.h"

#include <emscripten/html5.h>

#include "stage/director.h"
#include "stage_web/page.h"
#include "stage_web/web_render_view.h"

namespace stage::web {
namespace {

// The handlers' user data is the Page.
EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
  Page& page = *static_cast<Page*>(user);
  if (event->hidden) {
    page_hidden(page);
  } else {
    page_shown(page);
  }
  return EM_FALSE;
}

EM_BOOL on_resize(int, const EmscriptenUiEvent*, void* user) {
  page_resized(*static_cast<Page*>(user));
  return EM_FALSE;
}

}  // namespace

void page_hidden(Page& page) {
  if (page.hidden()) return;
  page.set_hidden(true);
  // A finger lifted while the page is hidden may send no event, so touches end before the
  // background begins.
  page.director().touch_cancel();
  page.director().enter_background();
}

void page_shown(Page& page) {
  if (!page.hidden()) return;
  page.set_hidden(false);
  page.director().enter_foreground();
}

void page_resized(Page& page) {
  auto* view = dynamic_cast<WebRenderView*>(page.director().view());
  // Stops without a view or a change, so the frame loop's call on every frame tells the director
  // only of new sizes.
  if (view == nullptr || !view->fit_to_page()) return;
  page.director().view_size_changed();
}

void install_page_lifecycle(Page& page) {
  emscripten_set_visibilitychange_callback(&page, EM_FALSE, on_visibility);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &page, EM_FALSE, on_resize);
  EmscriptenVisibilityChangeEvent now;
  // The callback reports changes only, so the starting state is asked for; without the flag,
  // page_shown would ignore the first showing.
  if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS && now.hidden) {
    page.set_hidden(true);  // opened in a background tab: the first "shown" brings it forward
  }
}

}  // namespace stage::web
