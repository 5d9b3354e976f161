// The page's test hook. With it enabled, audio and store calls are traced, and the page's
// `burgerTest.run(line)` runs one headless script line on the live game (the same language as
// the desktop's headless runner) and gets back the trace records the line produced.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "stage/script_runner.h"
#include "stage/trace.h"

namespace stage {
class Director;
}

namespace bc_web {

class TestHook {
 public:
  // Made before launch: wraps the director's audio and store so that their calls reach the
  // trace.
  explicit TestHook(stage::Director& director);
  // Called after launch: starts the script runner on `director` (it records the running scene
  // at once).
  void game_launched(stage::Director& director);
  // Runs one script line; the trace records it wrote (JSON Lines), valid until the next call.
  const char* run(const char* line);
  // True while the page's test asks the frame loop to stand still, so that time passes only by
  // script lines, as in the headless runner.
  bool frames_held() const { return held_; }
  void hold(bool held) { held_ = held; }

 private:
  const char* answer(std::string text);

  std::ostringstream records_;
  stage::Trace trace_{records_};
  std::unique_ptr<stage::ScriptRunner> runner_;
  std::string last_answer_;
  bool held_ = false;
};

}  // namespace bc_web
