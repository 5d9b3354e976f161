// Single-finger touch dispatch. The order of listeners is taken from the running scene at the
// moment the finger goes down: front-most node first, which is the draw order reversed.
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
  entries_.push_back(std::move(entry));
}

void TouchDispatcher::pause_listeners(const Node* owner) {
  for (auto& e : entries_) {
    if (e->owner == owner) e->paused = true;
  }
}

void TouchDispatcher::resume_listeners(const Node* owner) {
  for (auto& e : entries_) {
    if (e->owner == owner) e->paused = false;
  }
}

void TouchDispatcher::remove_listeners(const Node* owner) {
  bool any = false;
  for (auto& e : entries_) {
    if (e->alive && e->owner == owner) {
      e->alive = false;
      any = true;
    }
  }
  if (!any) return;
  needs_compact_ = true;
  if (dispatching_ == 0) compact();
}

bool TouchDispatcher::take_over(const Node* owner) {
  if (!finger_down_) return false;
  std::vector<std::uint64_t> others;
  bool owner_claimed = false;
  for (std::uint64_t id : claimed_) {
    const Entry* e = by_id(id);
    if (e != nullptr && e->owner == owner) {
      owner_claimed = true;
    } else {
      others.push_back(id);
    }
  }
  if (!owner_claimed) return false;
  std::erase_if(claimed_, [&others](std::uint64_t id) {
    return std::find(others.begin(), others.end(), id) != others.end();
  });
  DispatchScope scope(dispatching_);
  for (std::uint64_t id : others) {
    Entry* e = by_id(id);
    if (e != nullptr && e->alive && e->listener.cancelled) e->listener.cancelled(current_);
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

void TouchDispatcher::collect_front_to_back(const Node* node) {
  if (!node->visible()) return;
  if (node->clips_touches()) {
    const Node* p = node->parent();
    if (p == nullptr || !node->bounding_box().contains(p->to_node_space(current_.location))) {
      // Outside its window: only the node's own listeners may hear the touch.
      for (auto& e : entries_) {
        if (e->alive && e->owner == node) order_.push_back(e.get());
      }
      return;
    }
  }
  const std::vector<Node*>& kids = node->children_in_draw_order();
  // Draw order is: children below zero, the node itself, the other children.
  std::size_t split = 0;
  while (split < kids.size() && kids[split]->z_order() < 0) ++split;
  for (std::size_t i = kids.size(); i-- > split;) collect_front_to_back(kids[i]);
  for (auto& e : entries_) {
    if (e->alive && e->owner == node) order_.push_back(e.get());
  }
  for (std::size_t i = split; i-- > 0;) collect_front_to_back(kids[i]);
}

void TouchDispatcher::touch_down(Vec2 location, Vec2 view_location) {
  if (finger_down_) cancel();  // a new touch without the old one's end: drop the old one
  finger_down_ = true;
  current_ = Touch{location, location, location, view_location};
  claimed_.clear();
  order_.clear();
  if (const Scene* scene = director().running_scene()) collect_front_to_back(scene);

  DispatchScope scope(dispatching_);
  const Node* swallowed_by = nullptr;
  for (Entry* e : order_) {
    if (!e->alive || e->paused || !e->listener.began) continue;
    if (swallowed_by != nullptr && !(e->listener.intercepts && contains(e->owner, swallowed_by))) {
      continue;
    }
    if (!e->listener.began(current_)) continue;
    if (!e->alive) continue;  // removed by its own callback
    claimed_.push_back(e->id);
    if (e->listener.swallow && swallowed_by == nullptr) swallowed_by = e->owner;
  }
  order_.clear();
  if (needs_compact_ && dispatching_ == 1) compact();
}

void TouchDispatcher::follow(Vec2 location, Vec2 view_location) {
  current_.previous_location = current_.location;
  current_.location = location;
  current_.view_location = view_location;
}

void TouchDispatcher::notify_claimed(Handler TouchListener::*handler, bool include_paused) {
  DispatchScope scope(dispatching_);
  // By index and id: a callback may add or remove listeners while this runs.
  for (std::size_t i = 0; i < claimed_.size(); ++i) {
    Entry* e = by_id(claimed_[i]);
    if (e == nullptr || !e->alive || (e->paused && !include_paused) || !(e->listener.*handler)) {
      continue;
    }
    (e->listener.*handler)(current_);
  }
}

void TouchDispatcher::touch_move(Vec2 location, Vec2 view_location) {
  if (!finger_down_) return;
  follow(location, view_location);
  notify_claimed(&TouchListener::moved, false);
  if (needs_compact_ && dispatching_ == 0) compact();
}

void TouchDispatcher::touch_up(Vec2 location, Vec2 view_location) {
  if (!finger_down_) return;
  follow(location, view_location);
  notify_claimed(&TouchListener::ended, false);
  finger_down_ = false;
  claimed_.clear();
  if (needs_compact_ && dispatching_ == 0) compact();
}

void TouchDispatcher::cancel() {
  if (!finger_down_) return;
  finger_down_ = false;
  notify_claimed(&TouchListener::cancelled, true);
  claimed_.clear();
  if (needs_compact_ && dispatching_ == 0) compact();
}

void TouchDispatcher::clear() {
  finger_down_ = false;
  claimed_.clear();
  if (dispatching_ > 0) {
    for (auto& e : entries_) e->alive = false;
    needs_compact_ = true;
    return;
  }
  entries_.clear();
  needs_compact_ = false;
}

TouchDispatcher::Entry* TouchDispatcher::by_id(std::uint64_t id) {
  for (auto& e : entries_) {
    if (e->id == id) return e.get();
  }
  return nullptr;
}

void TouchDispatcher::compact() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
  needs_compact_ = false;
}

}  // namespace stage
