// The scene-graph node: a transform, a draw order and a list of owned children.
//
// A parent owns its children; code that keeps a node which can go away holds a NodeHandle
// (stage/node_handle.h) instead of a plain pointer. Removing a node detaches it
// at once (it is no longer drawn, touched, scheduled or animated) and frees it at the end of the
// frame, so a callback may remove the very node it belongs to.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stage/node_id.h"
#include "stage/tick_function.h"
#include "stage/types.h"

namespace stage {

class Action;
class Director;
class RenderQueue;
class StateWriter;
struct TouchListener;

// The base of everything in the scene graph.
class Node {
 public:
  // A node belonging to the current director.
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // --- Tree -----------------------------------------------------------------------------------
  // Adds `child` at local z-order `z`; among equal z the later arrival draws on top.
  template <class T>
  T* add_child(std::unique_ptr<T> child, int z = 0) {
    T* raw = child.get();
    adopt(std::unique_ptr<Node>(std::move(child)), z);
    return raw;
  }
  // Constructs a T in place and adds it: `auto* s = layer->make_child<Sprite>(1, "a.png");`
  template <class T, class... Args>
  T* make_child(int z, Args&&... args) {
    return add_child(std::make_unique<T>(std::forward<Args>(args)...), z);
  }
  // Detaches this node from its parent now; the node is freed at the end of the frame.
  void remove_from_parent();
  // Detaches every child at once; they are freed at the end of the frame.
  void remove_all_children();
  // Gives `child` a new z-order and a fresh arrival number, so it draws above its equals.
  void reorder_child(Node* child, int z);
  // The parent, or nullptr for a scene or a node not added anywhere.
  Node* parent() const { return parent_; }
  // Children in draw order: ascending z, then arrival.
  const std::vector<Node*>& children_in_draw_order() const;
  // How many children the node has.
  std::size_t child_count() const { return children_.size(); }
  // True while the node hangs (directly or indirectly) under the running scene.
  bool is_in_running_scene() const;

  // --- Properties -----------------------------------------------------------------------------
  // Where the anchor point sits in the parent's space.
  Vec2 position() const { return position_; }
  // A position that is not a number is ignored: one NaN would spread to every transform below.
  // Moving a node whose transform is up to date shifts only its translation, by the very
  // subtraction a full refresh would do, so a node that only moves costs no refresh per frame.
  void set_position(Vec2 p) {
    if (std::isnan(p.x) || std::isnan(p.y)) return;
    position_ = p;
    local_transform_.tx = p.x - anchor_shift_.x;
    local_transform_.ty = p.y - anchor_shift_.y;
  }
  void set_position(float x, float y) { set_position(Vec2{x, y}); }
  // Anchor in content fractions (0..1); (0.5, 0.5) by default.
  Vec2 anchor() const { return anchor_; }
  void set_anchor(Vec2 a) {
    anchor_ = a;
    transform_dirty_ = true;
  }
  // Scale factors along the node's own axes; 1 by default.
  float scale_x() const { return scale_x_; }
  float scale_y() const { return scale_y_; }
  void set_scale(float s) {
    scale_x_ = scale_y_ = s;
    transform_dirty_ = true;
  }
  void set_scale(float sx, float sy) {
    scale_x_ = sx;
    scale_y_ = sy;
    transform_dirty_ = true;
  }
  void set_scale_x(float sx) {
    scale_x_ = sx;
    transform_dirty_ = true;
  }
  void set_scale_y(float sy) {
    scale_y_ = sy;
    transform_dirty_ = true;
  }
  // Degrees; positive turns clockwise on screen.
  float rotation() const { return rotation_; }
  void set_rotation(float degrees) {
    rotation_ = degrees;
    transform_dirty_ = true;
  }
  // Mirrors the node's own content (not its children) left to right.
  bool flip_x() const { return flip_x_; }
  void set_flip_x(bool f) { flip_x_ = f; }
  // The local z-order given when the node was added or reordered.
  int z_order() const { return z_order_; }
  // An invisible node and its children are neither drawn nor touched.
  bool visible() const { return visible_; }
  void set_visible(bool v) { visible_ = v; }
  // 0 (transparent) to 255 (opaque); multiplies down the tree.
  std::uint8_t opacity() const { return opacity_; }
  void set_opacity(std::uint8_t o) { opacity_ = o; }
  // Multiply tint applied to the node's own content.
  Color3 color() const { return color_; }
  void set_color(Color3 c) { color_ = c; }
  // The size of the node's content in its own points, before scaling.
  Size content_size() const { return content_size_; }
  virtual void set_content_size(Size s) {
    content_size_ = s;
    transform_dirty_ = true;
  }
  // A free-form name, for finding nodes and for the trace.
  const std::string& name() const { return name_; }
  void set_name(std::string_view n) { name_ = n; }

