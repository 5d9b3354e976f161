/*
 * Wires the browser backends into the page's director: log, assets, views, sound, storage, fonts,
 * input and lifecycle.
 */
#include "stage_web/web_platform.h"

#include <memory>

#include "stage/director.h"
#include "stage_web/browser_store.h"
#include "stage_web/console_log.h"
#include "stage_web/finger.h"
#include "stage_web/keyboard.h"
#include "stage_web/page.h"
#include "stage_web/page_lifecycle.h"
#include "stage_web/web_audio.h"
#include "stage_web/web_fonts.h"
#include "stage_web/web_render_view.h"

namespace stage::web {

void install_web_platform(Page& page, const WebPlatformOptions& options) {
  install_console_log();
  Director& d = page.director();
  d.assets().set_root(options.asset_root);
  // Only registers the factory; each view it makes later sets the assets' content scale.
  install_view_factory(page.canvas(), options.turn_hint_selector);
  d.set_audio(std::make_unique<WebAudio>(d.assets()));
  d.set_store(std::make_unique<BrowserStore>(options.store_prefix));
  // Lists the folder immediately, so font files must already be there; the faces finish loading
  // later, tracked by fonts_ready().
  start_loading_fonts(options.asset_root);
  install_finger_input(page);
  install_keyboard(d, options.back_function);
  install_page_lifecycle(page);
}

}  // namespace stage::web
