// The desktop game's command line: the options a run was given, read and checked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "stage/types.h"

namespace desktop {

struct Options {
  std::string data_dir;  // empty: the user's data folder
  std::string assets;    // empty: found beside the program
  int width = 1024;
  int height = 768;
  bool mute = false;
  std::optional<std::uint64_t> seed;
  bool headless = false;
  std::string script;  // "-" for standard input, empty for none
  std::string trace;   // "-" for standard output, empty for none
  std::string record;  // empty for none

  // Unset: 1 headless, the display's in a window.
  std::optional<float> pixel_ratio;
  // In CSS px.
  stage::Insets safe_area;
};

// Reads the command line into `options`. Returns the exit code when the program should end now:
// 0 after --help, 2 (with one line on standard error) for a command line it refuses.
std::optional<int> parse_command_line(int argc, char** argv, Options& options);

// Prints "burger-counter: `message`" on standard error and returns 2, the exit code of a run
// refused or failed before or after the game.
int fail(const std::string& message);

}  // namespace desktop
