// The application base: registers the live application object with the director, for the
// backend's lifecycle calls.
#include "stage/application.h"

#include "stage/director.h"

namespace stage {

Application::Application() : director_(&director()) {
  director_->set_application(this);
}

Application::~Application() {
  if (director_->application() == this) director_->set_application(nullptr);
}

Application* Application::current() {
  return director().application();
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
