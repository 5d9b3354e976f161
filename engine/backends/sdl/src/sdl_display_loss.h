// Ending the window run when the display goes away. Xlib's default answer to a lost connection
// is exit(), which runs the destructors of everything still alive; the renderer's and window's
// then wait on the dead display for ever. Instead the process says so and ends at once, without
// another display call. What the game saved stays on disk: the store writes each save whole.
#pragma once

#include <functional>

namespace stage::sdl {

// The exit code of a window run whose display connection was lost.
inline constexpr int kDisplayLostExitCode = 3;

// Installs the handler for the video driver SDL chose (X11; other drivers keep their own
// behaviour). Safe to call again, after the window exists. What runs before the process ends is
// set with on_display_lost (sdl_platform.h).
void watch_display_loss();

}  // namespace stage::sdl
