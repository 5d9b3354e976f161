// The headless run and the window run of the desktop game.
#include "runs.h"

#include <iostream>

#include "stage/director.h"
#include "stage/script_runner.h"
#include "stage/store.h"
#include "stage_sdl/sdl_platform.h"

namespace desktop {

void headless_run(const Options& options, Services& services) {
  stage::ScriptRunner runner(stage::director(), services.trace.get());
  if (options.script == "-") {
    runner.run(std::cin);
  } else if (!options.script.empty()) {
    runner.run(services.script_file);
  } else {
    runner.finish();
  }
  if (services.recorder) services.recorder->finish(stage::director().frame_count());
}

namespace {

// The display is gone and the process ends: the values, the recording and the trace go to their
// files first (none of them needs the display).
void save_what_can_be_saved(Services& services) {
  stage::Director& director = stage::director();
  director.store().flush();
  if (services.recorder) services.recorder->finish(director.frame_count());
  if (services.trace != nullptr) {
    services.trace->record("display_lost");
    services.trace->flush();
  }
}

}  // namespace

void window_run(Services& services) {
  stage::Trace* trace = services.trace.get();
  if (trace != nullptr) trace->notice_scene_change();
  stage::sdl::on_display_lost([&services] { save_what_can_be_saved(services); });
  stage::sdl::run(stage::director(), {.after_step =
                                          [trace] {
                                            if (trace != nullptr) trace->notice_scene_change();
                                          },
                                      .after_frame =
                                          [trace] {
                                            if (trace != nullptr) trace->flush();
                                          }});
  if (services.recorder) {
    // The recording ends by asking for the state there; the session's trace says it too.
    services.recorder->finish(stage::director().frame_count());
    if (trace != nullptr) trace->record_state();
  }
  if (trace != nullptr) trace->record("end");
}

}  // namespace desktop
