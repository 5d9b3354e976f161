// The application object a game derives from. The backend calls it before the rendering context
// is made, once when launching has finished, and whenever the application goes to the background
// or comes back to the foreground.
#pragma once

#include <string>

namespace stage {

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Runs once after the platform is up; returns whether the launch succeeded.
  virtual bool finished_launching() = 0;
  virtual void entered_background() = 0;
  virtual void will_enter_foreground() = 0;
  // Called before the rendering surface is made; sets RenderView::set_context_attributes.
  virtual void init_context_attributes() {}

  // The frame length the backend's loop aims for (1/60 s unless set).
  virtual void set_animation_interval(double seconds);
  double animation_interval() const { return animation_interval_; }
  virtual std::string language() const { return "en"; }
  virtual std::string platform() const;
  virtual std::string version() const { return "1.0"; }
  virtual bool open_url(const std::string& url) {
    (void)url;
    return false;
  }
  virtual void screen_size_changed(int width, int height) {
    (void)width;
    (void)height;
  }

  // The live application object (the most recently constructed one), or nullptr.
  static Application* current();

 private:
  double animation_interval_ = 1.0 / 60.0;
};

}  // namespace stage
