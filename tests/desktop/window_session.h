// A real window session of the desktop game in this process, on SDL's dummy video driver (no
// display needed): the game launched as the desktop main launches it, the window's own frame
// loop running it, and synthetic SDL events pushed into SDL's event queue at chosen steps, so
// that they reach the game through the window's event router as a player's would.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "stage/input_recorder.h"
#include "stage/trace.h"

namespace desktop_test {

struct SessionOptions {
  std::filesystem::path data_dir;  // the progress file's folder
  std::filesystem::path trace;     // empty: no trace
  std::filesystem::path record;    // empty: no recording
  std::uint64_t seed = 7;
  int width = 1024;
  int height = 768;
};

class WindowSession {
 public:
  explicit WindowSession(SessionOptions options);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // False when SDL or the game could not start (the reason is in `error()`).
  bool started() const { return started_; }
  const std::string& error() const { return error_; }

  // Runs `action` after the step numbered `step` (counted from the launch), or after the first
  // step past it: the events it pushes reach the game at the next step boundary.
  void at(std::uint64_t step, std::function<void()> action);
  // A left click at a world point (y up): button down after `step`, up one step later.
  void click(std::uint64_t step, float x, float y);
  // A key pressed after `step`.
  void key(std::uint64_t step, SDL_Keycode code);
  // Runs the window until every action has run, then closes it as a player would. Returns the
  // steps the session ran.
  std::uint64_t run();

  // Pushes one SDL event of each kind into SDL's queue.
  void push_button(Uint32 type, float x, float y) const;
  static void push_key(SDL_Keycode code);
  static void push_window_event(Uint8 event);

 private:
  SessionOptions options_;
  bool started_ = false;
  std::string error_;
  std::unique_ptr<stage::Trace> trace_;
  std::ofstream record_file_;
  std::optional<stage::InputRecorder> recorder_;
  std::multimap<std::uint64_t, std::function<void()>> actions_;
};

}  // namespace desktop_test
