// The page's keys: each DOM key-down becomes a stage::Key for Director::key_down, which passes on
// those the game listens to (the others keep their meaning for the browser), and a global function
// lets a host deliver Escape (Android's back button).
#pragma once

#include <string>

namespace stage {
class Director;
}

namespace stage::web {

// Listens to the window's key-down events from now on, for `director` (which must live as long
// as the page). When `back_function` is not empty, the page also gets `window[back_function]()`,
// which delivers Escape and returns true when the running scene handled it, false otherwise (a
// host then does its own back, e.g. leaves).
void install_keyboard(Director& director, const std::string& back_function);

}  // namespace stage::web
