// The director: services, the running scene, scene changes with a fade, and the frame loop.
#include "stage/director.h"

#include <algorithm>

#include "stage/application.h"
#include "stage/layer.h"
#include "stage/node.h"

namespace stage {

namespace {

// The director Director::current() answers with on this thread; nullptr: the process's own.
// One per thread, so that directors on two threads do not see each other.
thread_local Director* g_current = nullptr;

// Nodes a scene may drop within one frame (a served order, a burst of effects) without the
// end-of-frame free list growing in the middle of a level; reserved when a scene comes in.
constexpr std::size_t kGraveyardRoom = 256;

}  // namespace

Director& Director::current() {
  if (g_current != nullptr) return *g_current;
  static Director process_director;
  return process_director;
}

Director::Use::Use(Director& director) : previous_(g_current) {
  g_current = &director;
}

Director::Use::~Use() {
  g_current = previous_;
}

Director::Director()
    : audio_(std::make_unique<RecordingAudio>()),
      store_(std::make_unique<MemoryStore>()),
      touch_(*this) {}

Director::~Director() {
  // Nodes unregister themselves from the registries below as they die, so they go first while
  // everything they talk to is still alive.
  reset();
}

// --- Services -----------------------------------------------------------------------------------

void Director::set_view(std::unique_ptr<RenderView> view) {
  // Textures belong to the renderer that made them: a new view starts a new cache.
  assets_.clear();
  view_ = std::move(view);
  if (view_) assets_.set_content_scale(view_->content_scale());
}

void Director::set_audio(std::unique_ptr<Audio> audio) {
  audio_ = audio ? std::move(audio) : std::make_unique<RecordingAudio>();
}

void Director::set_store(std::unique_ptr<KeyValueStore> store) {
  store_ = store ? std::move(store) : std::make_unique<MemoryStore>();
}

// --- Screen -------------------------------------------------------------------------------------

Size Director::visible_size() const {
  return view_ ? view_->visible_size() : Size{};
}

Size Director::design_resolution() const {
  return view_ ? view_->design_resolution() : Size{};
}

float Director::pixel_ratio() const {
  return view_ ? view_->pixel_ratio() : 1.0f;
}

Insets Director::safe_area() const {
  return view_ ? view_->safe_area() : Insets{};
}

Insets Director::safe_area_points() const {
  return view_ ? view_->safe_area_points() : Insets{};
}

Rect Director::safe_rect() const {
  const Size visible = visible_size();
  const Insets in = safe_area_points();
  return {in.left, in.bottom, std::max(0.0f, visible.width - in.left - in.right),
          std::max(0.0f, visible.height - in.top - in.bottom)};
}

// --- Scenes -------------------------------------------------------------------------------------

void Director::run_with_scene(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  touch_.cancel();
  // Immediate: whatever was on screen goes, a fade in progress included.
  if (outgoing_) defer_delete(std::move(outgoing_));
  if (running_) {
    running_->forget_subtree();
    defer_delete(std::move(running_));
  }
  fade_total_ = 0.0f;
  fade_elapsed_ = 0.0f;
  running_ = std::move(scene);
  if (graveyard_.capacity() < kGraveyardRoom) graveyard_.reserve(kGraveyardRoom);
  fit_scene(*running_);
}

void Director::replace_scene(std::unique_ptr<Scene> scene, float fade_seconds) {
  if (!scene) return;
  // A second request before the first took effect wins; the first scene never ran.
  if (pending_) defer_delete(std::move(pending_));
  pending_ = std::move(scene);
  pending_fade_ = std::max(0.0f, fade_seconds);
  has_pending_ = true;
}

Scene* Director::running_scene() const {
  return running_.get();
}

bool Director::in_transition() const {
  return fade_total_ > 0.0f && fade_elapsed_ < fade_total_;
}

void Director::apply_pending_scene() {
  if (!has_pending_) return;
  has_pending_ = false;
  std::unique_ptr<Scene> incoming = std::move(pending_);
  if (!incoming) return;
  touch_.cancel();
  if (outgoing_) {
    // A change during a fade: the scene that was fading out goes now.
    defer_delete(std::move(outgoing_));
  }
  if (running_) {
    // The outgoing scene stops living at once; it stays only to be drawn while fading out.
    running_->forget_subtree();
    if (pending_fade_ > 0.0f) {
      outgoing_ = std::move(running_);
    } else {
      defer_delete(std::move(running_));
    }
  }
  running_ = std::move(incoming);
  if (graveyard_.capacity() < kGraveyardRoom) graveyard_.reserve(kGraveyardRoom);
  fit_scene(*running_);
  fade_total_ = pending_fade_;
  fade_elapsed_ = 0.0f;
}

// --- Clock --------------------------------------------------------------------------------------

void Director::pause() {
  paused_ = true;
}
void Director::resume() {
  paused_ = false;
}
void Director::stop_animation() {
  animating_ = false;
}
void Director::start_animation() {
  animating_ = true;
}

void Director::step(float dt, bool draw) {
  // A view that starts upright shows the hint from the first frame: the launch is over by then.
  if (!turn_hint_checked_) {
    turn_hint_checked_ = true;
    const Use current(*this);
    follow_turn_hint();
  }
  if (!animating_) return;
  const Use current(*this);
  dt = std::clamp(dt, 0.0f, kMaxFrameDelta);
  if (!paused_) {
    actions_.step(dt);
    scheduler_.step(dt);
  }
  unpaused_actions_.step(dt);
  // A running fade advances first; a change asked for in this frame then starts its fade at
  // zero, so its first drawn frame still shows the outgoing scene uncovered.
  if (fade_total_ > 0.0f) {
    fade_elapsed_ += dt;
    if (outgoing_ && fade_elapsed_ >= fade_total_ * 0.5f) defer_delete(std::move(outgoing_));
    if (fade_elapsed_ >= fade_total_) {
      fade_total_ = 0.0f;
      fade_elapsed_ = 0.0f;
    }
  }
  apply_pending_scene();
  // A scene that has left is freed before the frame is drawn: the images of the scene that
  // follows are decoded when it first draws, and the two scenes' pixels are never held at once.
  if (free_graveyard()) assets_.sweep_unused();
  if (draw) draw_frame();
  if (free_graveyard()) assets_.sweep_unused();
  time_ += dt;
  ++frames_;
}

bool Director::free_graveyard() {
  bool any = false;
  // Destructors may detach further nodes; keep going until nothing is left.
  while (!graveyard_.empty()) {
    std::unique_ptr<Node> doomed = std::move(graveyard_.back());
    graveyard_.pop_back();
    if (dynamic_cast<Scene*>(doomed.get()) != nullptr) any = true;
    doomed.reset();
  }
  return any;
}

void Director::set_overlay(std::unique_ptr<Node> overlay) {
  if (overlay_) defer_delete(std::move(overlay_));  // it may be the one asking
  overlay_ = std::move(overlay);
}

// --- Drawing ------------------------------------------------------------------------------------

namespace {

// The node's own opacity under its parent's, rounded.
std::uint8_t cascaded_opacity(const Node& node, std::uint8_t parent_opacity) {
  return static_cast<std::uint8_t>((static_cast<unsigned>(node.opacity()) * parent_opacity + 127u) /
                                   255u);
}

void visit(const Node& node, RenderQueue& queue, const Affine& parent_world,
           std::uint8_t parent_opacity);

bool is_identity(const Affine& m) {
  return m.a == 1.0f && m.b == 0.0f && m.c == 0.0f && m.d == 1.0f && m.tx == 0.0f && m.ty == 0.0f;
}

// Most nodes of a busy scene are leaves: they draw here, without a draw order or another call.
// Under a parent whose world transform is the identity (a scene, a layer at the origin) the
// child's world transform is its own: the product would give the same numbers.
void visit_child(const Node& child, RenderQueue& queue, const Affine& parent_world,
                 bool parent_is_identity, std::uint8_t parent_opacity) {
  if (child.child_count() != 0) {
    visit(child, queue, parent_world, parent_opacity);
  } else if (child.visible()) {
    const Affine local = child.node_to_parent();
    child.draw(queue, parent_is_identity ? local : parent_world * local,
               cascaded_opacity(child, parent_opacity));
  }
}

void visit(const Node& node, RenderQueue& queue, const Affine& parent_world,
           std::uint8_t parent_opacity) {
  if (!node.visible()) return;
  const Affine world = parent_world * node.node_to_parent();
  const bool identity = is_identity(world);
  const std::uint8_t opacity = cascaded_opacity(node, parent_opacity);
  const std::vector<Node*>& kids = node.children_in_draw_order();
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->z_order() < 0; ++i) {
    visit_child(*kids[i], queue, world, identity, opacity);
  }
  node.draw(queue, world, opacity);
  for (; i < kids.size(); ++i) visit_child(*kids[i], queue, world, identity, opacity);
}

}  // namespace

