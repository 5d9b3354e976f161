// Puts the engine on the page in one call: the view factory for the canvas, WebAudio, the
// localStorage store, the asset folder the page's packages were unpacked into, the console log,
// the one-finger input, the keys and the page lifecycle. The frame loop is run_page_loop
// (page_loop.h).
#pragma once

#include <string>

namespace stage::web {

class Page;

struct WebPlatformOptions {
  std::string asset_root = "/assets";   // where the page's asset package is mounted
  std::string store_prefix = "stage:";  // localStorage entries are prefix + key
  std::string back_function;            // a window function that delivers Escape; "" for none
  // The page's element that covers the canvas with a "turn your device" hint while it is held
  // upright (shown by the page's own style rule); "" when the page has none. While it shows, the
  // game is away as in the background.
  std::string turn_hint_selector;
};

// Installs everything above on the page's director, for the page's canvas.
void install_web_platform(Page& page, const WebPlatformOptions& options = {});

}  // namespace stage::web
