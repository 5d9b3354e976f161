// The scene-graph node: tree ownership, draw order, transforms and the per-node shortcuts into
// the director's action manager, scheduler and touch dispatcher.
#include "stage/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "stage/action.h"
#include "stage/director.h"
#include "stage/layer.h"
#include "stage/touch.h"

namespace stage {
namespace {

// Keeps the scene tree, with parents owning their children, and forwards actions, timers and
// touches to the node's director, with the node itself as the key. Changes to the child list only
// mark the draw order as dirty; the next `children_in_draw_order` sorts by z and then by arrival.
// Detaching runs in a fixed order: out of the list, registrations dropped for the whole subtree,
// `on_detached`, parent cleared, deletion handed to the director. World transforms are multiplied
// up the parent chain, and points come back through the inverse.
bool draws_before(const Node* l, const Node* r) {
  if (l->z_order() != r->z_order()) return l->z_order() < r->z_order();
  return l->arrival() < r->arrival();
}

}  // namespace

// The node stays with the director that is current now, even if another becomes current later.
// That director must outlive the node, whose destructor calls into it.
Node::Node() : director_(&Director::current()), id_(director_->nodes().add(this)) {}

Node::~Node() {
  // Safety net: a node freed without being detached (a scene, or one that never had a parent)
  // must not leave callbacks or an id behind that point at it.
  Director& d = *director_;
  d.nodes().release(id_);
  d.scheduler().unschedule_all(this);
  d.actions().drop_all(this);
  d.unpaused_actions().drop_all(this);
  d.touch().remove_listeners(this);
}

// --- Tree -------------------------------------------------------------------------------------

void Node::adopt(std::unique_ptr<Node> child, int z) {
  if (!child) return;
  child->parent_ = this;
  child->z_order_ = z;
  // Arrival numbers break ties in z, so among equals the newest child draws last, on top.
  child->arrival_ = director_->next_arrival();
  children_.push_back(std::move(child));
  draw_order_dirty_ = true;
}

void Node::remove_from_parent() {
  Node* parent = parent_;
  if (parent == nullptr) return;
  auto it = std::find_if(parent->children_.begin(), parent->children_.end(),
                         [this](const std::unique_ptr<Node>& c) { return c.get() == this; });
  if (it == parent->children_.end()) return;
  // Ownership is taken before the slot is erased; otherwise the erase would destroy this node in
  // the middle of its own method.
  std::unique_ptr<Node> self = std::move(*it);
  parent->children_.erase(it);
  parent->draw_order_dirty_ = true;
  forget_subtree();
  on_detached();
  // Cleared only after `on_detached`, so the handler can still reach the former parent, which no
  // longer lists this node.
  parent_ = nullptr;
  director_->defer_delete(std::move(self));
}

void Node::remove_all_children() {
  // The children are moved aside first, so a handler that adds a child to this node does not
  // disturb the loop, and the new child stays.
  std::vector<std::unique_ptr<Node>> detached = std::move(children_);
  children_.clear();
  draw_order_.clear();
  draw_order_dirty_ = false;
  for (auto& child : detached) {
    child->forget_subtree();
    child->on_detached();
    child->parent_ = nullptr;
    director_->defer_delete(std::move(child));
  }
}

void Node::reorder_child(Node* child, int z) {
  if (child == nullptr || child->parent_ != this) return;
  child->z_order_ = z;
  // A fresh arrival number even for an unchanged z: with A and B both at 0, `reorder_child(A, 0)`
  // makes A draw after B.
  child->arrival_ = director_->next_arrival();
  draw_order_dirty_ = true;
}

// Returns the cache itself, which a later call refills after a change. Code that runs handlers
// while looping should copy it first, as `Scene::key_down` does.
const std::vector<Node*>& Node::children_in_draw_order() const {
  if (draw_order_dirty_ || draw_order_.size() != children_.size()) {
    draw_order_.clear();
    for (const auto& c : children_) draw_order_.push_back(c.get());
    // Keys are unique, so an unstable sort is exact and needs no scratch buffer.
    std::sort(draw_order_.begin(), draw_order_.end(), draws_before);
    draw_order_dirty_ = false;
  }
  return draw_order_;
}

// True for the running scene itself too; a detached branch ends at its own root and gives false.
bool Node::is_in_running_scene() const {
  const Node* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  const Scene* running = director_->running_scene();
  return running != nullptr && root == running;
}

// Drops only the registrations and ids; the descendants stay attached to their parents and are
// freed along with them.
void Node::forget_subtree() {
  Director& d = *director_;
  d.nodes().release(id_);
  d.scheduler().unschedule_all(this);
  d.actions().stop_all(this);
  d.unpaused_actions().stop_all(this);
  d.touch().remove_listeners(this);
  for (const auto& c : children_) c->forget_subtree();
}

// Releases the ids in the table the caller passes, and leaves actions, timers and listeners alone.
void Node::release_ids(NodeTable& table) const {
  table.release(id_);
  for (const auto& c : children_) c->release_ids(table);
}

// --- Geometry ---------------------------------------------------------------------------------

void Node::refresh_transform() const {
  // translate(position) * rotate(-rotation) * scale * translate(-anchor point); the rotation is
  // negated because positive angles turn clockwise on screen while the maths is y-up. An
  // unrotated node needs no trigonometry: cos is exactly 1 and sin the zero of the negated angle
  // (its sign included, as std::sin gives it).
  float cs = 1.0f;
  float sn = -rotation_;
  if (rotation_ != 0.0f) {
    // At a rotation of 90, `cs` is about 0 and `sn` is -1, so the local point (1, 0) maps to (0,
    // -1), a clockwise quarter turn.
    const double radians = -static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    cs = static_cast<float>(std::cos(radians));
    sn = static_cast<float>(std::sin(radians));
  }
  const float ax = anchor_.x * content_size_.width;
  const float ay = anchor_.y * content_size_.height;
  Affine m;
  m.a = cs * scale_x_;
  m.b = sn * scale_x_;
  m.c = -sn * scale_y_;
  m.d = cs * scale_y_;
  // Where the anchor lands after rotation and scale; subtracting it puts the anchor exactly on the
  // position. A 100x50 node with anchor (0.5, 0.5), scale 2 and position (200, 100) has a shift of
  // (100, 50), so its origin is at (100, 50).
  anchor_shift_ = {m.a * ax + m.c * ay, m.b * ax + m.d * ay};
  m.tx = position_.x - anchor_shift_.x;
  m.ty = position_.y - anchor_shift_.y;
  local_transform_ = m;
  transform_dirty_ = false;
}

Affine Node::node_to_world() const {
  Affine m = node_to_parent();
  // Each parent multiplies from the left, so the child's own transform is applied first.
  for (const Node* p = parent_; p != nullptr; p = p->parent_) m = p->node_to_parent() * m;
  return m;
}

Vec2 Node::to_node_space(Vec2 world_point) const {
  return node_to_world().inverse().apply(world_point);
}

Vec2 Node::to_world_space(Vec2 local_point) const {
  return node_to_world().apply(local_point);
}

// The box is in the parent's coordinates, so a world point must first be converted with the
// parent's `to_node_space`. Children that stick out are not counted.
Rect Node::bounding_box() const {
  const Affine m = node_to_parent();
  const float w = content_size_.width;
  const float h = content_size_.height;
  // All four corners are needed, since rotation or a negative scale can make any of them the
  // extreme one: 100x50 turned by 90 degrees gives a box of about 50x100.
  const Vec2 corners[4] = {m.apply({0, 0}), m.apply({w, 0}), m.apply({w, h}), m.apply({0, h})};
  float min_x = corners[0].x, max_x = corners[0].x;
  float min_y = corners[0].y, max_y = corners[0].y;
  for (const Vec2& p : corners) {
    min_x = std::min(min_x, p.x);
    max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y);
    max_y = std::max(max_y, p.y);
  }
  return {min_x, min_y, max_x - min_x, max_y - min_y};
}

