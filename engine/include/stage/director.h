// The director is the engine's context: it owns the running scene, the frame loop and the clock,
// the services a game uses (audio, store, assets, random source, scheduler, actions, touch
// dispatch) and every hook the platform installs (log sink, view factory, context attributes,
// host look-up observer, the application). Nothing of the engine lives outside it, so `reset()`
// really starts afresh and two directors never share state.
//
// Engine code reaches "the" director through `director()`: the one made current by a
// Director::Use in scope on this thread, else the process's own. A node remembers the director it
// was made under and always talks to that one; a director makes itself current while it runs a
// frame or takes input, so callbacks and touch handlers see their own director.
//
// Time moves in fixed steps (see FixedStepLoop). A step is: input (delivered by the backend
// before it) -> action and scheduler pass -> pending scene change -> draw (on the last step of a
// displayed frame) -> free detached nodes. Pausing stops the pass (callbacks and actions) while
// drawing and touch dispatch go on; only actions started to run through pauses (the motion of
// a popup over a paused scene) keep going. Stopping the animation stops the whole step.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "stage/action_manager.h"
#include "stage/assets.h"
#include "stage/audio.h"
#include "stage/block_pool.h"
#include "stage/catch_up_limit.h"
#include "stage/host_bridge.h"
#include "stage/input.h"
#include "stage/log.h"
#include "stage/node_id.h"
#include "stage/particle_lists.h"
#include "stage/particle_spares.h"
#include "stage/random.h"
#include "stage/render_queue.h"
#include "stage/render_view.h"
#include "stage/scheduler.h"
#include "stage/store.h"
#include "stage/touch.h"
#include "stage/types.h"

namespace stage {

class Application;
class Node;
class Scene;

// The engine's context; see the top of this file.
class Director {
 public:
  // A director with the default services (recording audio, in-memory store) and no hooks.
  Director();
  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  // The director engine code uses right now: the innermost Director::Use's, else the process's.
  static Director& current();
  // Makes a director current for the lifetime of the object (and restores the previous one).
  class Use {
   public:
    explicit Use(Director& director);
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    Director* previous_;
  };

  // The largest frame delta a pass accepts, so a stall cannot unleash a storm of catch-up calls.
  static constexpr float kMaxFrameDelta = static_cast<float>(kMaxCatchUpSeconds);

  // --- Services ---------------------------------------------------------------------------------
  RenderView* view() const { return view_.get(); }
  void set_view(std::unique_ptr<RenderView> view);
  Audio& audio() { return *audio_; }
  void set_audio(std::unique_ptr<Audio> audio);
  KeyValueStore& store() { return *store_; }
  void set_store(std::unique_ptr<KeyValueStore> store);
  Assets& assets() { return assets_; }
  // Particle lists parsed so far, shared by every emitter.
  ParticleLists& particle_lists() { return particle_lists_; }
  // The storage emitters that are gone leave for new ones.
  ParticleSpares& particle_spares() { return particle_spares_; }
  // Recycled memory for the actions and emitters made under this director; freed with it.
  BlockPool& block_pool() const { return block_pool_.pool(); }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  ActionManager& actions() { return actions_; }
  // The actions that run while the director is paused too.
  ActionManager& unpaused_actions() { return unpaused_actions_; }
  TouchDispatcher& touch() { return touch_; }
  // The table behind node ids and handles.
  NodeTable& nodes() { return nodes_; }

  // --- Hooks the platform and the game install (reset() clears them) -------------------------
  // Where log lines go; empty: standard error.
  const LogSink& log_sink() const { return log_sink_; }
  void set_log_sink(LogSink sink) { log_sink_ = std::move(sink); }
  // Makes views for RenderView::create; the backend installs it.
  const RenderView::Factory& view_factory() const { return view_factory_; }
  void set_view_factory(RenderView::Factory factory) { view_factory_ = std::move(factory); }
  // The attributes views are created with; the application sets them before the first view.
  const ContextAttributes& context_attributes() const { return context_attributes_; }
  void set_context_attributes(const ContextAttributes& a) { context_attributes_ = a; }
  // Hears every host method look-up (the headless trace records them).
  const host::LookupObserver& lookup_observer() const { return lookup_observer_; }
  void set_lookup_observer(host::LookupObserver o) { lookup_observer_ = std::move(o); }
  // The live application object (the most recently made one), or nullptr. Not cleared by
  // reset(): the application belongs to the platform and unregisters itself when it dies.
  Application* application() const { return application_; }
  void set_application(Application* app) { application_ = app; }

