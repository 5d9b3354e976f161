// The application base: remembers the live application object for the backend's lifecycle calls.
#include "stage/application.h"

namespace stage {
namespace {

Application*& current_application() {
  static Application* current = nullptr;
  return current;
}

}  // namespace

Application::Application() {
  current_application() = this;
}

Application::~Application() {
  if (current_application() == this) current_application() = nullptr;
}

Application* Application::current() {
  return current_application();
}

void Application::set_animation_interval(double seconds) {
  if (seconds > 0.0) animation_interval_ = seconds;
}

std::string Application::platform() const {
#if defined(__EMSCRIPTEN__)
  return "web";
#elif defined(__ANDROID__)
  return "android";
#elif defined(_WIN32)
  return "windows";
#elif defined(__APPLE__)
  return "mac";
#else
  return "linux";
#endif
}

}  // namespace stage
