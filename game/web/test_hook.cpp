#include "test_hook.h"

#include <emscripten.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "game_page.h"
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

TestHook::TestHook(stage::Director& director) {
  director.set_audio(std::make_unique<stage::TracingAudio>(
      std::make_unique<stage::web::WebAudio>(director.assets()), trace_));
  director.set_store(std::make_unique<stage::TracingStore>(
      std::make_unique<stage::web::BrowserStore>(kStorePrefix), trace_));
}

void TestHook::game_launched(stage::Director& director) {
  runner_ = std::make_unique<stage::ScriptRunner>(director, &trace_);
}

const char* TestHook::run(const char* line) {
  if (!runner_) return "";
  runner_->execute(line);
  trace_.flush();
  std::string records = records_.str();
  records_.str({});
  records_.clear();
  return answer(std::move(records));
}

const char* TestHook::answer(std::string text) {
  last_answer_ = std::move(text);
  return last_answer_.c_str();
}

}  // namespace bc_web

// The functions below are the page's `burgerTest` (web/page.js); each takes the page's
// Module.gamePage first. Running, holding and seeding answer only under the test flag.

// Runs one script line; returns the trace records written since the previous call (JSON Lines).
extern "C" EMSCRIPTEN_KEEPALIVE const char* bc_test_run(bc_web::GamePage* page, const char* line) {
  if (!page->hook) return "";
  const char* records = page->hook->run(line);
  stage::web::restart_page_clock(page->page);
  return records;
}

// Holds (1) or releases (0) the page's frame loop.
extern "C" EMSCRIPTEN_KEEPALIVE void bc_test_hold(bc_web::GamePage* page, int held) {
  if (page->hook) page->hook->hold(held != 0);
  stage::web::restart_page_clock(page->page);
}

// Reseeds the random source, for runs that must repeat those of the headless runner.
extern "C" EMSCRIPTEN_KEEPALIVE void bc_test_seed(bc_web::GamePage* page, double seed) {
  if (page->hook) page->page.director().random().reseed(static_cast<std::uint64_t>(seed));
}

// Figures about the view and the last frame, as one JSON object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bc_test_stats(bc_web::GamePage* page) {
  stage::Director& d = page->page.director();
  stage::StateWriter out;
  out.field("frames", static_cast<int>(d.frame_count()));
  out.field("time", d.time());
  out.field("content_scale", d.assets().content_scale());
  if (auto* view = dynamic_cast<stage::web::WebRenderView*>(d.view())) {
    out.field("pixel_width", view->pixel_width());
    out.field("pixel_height", view->pixel_height());
    out.field("draw_calls", static_cast<int>(view->webgl().draw_calls_last_frame()));
    out.field("quads", static_cast<int>(view->webgl().quads_last_frame()));
    out.field("texture_bytes", static_cast<double>(view->webgl().texture_bytes()));
    out.field("shared_pages", static_cast<int>(view->webgl().shared_pages()));
    out.field("glyphs_drawn", static_cast<int>(view->webgl().glyphs().glyphs_drawn()));
    out.field("pairs_measured", static_cast<int>(view->webgl().glyphs().pairs_measured()));
    out.field("whole_lines", static_cast<int>(view->webgl().whole_lines()));
    out.field("covered_quads", static_cast<int>(d.render_queue().covered_this_frame()));
  }
  const stage::web::Finger& finger = page->page.finger();
  out.field("presses", static_cast<int>(finger.presses()));
  out.field("finger_down", finger.down());
  const stage::Size visible = d.visible_size();
  out.field("visible_width", static_cast<double>(visible.width));
  out.field("visible_height", static_cast<double>(visible.height));
  page->answer = out.json();
  return page->answer.c_str();
}

// The web build's particle-list reader on `xml`: the settings as JSON, or "null" when the text
// is not a particle list. Lets the page's tests hold it to the same rules as the native reader.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bc_test_parse_plist(bc_web::GamePage* page,
                                                                const char* xml) {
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
  page->answer = out.json();
  return page->answer.c_str();
}