  // --- Engine bookkeeping -----------------------------------------------------------------------
  // The next arrival number for a child being added: unique within this director, so
  // (z, arrival) orders siblings strictly.
  std::uint64_t next_arrival() { return ++arrivals_; }
  // The random source of visual effects (particles), apart from the game's seeded one so that
  // an effect on screen never shifts the game's sequence.
  Random& effects_random() { return effects_random_; }

  // --- Screen -----------------------------------------------------------------------------------
  Size visible_size() const;  // design points on screen; (0, 0) without a view
  Size design_resolution() const;
  // The view's device pixels per CSS px (1 without a view) and its safe-area insets in CSS px
  // (zero without a view); see RenderView.
  float pixel_ratio() const;
  Insets safe_area() const;
  // The safe-area insets in world points, and the visible area inside them (world points, y up).
  Insets safe_area_points() const;
  Rect safe_rect() const;

  // --- Scenes -----------------------------------------------------------------------------------
  void run_with_scene(std::unique_ptr<Scene> scene);
  // The outgoing scene fades to black, then the incoming one fades in. The incoming scene's
  // callbacks and actions run from the start of the fade; touches reach no scene during it.
  // Asked for inside a frame, the change takes effect at the end of that frame.
  void replace_scene(std::unique_ptr<Scene> scene, float fade_seconds = 0.0f);
  Scene* running_scene() const;
  bool in_transition() const;
  // A node drawn above every scene and above a fade, in world points like a scene, so that a
  // notice stays in view from one screen to the next; it hears no touches. nullptr removes it.
  void set_overlay(std::unique_ptr<Node> overlay);
  Node* overlay() const { return overlay_.get(); }

  // --- Clock ------------------------------------------------------------------------------------
  void pause();
  void resume();
  bool paused() const { return paused_; }
  void stop_animation();
  void start_animation();
  bool animating() const { return animating_; }
  // Runs one step of `dt` seconds (clamped to kMaxFrameDelta) and draws it.
  void step_frame(float dt) { step(dt, true); }
  // Runs one step of `dt` seconds, drawing it only when `draw` is set (a displayed frame that
  // catches up several steps draws only the last).
  void step(float dt, bool draw);
  // Draws the current state without letting time pass.
  void draw_frame();
  // Seconds of frames stepped while animating, paused or not.
  double time() const { return time_; }
  std::uint64_t frame_count() const { return frames_; }

  // --- Input from the backend (window pixels, y down) -------------------------------------------
  // `finger` is 1 to kMaxFingers (the mouse is 1); see stage/touch.h for how several fingers are
  // dispatched. Another number is ignored.
  void touch_down_at_pixel(Vec2 pixel, int finger = 1);
  void touch_move_at_pixel(Vec2 pixel, int finger = 1);
  void touch_up_at_pixel(Vec2 pixel, int finger = 1);
  // The same in world points (y up), for scripts and tests.
  void touch_down(Vec2 world, int finger = 1);
  void touch_move(Vec2 world, int finger = 1);
  void touch_up(Vec2 world, int finger = 1);
  // The platform took the touches under way away (the window lost focus, the page was hidden,
  // the system cancelled them): their claimers hear a cancel, and the input observer hears it
  // too, so a recorded session plays back the same way. Without a touch under way it does
  // nothing.
  void touch_cancel();
  // The keys the application listens to; key_down ignores every other key. Empty until the
  // application installs its map.
  void set_key_map(KeyMap map) { key_map_ = map; }
  const KeyMap& key_map() const { return key_map_; }
  // A key went down: the running scene hears it (Scene::key_down); true when it was handled.
  // During a scene fade no scene hears keys.
  bool key_down(Key key);
  // The application goes to the background / comes back (window minimised, page hidden): calls
  // the application's handlers (while the turn hint shows, the application is away already and
  // hears nothing).
  void enter_background();
  void enter_foreground();
  // True while the view shows its "turn your device" hint (RenderView::turn_hint_shown, as of the
  // last view_size_changed): the application is then out of sight as in the background.
  bool turn_hint_shown() const { return turn_hint_shown_; }
  // The backend calls this once the view's pixel size, pixel ratio or safe area changed (the view
  // already reports the new values): picks the image set for the new height, tells the
  // application, and tells the running scene through Scene::view_size_changed when the visible
  // size, the pixel ratio or the safe area differs from what the scene was laid out for (a scene
  // coming in later is checked the same way). Touches converted afterwards use the new size.
  // The input observer hears the view's pixel size and ratio (a Resize event). When the turn
  // hint comes or goes, the application hears it (Application::turn_hint_changed).
  void view_size_changed();
  // Hears every input event above with the step at which it was handled; reset() removes it.
  void set_input_observer(InputObserver observer) { input_observer_ = std::move(observer); }

