// The desktop platform on SDL2: starts SDL for a window or an offscreen surface, installs the
// view factory the game's launch uses, provides the audio device and runs the frame loop.
//
// Order at start, as the platform promises the game: start(), set the director's audio and store,
// create the Application, init_context_attributes(), finished_launching() (which creates the view
// through RenderView::create), then run() in a window or a script runner offscreen; shutdown()
// last.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "stage/audio.h"
#include "stage/types.h"

namespace stage {
class Assets;
class Director;
}  // namespace stage

namespace stage::sdl {

struct PlatformConfig {
  // Offscreen: a software renderer draws into a surface; no display, no window, no events.
  bool offscreen = false;
  // The window's size in window units, or the offscreen surface's size in pixels.
  int width = 1024;
  int height = 768;
  // The window's title; the game names it.
  std::string title;
  // Device pixels per CSS px. Unset: 1 offscreen; in a window, the display's DPI over 96 (in
  // quarter steps, at least 1), followed when the window moves to another display.
  std::optional<float> pixel_ratio;
  // The safe-area insets in CSS px (a desktop has none; set to try a phone's).
  Insets safe_area{};
};

// Starts SDL and installs the view factory. False (with the reason in `error`) when SDL cannot
// start.
bool start(const PlatformConfig& config, std::string& error);

// Music and effects through SDL_mixer on the default device, with files found (and missing ones
// reported) through `assets`, which must outlive it; when no device opens, an audio object that
// stays silent (one log line says so).
std::unique_ptr<Audio> create_audio(Assets& assets);

// What the window loop calls besides the game.
struct LoopHooks {
  // Runs after every fixed step (the trace notices scene changes there).
  std::function<void()> after_step;
  // Runs after every displayed frame (the trace flushes there).
  std::function<void()> after_frame;
};

// When the display connection of a window run is lost, a message on standard error says so and
// the process ends at once with exit code 3 (waiting on the dead display would hang it). `save`
// runs just before: it may write files but must not touch the display.
void on_display_lost(std::function<void()> save);

// Runs the window through the engine's fixed-step loop (steps of 1/60 s, as many as the real
// time since the last frame holds, drawing once per displayed frame) until the window is closed
// or request_quit() is called. Turns mouse and touch into numbered fingers, window
// minimise/restore and the mobile background events into the director's background and
// foreground calls, the game's keys into Director::key_down, size changes into
// Director::view_size_changed, and F11 into full screen. With `fixed_frame_seconds` each frame
// advances that much game time instead of the real time since the last one: a test that pushes
// events between steps gives one step, so that a busy machine cannot run several steps in one
// frame and deliver an event later than the step it was meant for.
void run(Director& director, const LoopHooks& hooks = {},
         std::optional<double> fixed_frame_seconds = std::nullopt);
// Ends the window loop at its next frame.
void request_quit();

// Drops the director's scenes, view, audio and cached images, then shuts SDL down.
void shutdown(Director& director);

}  // namespace stage::sdl
