// Records a session's input as a headless script. Every touch, key and background/foreground
// the director handles becomes its script command, after a `wait` for the steps run since the
// event before, so that the script played headless hands the game the same input after the same
// number of steps: with the same seed and a fresh store it plays the session again exactly.
//
//   down 512.5 200
//   wait 0.1            # step 131
//   up 512.5 200
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "stage/input.h"

namespace stage {

class Director;

class InputRecorder {
 public:
  // Writes the script into `out`, which must outlive the recorder. Every line is flushed at once,
  // so a session that ends badly keeps the input it had so far.
  explicit InputRecorder(std::ostream& out);
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // A comment line at the top (what the session was, how to play it again).
  void comment(std::string_view text);
  // Hears `director`'s input from its current step on (it takes the director's one observer).
  void attach(Director& director);
  // Writes the script for one event handled after `step` steps.
  void record(const InputEvent& event, std::uint64_t step);
  // Ends the script at `step`, the session's last: the steps still to run, then `state`, so that
  // the replay reports the state the session ended in. Later events are ignored.
  void finish(std::uint64_t step);
  bool finished() const { return finished_; }
  // The step of the last line written.
  std::uint64_t last_step() const { return last_step_; }
  // True once a line could not be written (a full disk, a closed pipe): the recording is
  // incomplete. `write_error` says why, as " (reason)", or is empty.
  bool write_failed() const { return write_failed_; }
  const std::string& write_error() const { return write_error_; }
  // What `finish(step)` would write, without writing it: for a copy of a session still going on.
  std::string ending(std::uint64_t step) const;

  // The script command of one event, e.g. "down 512.5 200", "down 80 90 2" (finger 2),
  // "resize 2340x1080 3", "key escape", "background".
  static std::string command_for(const InputEvent& event);

 private:
  // The `wait` lines from step `from` to step `to`.
  static std::string waits(std::uint64_t from, std::uint64_t to);
  void wait_until(std::uint64_t step);
  void line(std::string_view text);
  void notice_write_failure();

  std::ostream& out_;
  InputEvent view_{};  // the view's size and ratio as the script has them so far
  std::uint64_t last_step_ = 0;
  bool finished_ = false;
  bool write_failed_ = false;
  std::string write_error_;
};

}  // namespace stage
