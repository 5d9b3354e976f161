// The headless script language and its runner. One command per line; blank lines and lines
// starting with '#' are ignored, and a word starting with '#' ends a command:
//
//   wait SECONDS               run frames of exactly 1/60 s (rounded to the nearest frame)
//   tap X Y                    touch down at (X, Y), one frame, touch up (finger 1)
//   down X Y [FINGER] | move X Y [FINGER] | up X Y [FINGER]
//                              one finger's touch; FINGER is 1 to 10 (default 1), so that
//                              several fingers can be down at once
//   cancel                     the platform takes every touch away
//   drag X1 Y1 X2 Y2 SECONDS   down, a move along the line after every frame, up (finger 1)
//   resize WxH [RATIO]         the view's new pixel size (and pixel ratio), as turning a phone
//                              or resizing a window does
//   key NAME                   a key by its name (stage/key.h): escape, space, m, f9, ...
//   screenshot PATH            PNG of the last frame (the rest of the line is the path)
//   background | foreground    the application's lifecycle handlers
//   state                      a "state" trace record of the running scene
//   quit                       end the run
//
// Points are in the visible area's points, y up, origin at the lower-left corner. The runner
// drives the director itself, so time passes only by script.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

#include "stage/fixed_step_loop.h"
#include "stage/input.h"
#include "stage/types.h"

namespace stage {

class Trace;

// One parsed line of a headless script.
struct ScriptCommand {
  // The command.
  enum class Kind {
    Wait,
    Tap,
    Down,
    Move,
    Up,
    Cancel,
    Drag,
    Screenshot,
    Background,
    Foreground,
    Key,
    State,
    Resize,
    Quit
  };
  Kind kind = Kind::Quit;
  int frames = 0;         // wait, drag
  Vec2 from{};            // tap, down, move, up, and the start of a drag
  Vec2 to{};              // the end of a drag
  Key key = Key::Escape;  // key
  int finger = 1;         // down, move, up
  int width = 0;          // resize: pixels
  int height = 0;
  float pixel_ratio = 0;  // resize: 0 when not given (the ratio stays)
  std::string path;

  friend bool operator==(const ScriptCommand&, const ScriptCommand&) = default;
};

// Why a line was refused.
struct ScriptError {
  std::string message;
  friend bool operator==(const ScriptError&, const ScriptError&) = default;
};

// A line with nothing to do (blank or comment) parses to std::monostate.
using ParsedLine = std::variant<std::monostate, ScriptCommand, ScriptError>;

// A script's frame is one fixed step.
inline constexpr double kScriptFrameSeconds = FixedStepLoop::kStepSeconds;
// The longest a single `wait` or `drag` may last, a guard against a typo that would stall a run.
inline constexpr double kMaxScriptSeconds = 24.0 * 60.0 * 60.0;

// Parses one script line.
ParsedLine parse_script_line(std::string_view line);
// Whole frames of 1/60 s nearest to `seconds`.
int frames_for_seconds(double seconds);

// Runs a headless script against a director.
class ScriptRunner {
 public:
  // Drives `director`; `trace` (may be null) receives the records. Both must outlive the runner.
  // Records the running scene at once, so the trace starts with the scene the launch showed.
  ScriptRunner(Director& director, Trace* trace);

  // Runs one line, numbered in call order from 1, and flushes the trace. Returns false once the
  // run has ended (`quit`); later lines are ignored.
  bool execute(std::string_view line);
  // Executes lines from `in` one by one as they arrive (nothing is read ahead, so another program
  // can drive the run through a pipe) until `quit` or the end of the input, then ends the run.
  void run(std::istream& in);
  // Writes the "end" record once.
  void finish();
  // True once the run has ended.
  bool finished() const { return finished_; }

 private:
  void run_command(const ScriptCommand& command);
  void step_frames(int count);
  void screenshot(const std::string& path);
  void resize(const ScriptCommand& command);
  // One finger from `from` to `to`, a move a frame, over the command's frames.
  void drag(const ScriptCommand& command);
  void report_state();
  // An "error" record for the line being run.
  void error(std::string_view message);

  Trace* trace_;
  Director& director_;
  FixedStepLoop loop_;
  int line_number_ = 0;
  std::string current_line_;
  bool finished_ = false;
};

}  // namespace stage
