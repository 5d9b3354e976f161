// The desktop game: reads the command line, puts the services on the director, launches the game
// through its native entry point and then runs the window's frame loop, or, with --headless, an
// offscreen run driven by a script.
#include "app/native_entry.h"
#include "command_line.h"
#include "run_files.h"
#include "runs.h"
#include "services.h"
#include "stage/application.h"
#include "stage/director.h"

namespace {

// The platform's start order: the application, its context attributes, then the launch (which
// creates the view through the factory the services installed). Returns the exit code on failure.
std::optional<int> launch_game() {
  game_native_entry(nullptr);
  stage::Application* app = stage::Application::current();
  if (app == nullptr) return desktop::fail("the game created no application");
  app->init_context_attributes();
  app->finished_launching();
  if (stage::director().view() == nullptr)
    return desktop::fail("the game's launch created no view");
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  desktop::Options options;
  if (auto exit_code = desktop::parse_command_line(argc, argv, options)) return *exit_code;
  if (auto exit_code = desktop::check_run_files(options)) return *exit_code;
  desktop::Services services;
  if (auto exit_code = desktop::start_services(options, services)) return *exit_code;
  if (auto exit_code = launch_game()) return *exit_code;
  desktop::start_recording(options, services);
  if (options.headless) {
    desktop::headless_run(options, services);
  } else {
    desktop::window_run(services);
  }
  return desktop::stop_services(options, services);
}
