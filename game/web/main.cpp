// The page's entry point: puts the engine on the page, waits for the game's font to become a web
// font, launches the game as the host's native glue would, and steps the director once per
// animation frame with the real time since the last one.
//
// Loaded with the test flag (index.html?test=1) the page also gets a hook that runs headless
// script lines (wait, tap, drag, state, ...) on the live game and returns the trace records they
// produced; see test_hook.h.
#include <emscripten.h>

#include "app/native_entry.h"
#include "stage/application.h"
#include "stage/director.h"
#include "stage_web/web_fonts.h"
#include "stage_web/web_platform.h"
#include "stage_web/web_render_view.h"
#include "page_config.h"
#include "test_hook.h"

namespace {

bool g_launched = false;
bool g_first_frame_told = false;
double g_last_frame_ms = 0.0;

// Tells the page (web/page.js) how far the game has come: "launched", "first-frame", or
// "no-webgl" when there is nothing to draw with.
EM_JS(void, bc_tell_page, (const char* what), {
  if (Module.onGameEvent) Module.onGameEvent(UTF8ToString(what));
});

EM_JS(int, bc_test_mode_requested, (), { return Module.stageTestMode ? 1 : 0; });

void launch() {
  if (bc_test_mode_requested()) bc_web::enable_test_hook();
  game_native_entry(nullptr);
  stage::Application* app = game_application();
  if (app == nullptr) return;
  app->init_context_attributes();
  app->finished_launching();
  auto* view = dynamic_cast<stage::web::WebRenderView*>(stage::director().view());
  if (view == nullptr || !view->webgl().ok()) {
    bc_tell_page("no-webgl");  // the page says so instead of showing a black screen
    emscripten_cancel_main_loop();
    return;
  }
  bc_web::game_launched();
  g_launched = true;
  g_last_frame_ms = emscripten_get_now();
  bc_tell_page("launched");
}

void frame() {
  if (!g_launched) {
    // Labels are rasterised with the game's font, so nothing is built before it is usable.
    if (!stage::web::fonts_ready()) return;
    launch();
    if (!g_launched) return;
  }
  const double now = emscripten_get_now();
  if (bc_web::frames_held()) {
    g_last_frame_ms = now;
    return;
  }
  // The director clamps long stalls (a hidden tab, a breakpoint) itself.
  const double dt = (now - g_last_frame_ms) / 1000.0;
  g_last_frame_ms = now;
  stage::director().step_frame(static_cast<float>(dt));
  if (!g_first_frame_told && stage::director().frame_count() > 0) {
    g_first_frame_told = true;
    bc_tell_page("first-frame");
  }
}

}  // namespace

namespace bc_web {

void restart_frame_clock() { g_last_frame_ms = emscripten_get_now(); }

}  // namespace bc_web

int main() {
  stage::web::WebPlatformOptions options;
  options.canvas_selector = bc_web::kCanvasSelector;
  options.asset_root = bc_web::kAssetRoot;
  options.store_prefix = bc_web::kStorePrefix;
  stage::web::install_web_platform(options);
  // Driven by requestAnimationFrame; main returns and the page keeps the runtime alive.
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}
