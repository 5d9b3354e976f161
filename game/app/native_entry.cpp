// The native entry point and the one application object it owns.
#include "app/native_entry.h"

#include <memory>

#include "app/game_application.h"
#include "stage/log.h"

namespace {

// Destroyed at process exit, by the next call of the entry point or by game_native_exit.
std::unique_ptr<GameApplication> g_application;

}  // namespace

void game_native_entry(void* /*native_env*/) {
  stage::log_debug("main", "game_native_entry: creating the application");
  // The earlier instance goes first, so that at no moment two application objects exist and the
  // engine's notion of the current application ends on the new one.
  g_application.reset();
  g_application = std::make_unique<GameApplication>();
}

stage::Application* game_application() {
  return g_application.get();
}

void game_native_exit() {
  g_application.reset();
}
