// The page's test hook. With it enabled, audio and store calls are traced, and the page's
// `burgerTest.run(line)` runs one headless script line on the live game (the same language as
// the desktop's headless runner) and gets back the trace records the line produced.
#pragma once

namespace bc_web {

// Called before launch: wraps the audio and the store so that their calls reach the trace.
void enable_test_hook();
// Called after launch: starts the script runner (it records the running scene at once).
void game_launched();
// True while the page's test asks the frame loop to stand still, so that time passes only by
// script lines, as in the headless runner.
bool frames_held();

}  // namespace bc_web
