// The two ways the desktop game runs once launched: headless, driven by a script, or in a window.
#pragma once

#include "command_line.h"
#include "services.h"

namespace desktop {

// Plays the script (a file, standard input, or none: the run ends at once) offscreen.
void headless_run(const Options& options, Services& services);

// Runs the window's frame loop until the window is closed.
void window_run(Services& services);

}  // namespace desktop