// --- Actions, scheduler, touch ----------------------------------------------------------------

void Node::run_action(std::unique_ptr<Action> action) {
  if (action) director_->actions().run(this, std::move(action));
}

void Node::run_action_through_pauses(std::unique_ptr<Action> action) {
  if (action) director_->unpaused_actions().run(this, std::move(action));
}

void Node::stop_all_actions() {
  director_->actions().stop_all(this);
  director_->unpaused_actions().stop_all(this);
}

std::size_t Node::running_action_count() const {
  return director_->actions().count(this) + director_->unpaused_actions().count(this);
}

bool Node::hold_actions() {
  // Covers the ordinary manager only; actions started with `run_action_through_pauses` are not
  // held, though `stop_all_actions` does reach them.
  return director_->actions().hold(this);
}

void Node::release_actions() {
  director_->actions().release(this);
}

void Node::schedule(std::string_view key, float interval, TickFunction callback) {
  director_->scheduler().schedule(this, key, interval, true, std::move(callback));
}

void Node::schedule_once(std::string_view key, float delay, TickFunction callback) {
  // Shares its keys with `schedule`, so `unschedule` and `is_scheduled` work for both kinds.
  director_->scheduler().schedule(this, key, delay, false, std::move(callback));
}

void Node::unschedule(std::string_view key) {
  director_->scheduler().unschedule(this, key);
}

void Node::unschedule_all() {
  director_->scheduler().unschedule_all(this);
}

bool Node::is_scheduled(std::string_view key) const {
  return director_->scheduler().is_scheduled(this, key);
}

void Node::add_touch_listener(TouchListener listener) {
  director_->touch().add(this, std::move(listener));
}

// --- Drawing ----------------------------------------------------------------------------------

void Node::draw(RenderQueue& queue, const Affine& world, std::uint8_t opacity) const {
  // A plain node has no content of its own; only its children draw.
  (void)queue;
  (void)world;
  (void)opacity;
}

void Node::report_state(StateWriter& out) const {
  (void)out;
}

}  // namespace stage
