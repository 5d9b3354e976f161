/*
 * Drives the launched game through the window loop with synthetic SDL events. The constructor
 * starts SDL, equips the shared director with assets, random seed, audio and store, and then
 * launches the game. `at`, `click` and `key` only queue work by step number, and `run` fires that
 * queue as the loop's steps pass. A session must report `started()` before `run` is called,
 * because a failed start leaves only an error text. The trace has to be open before the audio and
 * store are wrapped, and it is closed only after SDL has shut down.
 */
#include "window_session.h"

#include <cstdlib>
#include <utility>

#include "app/game_identity.h"
#include "app/native_entry.h"
#include "app/progress_store.h"
#include "stage/application.h"
#include "stage/director.h"
#include "stage/fixed_step_loop.h"
#include "stage/store.h"
#include "stage_sdl/sdl_platform.h"

namespace desktop_test {

WindowSession::WindowSession(SessionOptions options) : options_(std::move(options)) {
  // SDL reads its driver names from the environment while starting, so both are set before
  // `start`; the last argument overwrites a value already there.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Earlier tests in the same process may have changed the globals.
  game::reset_globals_to_launch_values();

  stage::sdl::PlatformConfig platform;
  platform.width = options_.width;
  platform.height = options_.height;
  platform.title = std::string(kWindowTitle);
  // The constructor returns normally on failure: `started_` stays false and the destructor still
  // runs later.
  if (!stage::sdl::start(platform, error_)) return;

  if (!options_.trace.empty()) {
    trace_ = stage::Trace::open(options_.trace.string(), error_);
    if (trace_ == nullptr) return;
    trace_->attach_observers();
  }
  stage::Director& director = stage::director();
  director.assets().set_root(BC_ASSET_DIR);
  director.random().reseed(options_.seed);
  // Sound is traced, not heard: the dummy device would hear nothing anyway.
  std::unique_ptr<stage::Audio> audio = std::make_unique<stage::RecordingAudio>();
  std::unique_ptr<stage::KeyValueStore> store = std::make_unique<stage::FileStore>(
      (options_.data_dir / kStoreFileName).string(), kStoreHeader);
  if (trace_ != nullptr) {
    audio = std::make_unique<stage::TracingAudio>(std::move(audio), *trace_);
    store = std::make_unique<stage::TracingStore>(std::move(store), *trace_);
  }
  director.set_audio(std::move(audio));
  director.set_store(std::move(store));
  if (!options_.record.empty()) {
    // The recorder is attached before the launch below, and truncating drops any earlier recording
    // at this path.
    record_file_.open(options_.record, std::ios::trunc);
    recorder_.emplace(record_file_);
    recorder_->attach(director);
  }

  game_native_entry(nullptr);
  stage::Application* app = stage::Application::current();
  if (app == nullptr) {
    error_ = "the game created no application";
    return;
  }
  app->init_context_attributes();
  app->finished_launching();
  if (director.view() == nullptr) {
    error_ = "the game's launch created no view";
    return;
  }
  started_ = true;
}

WindowSession::~WindowSession() {
  // The director's audio and store were built on the trace, so the shutdown comes before the trace
  // is destroyed.
  stage::sdl::shutdown(stage::director());
  trace_.reset();
  game::reset_globals_to_launch_values();
}

void WindowSession::at(std::uint64_t step, std::function<void()> action) {
  // A multimap keeps equal keys in insertion order, so actions queued for one step run in the
  // order they were added.
  actions_.emplace(step, std::move(action));
}

void WindowSession::click(std::uint64_t step, float x, float y) {
  // `click(160, ...)` presses after step 160 and releases after step 161, so the game sees the two
  // in separate steps.
  at(step, [this, x, y] { push_button(SDL_MOUSEBUTTONDOWN, x, y); });
  at(step + 1, [this, x, y] { push_button(SDL_MOUSEBUTTONUP, x, y); });
}

void WindowSession::key(std::uint64_t step, SDL_Keycode code) {
  at(step, [code] { push_key(code); });
}

std::uint64_t WindowSession::run() {
  stage::Director& director = stage::director();
  // Notes the scene the launch put up, before any step has run.
  if (trace_ != nullptr) trace_->notice_scene_change();
  const auto due = [this, &director] {
    while (!actions_.empty() && actions_.begin()->first <= director.frame_count()) {
      // The action is moved out and erased before it runs, so it may queue more work itself. The
      // quit test comes after the call, so such work keeps the session open. Quit is requested
      // only here, so `run` needs at least one queued action.
      auto action = std::move(actions_.begin()->second);
      actions_.erase(actions_.begin());
      action();
      if (actions_.empty()) stage::sdl::request_quit();
    }
  };
  stage::sdl::run(director,
                  {.after_step =
                       [this, &due] {
                         // A scene change made by the step is noted before that step's actions
                         // run.
                         if (trace_ != nullptr) trace_->notice_scene_change();
                         due();
                       },
                   .after_frame =
                       [this] {
                         if (trace_ != nullptr) trace_->flush();
                       }},
                  // One step a frame: every pushed event reaches the game at the step after
                  // the one it was pushed at, however busy the machine.
                  stage::FixedStepLoop::kStepSeconds);
  // As the desktop main ends a recorded window session.
  if (recorder_) {
    // `finish` gets the last step count, and the state record after it is one that a replay's
    // trace has to match.
    recorder_->finish(director.frame_count());
    if (trace_ != nullptr) trace_->record_state();
  }
  if (trace_ != nullptr) {
    trace_->record("end");
    trace_->flush();
  }
  return director.frame_count();
}

// World points (y up) to the window's pixels (y down); the window's height shows 768 points.
void WindowSession::push_button(Uint32 type, float x, float y) const {
  // At height 768 a point is one pixel, so y 180 becomes 768 - 180 = 588. At height 1080 the
  // factor is 1.40625, and y 180 becomes 826.875, cut to 826.
  const float per_point = static_cast<float>(options_.height) / 768.0f;
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = static_cast<Sint32>(x * per_point);
  event.button.y = static_cast<Sint32>(static_cast<float>(options_.height) - y * per_point);
  // SDL copies the event into its queue, so a local is enough.
  SDL_PushEvent(&event);
}

void WindowSession::push_key(SDL_Keycode code) {
  SDL_Event event{};
  // Only the key press is pushed; no release follows.
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = code;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
  SDL_PushEvent(&event);
}

void WindowSession::push_window_event(Uint8 window_event) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = window_event;
  SDL_PushEvent(&event);
}

}  // namespace desktop_test
