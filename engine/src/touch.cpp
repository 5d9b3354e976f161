// Touch dispatch for several fingers. The order of listeners is taken from the running scene at
// the moment a finger goes down: front-most node first, which is the draw order reversed.
#include "stage/touch.h"

#include <algorithm>

#include "stage/director.h"
#include "stage/layer.h"
#include "stage/node.h"

namespace stage {
namespace {

// Keeps a dispatch marked as running, also when a callback leaves by an exception.
class DispatchScope {
 public:
  explicit DispatchScope(int& depth) : depth_(depth) { ++depth_; }
  ~DispatchScope() { --depth_; }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;

 private:
  int& depth_;
};

// True when `inner` hangs (at any depth) under `outer`.
bool contains(const Node* outer, const Node* inner) {
  for (const Node* p = inner->parent(); p != nullptr; p = p->parent()) {
    if (p == outer) return true;
  }
  return false;
}

}  // namespace

void TouchDispatcher::add(Node* owner, TouchListener listener) {
  auto entry = std::make_unique<Entry>();
  entry->owner = owner;
  entry->listener = std::move(listener);
  entry->id = next_id_++;
  // A listener added while a touch is being dispatched is not in that dispatch's order list,
  // so it starts with the next touch.
  by_owner_[owner].push_back(entry.get());
  entries_.push_back(std::move(entry));
}

void TouchDispatcher::pause_listeners(const Node* owner) {
  const auto found = by_owner_.find(owner);
  if (found == by_owner_.end()) return;
  for (Entry* e : found->second) e->paused = true;
}

void TouchDispatcher::resume_listeners(const Node* owner) {
  const auto found = by_owner_.find(owner);
  if (found == by_owner_.end()) return;
  for (Entry* e : found->second) e->paused = false;
}

void TouchDispatcher::remove_listeners(const Node* owner) {
  const auto found = by_owner_.find(owner);
  if (found == by_owner_.end()) return;
  bool any = false;
  for (Entry* e : found->second) {
    if (e->alive) {
      e->alive = false;
      any = true;
    }
  }
  if (!any) return;
  needs_compact_ = true;
  if (dispatching_ == 0) compact();
}

bool TouchDispatcher::take_over(const Node* owner, int finger_number) {
  FingerTouch* finger = finger_touch(finger_number);
  if (finger == nullptr || !finger->down) return false;
  std::vector<std::uint64_t> others;
  bool owner_claimed = false;
  for (std::uint64_t id : finger->claimed) {
    const Entry* e = by_id(id);
    if (e != nullptr && e->owner == owner) {
      owner_claimed = true;
    } else {
      others.push_back(id);
    }
  }
  if (!owner_claimed) return false;
  std::erase_if(finger->claimed, [&others](std::uint64_t id) {
    return std::find(others.begin(), others.end(), id) != others.end();
  });
  DispatchScope scope(dispatching_);
  for (std::uint64_t id : others) {
    Entry* e = by_id(id);
    if (e != nullptr && e->alive && e->listener.cancelled) e->listener.cancelled(finger->touch);
  }
  return true;
}

bool TouchDispatcher::clipped_at(const Node& node, Vec2 world_point) {
  for (const Node* p = node.parent(); p != nullptr; p = p->parent()) {
    const Node* above = p->parent();
    if (p->clips_touches() &&
        (above == nullptr || !p->bounding_box().contains(above->to_node_space(world_point)))) {
      return true;
    }
  }
  return false;
}

std::size_t TouchDispatcher::size() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->alive; }));
}

bool TouchDispatcher::finger_down(int finger) const {
  return finger >= 1 && finger <= kMaxFingers &&
         fingers_[static_cast<std::size_t>(finger - 1)].down;
}

TouchDispatcher::FingerTouch* TouchDispatcher::finger_touch(int finger) {
  if (finger < 1 || finger > kMaxFingers) return nullptr;
  return &fingers_[static_cast<std::size_t>(finger - 1)];
}

void TouchDispatcher::collect_own(const Node* node, std::vector<Entry*>& out) const {
  const auto found = by_owner_.find(node);
  if (found == by_owner_.end()) return;
  for (Entry* e : found->second) {
    if (e->alive) out.push_back(e);
  }
}

void TouchDispatcher::collect_front_to_back(const Node* node, Vec2 point,
                                            std::vector<Entry*>& out) const {
  if (!node->visible()) return;
  if (node->clips_touches()) {
    const Node* p = node->parent();
    if (p == nullptr || !node->bounding_box().contains(p->to_node_space(point))) {
      // Outside its window: only the node's own listeners may hear the touch.
      collect_own(node, out);
      return;
    }
  }
  const std::vector<Node*>& kids = node->children_in_draw_order();
  // Draw order is: children below zero, the node itself, the other children.
  std::size_t split = 0;
  while (split < kids.size() && kids[split]->z_order() < 0) ++split;
  for (std::size_t i = kids.size(); i-- > split;) collect_front_to_back(kids[i], point, out);
  collect_own(node, out);
  for (std::size_t i = split; i-- > 0;) collect_front_to_back(kids[i], point, out);
}

