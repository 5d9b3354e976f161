// The native entry point the host calls when the game's library is initialised: writes one
// debug line under the tag "main" and creates the single GameApplication, destroying any earlier
// one. `native_env` (the host's native-interface environment) is not used.
#pragma once

namespace stage {
class Application;
}

void game_native_entry(void* native_env);
// The application object the entry point created (nullptr before the first call).
stage::Application* game_application();