  // --- Geometry -------------------------------------------------------------------------------
  // Maps the node's content space (origin at the lower-left of the content rect) to the parent.
  // Inline, so a scene walk over nodes that did not change reads the remembered transform.
  Affine node_to_parent() const {
    if (transform_dirty_) refresh_transform();
    return local_transform_;
  }
  // Maps the node's content space to world points.
  Affine node_to_world() const;
  // Converts a world point to the node's content space.
  Vec2 to_node_space(Vec2 world_point) const;
  // Converts a point of the node's content space to world points.
  Vec2 to_world_space(Vec2 local_point) const;
  // Axis-aligned box of the transformed content rectangle, in the parent's space.
  Rect bounding_box() const;

  // --- Actions (stepped by the director's action manager) -------------------------------------
  // Starts `action` on this node now.
  void run_action(std::unique_ptr<Action> action);
  // Starts `action` on this node now, stepped even while the director is paused: the motion of
  // something shown over a paused scene (a popup opening or closing, a result counting up).
  void run_action_through_pauses(std::unique_ptr<Action> action);
  // Stops every action running on this node, both kinds.
  void stop_all_actions();
  // How many actions run on this node.
  std::size_t running_action_count() const;
  // Lets this node's actions wait while it is parked out of view, and catches them up exactly
  // (see ActionManager::hold for what can wait and what the caller promises).
  bool hold_actions();
  void release_actions();

  // --- Scheduler (callbacks keyed by this node and a name) ------------------------------------
  // Repeats every `interval` seconds; an interval shorter than a frame fires once per whole
  // interval passed. Scheduling a key that is already scheduled restarts it.
  void schedule(std::string_view key, float interval, TickFunction callback);
  // Fires once after `delay` seconds (0 = the next scheduler pass).
  void schedule_once(std::string_view key, float delay, TickFunction callback);
  // Cancels the callback `key` of this node.
  void unschedule(std::string_view key);
  // Cancels every callback of this node.
  void unschedule_all();
  // True while the callback `key` of this node is scheduled.
  bool is_scheduled(std::string_view key) const;

  // --- Touch ----------------------------------------------------------------------------------
  // Registers a single-touch listener with scene-graph priority for this node.
  void add_touch_listener(TouchListener listener);
  // True for a node whose descendants hear no touch outside its bounding box (a scroll view's
  // window).
  virtual bool clips_touches() const { return false; }

  // The director the node was made under; its actions, callbacks and listeners live there.
  Director& director() const { return *director_; }

  // --- Drawing and inspection -----------------------------------------------------------------
  // Queues this node's own content (not its children). `world` maps content space to world.
  virtual void draw(RenderQueue& queue, const Affine& world, std::uint8_t opacity) const;
  // Writes the node's game-level state for the headless runner's `state` command.
  virtual void report_state(StateWriter& out) const;

  // The node's arrival number: among children of equal z-order the later arrival draws on top.
  std::uint64_t arrival() const { return arrival_; }
  // The node's id in the engine's node table; a NodeHandle keeps it to find the node again.
  NodeId id() const { return id_; }

 protected:
  // Called once when the node is detached from its parent (before it is freed).
  virtual void on_detached() {}
  // The name's storage, for a kind of node that recycles it (longer names live on the heap).
  std::string& name_storage() { return name_; }

 private:
  void adopt(std::unique_ptr<Node> child, int z);
  // Recomputes the remembered node_to_parent() after a property it depends on changed.
  void refresh_transform() const;
  // Drops actions, schedules, listeners and node ids of this node and below.
  void forget_subtree();
  // Gives back the node ids of this node and below, so handles to them read as empty.
  void release_ids(NodeTable& table) const;
  friend class Director;

  Director* director_;
  NodeId id_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  mutable std::vector<Node*> draw_order_;
  mutable bool draw_order_dirty_ = false;

  Vec2 position_{};
  Vec2 anchor_{0.5f, 0.5f};
  float scale_x_ = 1.0f;
  float scale_y_ = 1.0f;
  float rotation_ = 0.0f;
  bool flip_x_ = false;
  int z_order_ = 0;
  std::uint64_t arrival_ = 0;
  bool visible_ = true;
  std::uint8_t opacity_ = 255;
  Color3 color_{};
  Size content_size_{};
  std::string name_;
  // node_to_parent() is remembered until a property it depends on changes, so a node that does
  // not move costs no trigonometry and no arithmetic per frame.
  mutable Affine local_transform_{};
  // The anchor point turned and scaled: the translation is position_ less this.
  mutable Vec2 anchor_shift_{};
  mutable bool transform_dirty_ = true;
};

}  // namespace stage
