// The page's animation-frame loop over the engine's fixed steps.
#include "stage_web/page_loop.h"

#include <emscripten.h>

#include <memory>

#include "stage/director.h"
#include "stage/fixed_step_loop.h"
#include "stage/frame_budget.h"
#include "stage/trace.h"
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

struct PageLoop {
  PageLoopHooks hooks;
  FixedStepLoop steps{director()};
  bool launched = false;
  bool first_frame_told = false;
  const Scene* told_scene = nullptr;  // the running scene the page last heard of
  double last_frame_ms = 0.0;
  // Lowers the canvas's resolution while frames miss their budget (off under the test hook,
  // whose pixel comparisons need the full resolution, unless the page asks for it).
  FrameBudget budget{};
  bool adapt_resolution = stage_web_dynamic_resolution() != 0;
};

PageLoop* g_loop = nullptr;  // the page has one loop, for the page's lifetime

// Launches when the page is ready; false while the game is not (yet) running.
bool launch_when_ready(PageLoop& loop) {
  if (loop.launched) return true;
  if (loop.hooks.ready && !loop.hooks.ready()) return false;
  if (loop.hooks.launch) loop.hooks.launch();
  auto* view = dynamic_cast<WebRenderView*>(director().view());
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
void tell_scene_change(PageLoop& loop) {
  const Scene* scene = director().running_scene();
  if (scene == loop.told_scene || scene == nullptr) return;
  loop.told_scene = scene;
  stage_web_tell_page(("scene:" + Trace::scene_name(*scene)).c_str());
}

void frame() {
  PageLoop& loop = *g_loop;
  // Before the launch too: the first scene is built knowing what is still on its way.
  director().assets().set_loaded_fraction(static_cast<float>(stage_web_assets_loaded()));
  director().assets().set_later_assets_pending(stage_web_later_assets_pending() != 0);
  if (!launch_when_ready(loop)) return;
  const double now = emscripten_get_now();
  if (loop.adapt_resolution) {
    if (auto* view = dynamic_cast<WebRenderView*>(director().view())) {
      view->set_resolution(loop.budget.frame(now));
    }
  }
  // Some size changes come without a resize event (browser bars sliding away): look every frame,
  // so the scene hears of it before the frame's steps run.
  page_resized();
  const double elapsed = (now - loop.last_frame_ms) / 1000.0;
  loop.last_frame_ms = now;
  tell_scene_change(loop);  // also while held: the test hook's steps change scenes too
  if (loop.hooks.held && loop.hooks.held()) {
    loop.steps.forget_leftover();
    loop.budget.forget_last_frame();
    return;
  }
  loop.steps.frame(elapsed);
  // A page opened upright draws nothing until it is turned, its hint covering the canvas: the
  // page hears of it as of a first frame, so that it loads the rest meanwhile.
  if (!loop.first_frame_told && (director().frame_count() > 0 || director().turn_hint_shown())) {
    loop.first_frame_told = true;
    stage_web_tell_page("first-frame");
  }
}

}  // namespace

void run_page_loop(PageLoopHooks hooks) {
  if (g_loop != nullptr) return;
  g_loop = new PageLoop{std::move(hooks)};
  emscripten_set_main_loop(frame, 0, 0);
}

void restart_page_clock() {
  if (g_loop != nullptr) {
    g_loop->last_frame_ms = emscripten_get_now();
    g_loop->steps.forget_leftover();
    g_loop->budget.forget_last_frame();
  }
}

bool page_test_mode() {
  return stage_web_test_mode() != 0;
}

}  // namespace stage::web
