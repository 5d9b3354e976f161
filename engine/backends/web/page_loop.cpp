// The page's animation-frame loop over the engine's fixed steps.
#include "stage_web/page_loop.h"

#include <emscripten.h>

#include <memory>

#include "stage/director.h"
#include "stage/trace.h"
#include "stage_web/page.h"
#include "stage_web/page_lifecycle.h"
#include "stage_web/web_render_view.h"

namespace stage::web {
namespace {

// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, stage_web_tell_page, (const char* what), {
  if (Module.onGameEvent) Module.onGameEvent(UTF8ToString(what));
});
// clang-format on

// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(int, stage_web_test_mode, (), { return Module.stageTestMode ? 1 : 0; });
// clang-format on

// Whether the canvas's resolution follows the frame rate (Module.stageDynamicResolution).
// clang-format off
EM_JS(int, stage_web_dynamic_resolution, (), { return Module.stageDynamicResolution ? 1 : 0; });
// clang-format on

// The share of the assets the page has in place, 0..1 (1 unless the page says otherwise).
// clang-format off
EM_JS(double, stage_web_assets_loaded, (), {
  return typeof Module.stageAssetsLoaded === "number" ? Module.stageAssetsLoaded : 1;
});
// clang-format on

// Whether the page still fetches assets beyond those counted above.
// clang-format off
EM_JS(int, stage_web_later_assets_pending, (), { return Module.stageLaterAssetsPending ? 1 : 0; });
// clang-format on

// Launches when the page is ready; false while the game is not (yet) running.
bool launch_when_ready(Page& page) {
  Page::Loop& loop = page.loop();
  if (loop.launched) return true;
  if (loop.hooks.ready && !loop.hooks.ready()) return false;
  if (loop.hooks.launch) loop.hooks.launch();
  auto* view = dynamic_cast<WebRenderView*>(page.director().view());
  if (view == nullptr || !view->webgl().ok()) {
    stage_web_tell_page("no-webgl");  // the page says so instead of showing a black screen
    emscripten_cancel_main_loop();
    return false;
  }
  if (loop.hooks.launched) loop.hooks.launched();
  loop.launched = true;
  loop.last_frame_ms = emscripten_get_now();
  stage_web_tell_page("launched");
  return true;
}

// The page shows some notices only on some scenes: it hears the running scene's name
// ("scene:NAME", the name the trace gives it) whenever that changes.
void tell_scene_change(Page& page) {
  Page::Loop& loop = page.loop();
  const Scene* scene = page.director().running_scene();
  if (scene == loop.told_scene || scene == nullptr) return;
  loop.told_scene = scene;
  stage_web_tell_page(("scene:" + Trace::scene_name(*scene)).c_str());
}

// One animation frame; `user` is the Page.
void frame(void* user) {
  Page& page = *static_cast<Page*>(user);
  Page::Loop& loop = page.loop();
  Director& director = page.director();
  // Before the launch too: the first scene is built knowing what is still on its way.
  director.assets().set_loaded_fraction(static_cast<float>(stage_web_assets_loaded()));
  director.assets().set_later_assets_pending(stage_web_later_assets_pending() != 0);
  if (!launch_when_ready(page)) return;
  const double now = emscripten_get_now();
  if (loop.adapt_resolution) {
    if (auto* view = dynamic_cast<WebRenderView*>(director.view())) {
      view->set_resolution(loop.budget.frame(now));
    }
  }
  // Some size changes come without a resize event (browser bars sliding away): look every frame,
  // so the scene hears of it before the frame's steps run.
  page_resized(page);
  const double elapsed = (now - loop.last_frame_ms) / 1000.0;
  loop.last_frame_ms = now;
  tell_scene_change(page);  // also while held: the test hook's steps change scenes too
  if (loop.hooks.held && loop.hooks.held()) {
    loop.steps.forget_leftover();
    loop.budget.forget_last_frame();
    return;
  }
  loop.steps.frame(elapsed);
  // A page opened upright draws nothing until it is turned, its hint covering the canvas: the
  // page hears of it as of a first frame, so that it loads the rest meanwhile.
  if (!loop.first_frame_told && (director.frame_count() > 0 || director.turn_hint_shown())) {
    loop.first_frame_told = true;
    stage_web_tell_page("first-frame");
  }
}

}  // namespace

void run_page_loop(Page& page, PageLoopHooks hooks) {
  Page::Loop& loop = page.loop();
  if (loop.running) return;
  loop.running = true;
  loop.hooks = std::move(hooks);
  loop.adapt_resolution = stage_web_dynamic_resolution() != 0;
  emscripten_set_main_loop_arg(frame, &page, 0, 0);
}

void restart_page_clock(Page& page) {
  Page::Loop& loop = page.loop();
  loop.last_frame_ms = emscripten_get_now();
  loop.steps.forget_leftover();
  loop.budget.forget_last_frame();
}

bool page_test_mode() {
  return stage_web_test_mode() != 0;
}

}  // namespace stage::web
