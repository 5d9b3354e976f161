// The native entry point the host calls when the game's library is initialised: writes one
// debug line under the tag "main" and creates the single GameApplication, destroying any earlier
// one. `native_env` (the host's native-interface environment) is not used.
#pragma once

namespace stage {
class Application;
}

void game_native_entry(void* native_env);
// The application object the entry point created (nullptr before the first call, and after
// game_native_exit).
stage::Application* game_application();
// Destroys the application the entry point created, so that the director hears no application
// until the next entry; nothing happens when there is none. A host unloading the game's library
// calls it, and so does each test that launched the game, so that no test hears an earlier one's.
void game_native_exit();