float Director::fade_alpha() const {
  if (fade_total_ <= 0.0f) return 0.0f;
  const float half = fade_total_ * 0.5f;
  const float t =
      fade_elapsed_ < half ? fade_elapsed_ / half : 1.0f - (fade_elapsed_ - half) / half;
  return std::clamp(t, 0.0f, 1.0f);
}

void Director::draw_frame() {
  if (!view_) return;
  Renderer& renderer = view_->renderer();
  const int width = view_->pixel_width();
  const int height = view_->pixel_height();
  renderer.begin_frame(width, height);
  queue_.begin(renderer, view_->world_to_pixels(),
               Size{static_cast<float>(width), static_cast<float>(height)});
  const Affine identity{};
  // During the first half of a fade the outgoing scene is still on screen.
  if (outgoing_) {
    visit(*outgoing_, queue_, identity, 255);
  } else if (running_) {
    visit(*running_, queue_, identity, 255);
  }
  queue_.flush();
  const float alpha = fade_alpha();
  if (alpha > 0.0f) {
    renderer.fill(Color4{0, 0, 0, static_cast<std::uint8_t>(alpha * 255.0f + 0.5f)});
  }
  if (overlay_) {
    visit(*overlay_, queue_, identity, 255);
    queue_.flush();
  }
  renderer.end_frame();
  view_->present();
}

