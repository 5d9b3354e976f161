// The page keeps the session's input as a headless script from the launch on, so that a player
// (F9) or a test (`burgerTest.sessionScript()`) can take it away and play the session again:
//   burger-counter --headless --size WxH --script FILE
#pragma once

namespace bc_web {

// Starts keeping the input; call before the launch.
void start_session_recording();

}  // namespace bc_web

// The script so far, ending with a `wait` up to the current step and a `state` command; the
// text stays valid until the next call.
extern "C" const char* bc_session_script();
