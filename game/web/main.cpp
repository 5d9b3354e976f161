// The page's entry point: puts the engine on the page and hands the web backend's frame loop the
// game's part: wait for the game's font to become a web font, then launch the game as the host's
// native glue would.
//
// Loaded with the test flag (index.html?test=1) the page also gets a hook that runs headless
// script lines (wait, tap, drag, state, ...) on the live game and returns the trace records they
// produced; see test_hook.h.
#include <emscripten.h>

#include <memory>

#include "app/native_entry.h"
#include "game_page.h"
#include "page_config.h"
#include "stage/application.h"
#include "stage/director.h"
#include "stage_web/page_loop.h"
#include "stage_web/web_fonts.h"
#include "stage_web/web_platform.h"

namespace {

// The page's script keeps the game page's address, to hand it back to the exported functions.
// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, bc_web_give_page_object, (void* page), { Module.gamePage = page; });
// clang-format on

void launch(bc_web::GamePage& page) {
  stage::Director& director = page.page.director();
  if (stage::web::page_test_mode()) page.hook = std::make_unique<bc_web::TestHook>(director);
  page.recording.start(director);
  game_native_entry(nullptr);
  stage::Application* app = game_application();
  if (app == nullptr) return;
  app->init_context_attributes();
  app->finished_launching();
}

}  // namespace

int main() {
  // The page's one director is the process's: the page has no other. The page object lives as
  // long as the page (the runtime stays after main returns), so it is never freed.
  auto* page = new bc_web::GamePage(stage::director(), bc_web::kCanvasSelector);
  bc_web_give_page_object(page);
  stage::web::WebPlatformOptions options;
  options.asset_root = bc_web::kAssetRoot;
  options.store_prefix = bc_web::kStorePrefix;
  options.back_function = bc_web::kBackFunction;
  options.turn_hint_selector = bc_web::kTurnHintSelector;
  stage::web::install_web_platform(page->page, options);
  // Labels are rasterised with the game's font, so nothing is built before it is usable.
  stage::web::run_page_loop(
      page->page, {.ready = [] { return stage::web::fonts_ready(); },
                   .launch = [page] { launch(*page); },
                   .launched =
                       [page] {
                         if (page->hook) page->hook->game_launched(page->page.director());
                       },
                   .held = [page] { return page->hook != nullptr && page->hook->frames_held(); }});
  return 0;
}