// --- Input --------------------------------------------------------------------------------------

Vec2 Director::view_point(Vec2 world) const {
  return {world.x, visible_size().height - world.y};
}

void Director::touch_down_at_pixel(Vec2 pixel, int finger) {
  if (view_) touch_down(view_->pixels_to_world(pixel), finger);
}

void Director::touch_move_at_pixel(Vec2 pixel, int finger) {
  if (view_) touch_move(view_->pixels_to_world(pixel), finger);
}

void Director::touch_up_at_pixel(Vec2 pixel, int finger) {
  if (view_) touch_up(view_->pixels_to_world(pixel), finger);
}

void Director::deliver_touch(InputEvent::Kind kind, Vec2 world, int finger,
                             void (TouchDispatcher::*handle)(int, Vec2, Vec2)) {
  if (finger < 1 || finger > kMaxFingers) return;  // no such finger: nothing to hear or record
  const Use current(*this);
  report_input({kind, world, {}, finger});
  if (in_transition()) return;
  (touch_.*handle)(finger, world, view_point(world));
}

void Director::touch_down(Vec2 world, int finger) {
  deliver_touch(InputEvent::Kind::TouchDown, world, finger, &TouchDispatcher::touch_down);
}

void Director::touch_move(Vec2 world, int finger) {
  deliver_touch(InputEvent::Kind::TouchMove, world, finger, &TouchDispatcher::touch_move);
}

void Director::touch_up(Vec2 world, int finger) {
  deliver_touch(InputEvent::Kind::TouchUp, world, finger, &TouchDispatcher::touch_up);
}