void TouchDispatcher::touch_down(int finger_number, Vec2 location, Vec2 view_location) {
  FingerTouch* finger = finger_touch(finger_number);
  if (finger == nullptr) return;
  // A new touch without the old one's end: drop the old one.
  cancel_touch(*finger);
  const bool primary = down_count_ == 0;
  finger->down = true;
  finger->arrival = ++arrivals_;
  finger->touch = Touch{location, location, location, view_location, finger_number, primary};
  finger->claimed.clear();
  ++down_count_;
  // The kept scratch list serves the outermost dispatch; a touch-down from inside a callback
  // has a list of its own.
  std::vector<Entry*> nested;
  std::vector<Entry*>& order = dispatching_ == 0 ? order_ : nested;
  order.clear();
  if (const Scene* scene = director_.running_scene()) {
    collect_front_to_back(scene, location, order);
  }
  offer(*finger, order);
  order.clear();
  compact_if_idle();
}

void TouchDispatcher::offer(FingerTouch& finger, const std::vector<Entry*>& order) {
  DispatchScope scope(dispatching_);
  const std::uint64_t arrival = finger.arrival;
  const bool primary = finger.touch.primary;
  const Node* swallowed_by = nullptr;
  for (Entry* e : order) {
    if (!e->alive || e->paused || !e->listener.began) continue;
    if (!primary && !e->listener.all_fingers) continue;
    if (swallowed_by != nullptr && !(e->listener.intercepts && contains(e->owner, swallowed_by))) {
      continue;
    }
    if (!e->listener.began(finger.touch)) continue;
    if (!e->alive) continue;  // removed by its own callback
    // A callback that cancelled this touch (a scene change) leaves nothing to claim.
    if (!finger.down || finger.arrival != arrival) continue;
    finger.claimed.push_back(e->id);
    if (e->listener.swallow && swallowed_by == nullptr) swallowed_by = e->owner;
  }
}

void TouchDispatcher::follow(Touch& touch, Vec2 location, Vec2 view_location) {
  touch.previous_location = touch.location;
  touch.location = location;
  touch.view_location = view_location;
}

void TouchDispatcher::notify_claimed(FingerTouch& finger, Handler TouchListener::*handler,
                                     bool include_paused) {
  DispatchScope scope(dispatching_);
  // A copy of the touch, as a callback may start a new touch of this finger.
  const Touch touch = finger.touch;
  // By index and id: a callback may add or remove listeners, or take the touch over, while this
  // runs.
  for (std::size_t i = 0; i < finger.claimed.size(); ++i) {
    Entry* e = by_id(finger.claimed[i]);
    if (e == nullptr || !e->alive || (e->paused && !include_paused) || !(e->listener.*handler)) {
      continue;
    }
    (e->listener.*handler)(touch);
  }
}

void TouchDispatcher::cancel_touch(FingerTouch& finger) {
  if (!finger.down) return;
  finger.down = false;
  --down_count_;
  notify_claimed(finger, &TouchListener::cancelled, true);
  finger.claimed.clear();
}

void TouchDispatcher::touch_move(int finger_number, Vec2 location, Vec2 view_location) {
  FingerTouch* finger = finger_touch(finger_number);
  if (finger == nullptr || !finger->down) return;
  follow(finger->touch, location, view_location);
  notify_claimed(*finger, &TouchListener::moved, false);
  compact_if_idle();
}

void TouchDispatcher::touch_up(int finger_number, Vec2 location, Vec2 view_location) {
  FingerTouch* finger = finger_touch(finger_number);
  if (finger == nullptr || !finger->down) return;
  follow(finger->touch, location, view_location);
  const std::uint64_t arrival = finger->arrival;
  // The claimers hear the end while the finger still counts as down.
  notify_claimed(*finger, &TouchListener::ended, false);
  // Unless a callback cancelled it (or started it anew) meanwhile, the touch is over.
  if (finger->down && finger->arrival == arrival) {
    finger->down = false;
    --down_count_;
    finger->claimed.clear();
  }
  compact_if_idle();
}

void TouchDispatcher::cancel() {
  while (down_count_ > 0) {
    FingerTouch* first = nullptr;
    for (FingerTouch& f : fingers_) {
      if (f.down && (first == nullptr || f.arrival < first->arrival)) first = &f;
    }
    if (first == nullptr) break;
    cancel_touch(*first);
  }
  compact_if_idle();
}

void TouchDispatcher::clear() {
  for (FingerTouch& f : fingers_) {
    f.down = false;
    f.claimed.clear();
  }
  down_count_ = 0;
  if (dispatching_ > 0) {
    for (auto& e : entries_) e->alive = false;
    needs_compact_ = true;
    return;
  }
  entries_.clear();
  by_owner_.clear();
  needs_compact_ = false;
}

TouchDispatcher::Entry* TouchDispatcher::by_id(std::uint64_t id) {
  // Entries are added with rising ids and erased in place, so they stay sorted by id.
  const auto found = std::lower_bound(
      entries_.begin(), entries_.end(), id,
      [](const std::unique_ptr<Entry>& e, std::uint64_t wanted) { return e->id < wanted; });
  return found != entries_.end() && (*found)->id == id ? found->get() : nullptr;
}

void TouchDispatcher::compact_if_idle() {
  if (needs_compact_ && dispatching_ == 0) compact();
}

void TouchDispatcher::compact() {
  for (auto it = by_owner_.begin(); it != by_owner_.end();) {
    std::erase_if(it->second, [](const Entry* e) { return !e->alive; });
    it = it->second.empty() ? by_owner_.erase(it) : std::next(it);
  }
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
  needs_compact_ = false;
}

}  // namespace stage