  // --- Engine-internal --------------------------------------------------------------------------
  // Takes ownership of a detached node until the end of the frame; from now on handles to it
  // and to the nodes below it read as empty.
  void defer_delete(std::unique_ptr<Node> node);
  // Drops every scene, schedule, action, listener, the view and the cached images and particle
  // lists, clears the hooks (log sink, view factory, context attributes, look-up observer, key map)
  // and puts the services back to their defaults (recording audio, in-memory store, default seeds,
  // arrival numbers from the start); used between tests.
  void reset();
  const RenderQueue& render_queue() const { return queue_; }

 private:
  void apply_pending_scene();
  void report_input(const InputEvent& event);
  // Reports a touch event, then hands it to the touch dispatcher unless a fade is running.
  void deliver_touch(InputEvent::Kind kind, Vec2 world, int finger,
                     void (TouchDispatcher::*handle)(int, Vec2, Vec2));
  // Sends the application away or back when the turn hint came or went.
  void follow_turn_hint();
  // Tells `scene` about the visible size when it was built for another one.
  void fit_scene(Scene& scene);
  // Frees the nodes detached this frame; true when a scene was among them.
  bool free_graveyard();
  // 0 (clear) to 1 (black) over a fade: rising in its first half, falling in its second.
  float fade_alpha() const;
  // World points (y up) to window points (y down), as touches report them.
  Vec2 view_point(Vec2 world) const;

  // First members, so they outlive every node and action the director frees.
  BlockPool::Owner block_pool_;
  ParticleSpares particle_spares_;
  NodeTable nodes_;
  std::unique_ptr<RenderView> view_;
  KeyMap key_map_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<KeyValueStore> store_;
  Assets assets_;
  ParticleLists particle_lists_;
  Random random_;
  Scheduler scheduler_;
  ActionManager actions_;
  ActionManager unpaused_actions_;
  TouchDispatcher touch_;
  RenderQueue queue_;

  std::unique_ptr<Scene> running_;
  std::unique_ptr<Scene> outgoing_;  // drawn during the first half of a fade
  std::unique_ptr<Scene> pending_;
  std::unique_ptr<Node> overlay_;
  float pending_fade_ = 0.0f;
  bool has_pending_ = false;
  float fade_total_ = 0.0f;
  float fade_elapsed_ = 0.0f;

  std::vector<std::unique_ptr<Node>> graveyard_;
  bool paused_ = false;
  bool animating_ = true;
  bool in_background_ = false;
  bool turn_hint_shown_ = false;
  bool turn_hint_checked_ = false;  // once the first step or size change has looked
  double time_ = 0.0;
  std::uint64_t frames_ = 0;

  InputObserver input_observer_;
  LogSink log_sink_;
  RenderView::Factory view_factory_;
  ContextAttributes context_attributes_;
  host::LookupObserver lookup_observer_;
  Application* application_ = nullptr;
  std::uint64_t arrivals_ = 0;
  Random effects_random_{kEffectsSeed};
  static constexpr std::uint64_t kEffectsSeed = 0x9a271c1eULL;
};

// The current director (see Director::current).
inline Director& director() {
  return Director::current();
}

}  // namespace stage
