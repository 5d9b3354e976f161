#include "test_hook.h"

#include <emscripten.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "page_config.h"
#include "stage/director.h"
#include "stage/particle_config.h"
#include "stage/script_runner.h"
#include "stage/state_writer.h"
#include "stage/trace.h"
#include "stage_web/browser_store.h"
#include "stage_web/finger.h"
#include "stage_web/page_loop.h"
#include "stage_web/web_audio.h"
#include "stage_web/web_render_view.h"

namespace bc_web {
namespace {

struct Hook {
  std::ostringstream records;
  stage::Trace trace{records};
  std::unique_ptr<stage::ScriptRunner> runner;
  std::string last_answer;
};
Hook* g_hook = nullptr;
bool g_held = false;

}  // namespace

bool frames_held() {
  return g_held;
}

void enable_test_hook() {
  if (g_hook != nullptr) return;
  g_hook = new Hook();  // lives as long as the page
  stage::Director& d = stage::director();
  d.set_audio(std::make_unique<stage::TracingAudio>(std::make_unique<stage::web::WebAudio>(),
                                                    g_hook->trace));
  d.set_store(std::make_unique<stage::TracingStore>(
      std::make_unique<stage::web::BrowserStore>(kStorePrefix), g_hook->trace));
}

void game_launched() {
  if (g_hook == nullptr) return;
  g_hook->runner = std::make_unique<stage::ScriptRunner>(&g_hook->trace);
}

}  // namespace bc_web

// Runs one script line; returns the trace records written since the previous call (JSON Lines).
extern "C" EMSCRIPTEN_KEEPALIVE const char* bc_test_run(const char* line) {
  using bc_web::g_hook;
  if (g_hook == nullptr || !g_hook->runner) return "";
  g_hook->runner->execute(line);
  stage::web::restart_page_clock();
  g_hook->trace.flush();
  g_hook->last_answer = g_hook->records.str();
  g_hook->records.str({});
  g_hook->records.clear();
  return g_hook->last_answer.c_str();
}

// Holds (1) or releases (0) the page's frame loop.
extern "C" EMSCRIPTEN_KEEPALIVE void bc_test_hold(int held) {
  if (bc_web::g_hook != nullptr) bc_web::g_held = held != 0;
  stage::web::restart_page_clock();
}

// Reseeds the random source, for runs that must repeat those of the headless runner.
extern "C" EMSCRIPTEN_KEEPALIVE void bc_test_seed(double seed) {
  if (bc_web::g_hook != nullptr)
    stage::director().random().reseed(static_cast<std::uint64_t>(seed));
}

// Figures about the view and the last frame, as one JSON object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bc_test_stats() {
  static std::string answer;
  stage::Director& d = stage::director();
  stage::StateWriter out;
  out.field("frames", static_cast<int>(d.frame_count()));
  out.field("time", d.time());
  out.field("content_scale", d.assets().content_scale());
  if (auto* view = dynamic_cast<stage::web::WebRenderView*>(d.view())) {
    out.field("pixel_width", view->pixel_width());
    out.field("pixel_height", view->pixel_height());
    out.field("draw_calls", static_cast<int>(view->webgl().draw_calls_last_frame()));
    out.field("quads", static_cast<int>(view->webgl().quads_last_frame()));
  }
  if (const stage::web::Finger* finger = stage::web::page_finger()) {
    out.field("presses", static_cast<int>(finger->presses()));
    out.field("finger_down", finger->down());
  }
  const stage::Size visible = d.visible_size();
  out.field("visible_width", static_cast<double>(visible.width));
  out.field("visible_height", static_cast<double>(visible.height));
  answer = out.json();
  return answer.c_str();
}

// The web build's particle-list reader on `xml`: the settings as JSON, or "null" when the text
// is not a particle list. Lets the page's tests hold it to the same rules as the native reader.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bc_test_parse_plist(const char* xml) {
  static std::string answer;
  const std::optional<stage::ParticleConfig> config = stage::parse_particle_plist(xml);
  if (!config) return "null";
  stage::StateWriter out;
  out.field("max_particles", config->max_particles)
      .field("duration", static_cast<double>(config->duration))
      .field("life", static_cast<double>(config->life))
      .field("angle", static_cast<double>(config->angle))
      .field("speed", static_cast<double>(config->speed))
      .field("gravity_x", static_cast<double>(config->gravity.x))
      .field("gravity_y", static_cast<double>(config->gravity.y))
      .field("start_size", static_cast<double>(config->start_size))
      .field("end_size", static_cast<double>(config->end_size))
      .field("start_red", static_cast<double>(config->start_color.r))
      .field("start_alpha_variance", static_cast<double>(config->start_color_variance.a))
      .field("end_blue", static_cast<double>(config->end_color.b))
      .field("texture_file", config->texture_file);
  answer = out.json();
  return answer.c_str();
}
