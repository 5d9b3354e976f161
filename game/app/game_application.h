// The game's application object. Launching sets up the design space, starts the music, brings
// the progress store up to date and shows the title screen; going to the background stops the
// frame loop and pauses the audio, coming back resumes both.
#pragma once

#include "stage/application.h"
#include "stage/types.h"

// Every scene is laid out in this many design points; the screen's height always shows all 768.
inline constexpr stage::Size kDesignResolution{1024.0f, 768.0f};

class GameApplication : public stage::Application {
 public:
  GameApplication();
  ~GameApplication() override;
  bool finished_launching() override;
  void entered_background() override;
  void will_enter_foreground() override;
  void turn_hint_changed(bool shown) override;
  void init_context_attributes() override;

  // How many application objects exist right now; the native entry point keeps it at one.
  static int instances_alive();
};