void Director::touch_cancel() {
  if (!touch_.finger_down()) return;  // nothing to take away, nothing to record
  const Use current(*this);
  report_input({InputEvent::Kind::TouchCancel, {}, {}});
  touch_.cancel();
}

bool Director::key_down(Key key) {
  // A key the game does not listen to is not its input: not recorded, not handed on.
  if (!key_map_.contains(key)) return false;
  const Use current(*this);
  report_input({InputEvent::Kind::KeyDown, {}, key});
  if (in_transition() || !running_) return false;
  return running_->key_down(key);
}

void Director::enter_background() {
  const Use current(*this);
  report_input({InputEvent::Kind::Background, {}, {}});
  in_background_ = true;
  if (application_ != nullptr && !turn_hint_shown_) application_->entered_background();
}

void Director::enter_foreground() {
  const Use current(*this);
  report_input({InputEvent::Kind::Foreground, {}, {}});
  in_background_ = false;
  if (application_ != nullptr && !turn_hint_shown_) application_->will_enter_foreground();
}

void Director::follow_turn_hint() {
  const bool shown = view_ && view_->turn_hint_shown();
  if (shown == turn_hint_shown_) return;
  turn_hint_shown_ = shown;
  if (application_ == nullptr) return;
  if (shown) {
    if (!in_background_) application_->entered_background();
    application_->turn_hint_changed(true);
  } else {
    if (!in_background_) application_->will_enter_foreground();
    application_->turn_hint_changed(false);
  }
}

void Director::report_input(const InputEvent& event) {
  if (input_observer_) input_observer_(event, frames_);
}

void Director::view_size_changed() {
  if (!view_) return;
  const Use current(*this);
  InputEvent resized{InputEvent::Kind::Resize, {}, {}};
  resized.width = view_->pixel_width();
  resized.height = view_->pixel_height();
  resized.pixel_ratio = view_->pixel_ratio();
  report_input(resized);
  assets_.set_content_scale(view_->content_scale());
  if (application_ != nullptr) {
    application_->screen_size_changed(view_->pixel_width(), view_->pixel_height());
  }
  if (running_) fit_scene(*running_);
  turn_hint_checked_ = true;
  follow_turn_hint();
}

void Director::fit_scene(Scene& scene) {
  const Size now = visible_size();
  const Size before = scene.content_size();
  const float ratio = pixel_ratio();
  const Insets safe = safe_area();
  if (before == now && scene.fitted_pixel_ratio() == ratio && scene.fitted_safe_area() == safe) {
    return;
  }
  scene.set_fitted_metrics(ratio, safe);
  scene.view_size_changed(before, now);
}

// --- Engine-internal ----------------------------------------------------------------------------

void Director::defer_delete(std::unique_ptr<Node> node) {
  if (!node) return;
  node->release_ids(nodes_);
  graveyard_.push_back(std::move(node));
}

void Director::reset() {
  const Use current(*this);
  touch_.cancel();
  pending_.reset();
  has_pending_ = false;
  outgoing_.reset();
  running_.reset();
  overlay_.reset();
  free_graveyard();
  actions_.clear();
  unpaused_actions_.clear();
  scheduler_.clear();
  touch_.clear();
  assets_ = Assets{};  // also forgets which missing files were reported
  particle_lists_.clear();
  view_.reset();
  audio_ = std::make_unique<RecordingAudio>();
  store_ = std::make_unique<MemoryStore>();
  random_.reseed(0x5eed5eedULL);
  pending_fade_ = 0.0f;
  fade_total_ = 0.0f;
  fade_elapsed_ = 0.0f;
  paused_ = false;
  animating_ = true;
  in_background_ = false;
  turn_hint_shown_ = false;
  turn_hint_checked_ = false;
  time_ = 0.0;
  frames_ = 0;
  input_observer_ = {};
  key_map_ = {};
  log_sink_ = {};
  view_factory_ = {};
  context_attributes_ = {};
  lookup_observer_ = {};
  arrivals_ = 0;
  effects_random_.reseed(kEffectsSeed);
}

}  // namespace stage
