// Xlib is loaded by SDL at run time, so its error-handler setter is looked up in the library
// already in the process rather than linked: the backend needs no X11 development files, and a
// build without X11 simply has nothing to install.
#include "sdl_display_loss.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "stage_sdl/sdl_platform.h"

namespace stage::sdl {
namespace {

// Xlib's IO error handler takes no user data, so the words to say last live here: one process
// has one display connection.
std::function<void()>& last_words() {
  static std::function<void()> words;
  return words;
}

using IoErrorHandler = int (*)(void*);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);

int display_lost(void*) {
  constexpr const char kMessage[] =
      "the display connection was lost; the window run ends (progress saved so far is kept)\n";
  if (::write(STDERR_FILENO, kMessage, sizeof kMessage - 1) < 0) {
    // Nothing more can be said.
  }
  if (last_words()) last_words()();
  ::_exit(kDisplayLostExitCode);
}

}  // namespace

void on_display_lost(std::function<void()> save) {
  last_words() = std::move(save);
}

void watch_display_loss() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  const auto set_handler = reinterpret_cast<SetIoErrorHandler>(::dlsym(xlib, "XSetIOErrorHandler"));
  if (set_handler != nullptr) set_handler(&display_lost);
  ::dlclose(xlib);  // NOLOAD took one more reference to the loaded library; this returns it
}

}  // namespace stage::sdl
