/*
 * Collects the session's input as script text in one object shared by the whole page, and hands it
 * out as a C string. The recorder writes into a string stream from the launch on; each request
 * joins a header, the text so far and an ending into a kept string.
 */
#include "session_recording.h"

#include <emscripten.h>

#include <optional>
#include <sstream>
#include <string>

#include "stage/director.h"
#include "stage/input_recorder.h"
#include "stage/render_view.h"

namespace {

struct SessionRecording {
  std::ostringstream lines;
  // Writes into `lines`, so it stands after it and is destroyed first.
  std::optional<stage::InputRecorder> recorder;
  std::string copy;  // what bc_session_script last handed out
};

SessionRecording& recording() {
  static SessionRecording kept;
  return kept;
}

}  // namespace

namespace bc_web {

void start_session_recording() {
  SessionRecording& kept = recording();
  // Emplacing again would destroy the recorder already attached to the director.
  if (kept.recorder) return;
  kept.recorder.emplace(kept.lines);
  kept.recorder->attach(stage::director());
}

}  // namespace bc_web

extern "C" EMSCRIPTEN_KEEPALIVE const char* bc_session_script() {
  SessionRecording& kept = recording();
  const stage::Director& director = stage::director();
  // Stands in the header when there is no view to measure.
  std::string size = "1024x768";
  if (const stage::RenderView* view = director.view()) {
    size = std::to_string(view->pixel_width()) + "x" + std::to_string(view->pixel_height());
  }
  kept.copy = "# A burger-counter session in the browser, drawn at " + size +
              " pixels. Play it again from the progress it started with:\n"
              "#   burger-counter --headless --size " +
              size + " --script FILE\n";
  kept.copy += kept.lines.str();
  if (kept.recorder) kept.copy += kept.recorder->ending(director.frame_count());
  return kept.copy.c_str();
}
