// Checks of the files a run names before any of them is opened: no file given for two roles (a
// trace written over the script it reads, a recording emptying the script, either one over the
// progress file), and a data folder whose name the system can hold.
#pragma once

#include <optional>

#include "command_line.h"

namespace desktop {

// The exit code 2 (with one line on standard error) when the files cannot be used as given.
std::optional<int> check_run_files(const Options& options);

}  // namespace desktop
