// The page keeps the session's input as a headless script from the launch on, so that a player
// (F9) or a test (`burgerTest.sessionScript()`) can take it away and play the session again:
//   burger-counter --headless --size WxH --script FILE
#pragma once

#include <optional>
#include <sstream>
#include <string>

#include "stage/input_recorder.h"

namespace stage {
class Director;
}

namespace bc_web {

struct GamePage;

class SessionRecording {
 public:
  // Starts keeping the input `director` hears; call before the launch. A second call does
  // nothing.
  void start(stage::Director& director);
  // The script so far, ending with a `wait` up to the current step and a `state` command; the
  // text stays valid until the next call.
  const char* script(const stage::Director& director);

 private:
  std::ostringstream lines_;
  std::optional<stage::InputRecorder> recorder_;
  std::string copy_;  // what script() last handed out
};

}  // namespace bc_web

// The page's script asks for the recording of `page` (Module.gamePage).
extern "C" const char* bc_session_script(bc_web::GamePage* page);
