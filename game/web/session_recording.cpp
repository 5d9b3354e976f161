/*
 * Collects the session's input as text from the launch on, and on request wraps a copy in a replay
 * header and an ending.
 */
#include "session_recording.h"

#include <emscripten.h>

#include "game_page.h"
#include "stage/director.h"
#include "stage/render_view.h"

namespace bc_web {

void SessionRecording::start(stage::Director& director) {
  if (recorder_) return;
  recorder_.emplace(lines_);
  recorder_->attach(director);
}

const char* SessionRecording::script(const stage::Director& director) {
  // Used when the director has no view; an 800 by 600 view gives "800x600".
  std::string size = "1024x768";
  if (const stage::RenderView* view = director.view()) {
    size = std::to_string(view->pixel_width()) + "x" + std::to_string(view->pixel_height());
  }
  copy_ = "# A burger-counter session in the browser, drawn at " + size +
          " pixels. Play it again from the progress it started with:\n"
          "#   burger-counter --headless --size " +
          size + " --script FILE\n";
  copy_ += lines_.str();
  // The ending goes into the copy only, so lines_ stays open for more input and later scripts hold
  // no stale endings.
  if (recorder_) copy_ += recorder_->ending(director.frame_count());
  return copy_.c_str();
}

}  // namespace bc_web

extern "C" EMSCRIPTEN_KEEPALIVE const char* bc_session_script(bc_web::GamePage* page) {
  return page->recording.script(page->page.director());
}
