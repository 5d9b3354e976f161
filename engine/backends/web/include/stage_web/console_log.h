// Sends the engine's log lines to the browser console at their own level, so an engine error is
// a console error (what the page's tests watch for).
#pragma once

namespace stage::web {

void install_console_log();

}  // namespace stage::web
