// Everything the game keeps on the page, in one object: the engine's page (stage_web/page.h),
// the session's recording and, under the page's test flag, the test hook. The page's main makes
// it for the page's lifetime and tells the page's script its address (`Module.gamePage`), which
// every function the script calls passes first.
#pragma once

#include <memory>
#include <string>

#include "session_recording.h"
#include "stage_web/page.h"
#include "test_hook.h"

namespace bc_web {

struct GamePage {
  GamePage(stage::Director& director, const char* canvas_selector)
      : page(director, canvas_selector) {}
  stage::web::Page page;
  SessionRecording recording;
  std::unique_ptr<TestHook> hook;  // only under the page's test flag
  std::string answer;              // the latest text handed to the page's script
};

}  // namespace bc_web
