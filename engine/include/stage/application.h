// The application object a game derives from. The backend calls it before the rendering context
// is made, once when launching has finished, and whenever the application goes to the background
// or comes back to the foreground.
#pragma once

#include <string>

namespace stage {

class Director;

// The game's application object, created by the game's native entry point.
class Application {
 public:
  // Registers the application with the current director.
  Application();
  // Unregisters it.
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Runs once after the platform is up; returns whether the launch succeeded.
  virtual bool finished_launching() = 0;
  // The application went out of sight (window minimised, page hidden, phone app switched).
  virtual void entered_background() = 0;
  // The application is about to be seen again.
  virtual void will_enter_foreground() = 0;
  // Called before the rendering surface is made; sets RenderView::set_context_attributes.
  virtual void init_context_attributes() {}

  // The frame length the backend's loop aims for (1/60 s unless set).
  virtual void set_animation_interval(double seconds);
  // The frame length set last.
  double animation_interval() const { return animation_interval_; }
  // "linux", "web", "android", ...: the platform the build runs on.
  virtual std::string platform() const;
  // Called when the view's pixel size changed (window resized, phone turned).
  virtual void screen_size_changed(int width, int height) {
    (void)width;
    (void)height;
  }

  // The platform's "turn your device" hint came up (the view is held upright) or went away. The
  // application is out of sight meanwhile: entered_background() runs before the hint shows and
  // will_enter_foreground() before this is called with false, unless the application is in the
  // background anyway.
  virtual void turn_hint_changed(bool shown) { (void)shown; }

  // The current director's live application object (the most recently made one), or nullptr.
  static Application* current();

 private:
  Director* director_;  // the director the application registered with
  double animation_interval_ = 1.0 / 60.0;
};

}  // namespace stage
