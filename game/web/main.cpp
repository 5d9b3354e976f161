// The page's entry point: puts the engine on the page and hands the web backend's frame loop the
// game's part: wait for the game's font to become a web font, then launch the game as the host's
// native glue would.
//
// Loaded with the test flag (index.html?test=1) the page also gets a hook that runs headless
// script lines (wait, tap, drag, state, ...) on the live game and returns the trace records they
// produced; see test_hook.h.
#include "app/native_entry.h"
#include "page_config.h"
#include "session_recording.h"
#include "stage/application.h"
#include "stage_web/page_loop.h"
#include "stage_web/web_fonts.h"
#include "stage_web/web_platform.h"
#include "test_hook.h"

namespace {

void launch() {
  if (stage::web::page_test_mode()) bc_web::enable_test_hook();
  bc_web::start_session_recording();
  game_native_entry(nullptr);
  stage::Application* app = game_application();
  if (app == nullptr) return;
  app->init_context_attributes();
  app->finished_launching();
}

}  // namespace

int main() {
  stage::web::WebPlatformOptions options;
  options.canvas_selector = bc_web::kCanvasSelector;
  options.asset_root = bc_web::kAssetRoot;
  options.store_prefix = bc_web::kStorePrefix;
  options.back_function = bc_web::kBackFunction;
  options.turn_hint_selector = bc_web::kTurnHintSelector;
  stage::web::install_web_platform(options);
  // Labels are rasterised with the game's font, so nothing is built before it is usable.
  stage::web::run_page_loop({.ready = [] { return stage::web::fonts_ready(); },
                             .launch = launch,
                             .launched = [] { bc_web::game_launched(); },
                             .held = [] { return bc_web::frames_held(); }});
  return 0;
}
