// Single-finger touch dispatch with scene-graph priority.
//
// The front-most node's listener hears a touch first. A listener whose `began` returns true
// receives that touch's moves and its end. A swallowing listener (menus, buttons) stops lower
// listeners from hearing a touch it claimed; a layer's listener does not swallow. Mouse and
// touch input of every backend arrive here as one stream.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "stage/types.h"

namespace stage {

class Node;

struct Touch {
  Vec2 location;           // world points, y up
  Vec2 start_location;     // where the finger went down
  Vec2 previous_location;  // the location of the previous event of this touch
  Vec2 view_location;      // window points, y down (as the platform reports it)
};

struct TouchListener {
  std::function<bool(const Touch&)> began;
  std::function<void(const Touch&)> moved;
  std::function<void(const Touch&)> ended;
  std::function<void(const Touch&)> cancelled;
  bool swallow = false;
};

class TouchDispatcher {
 public:
  void add(Node* owner, TouchListener listener);
  // Pauses or resumes the listeners registered for `owner` itself (not its children).
  void pause_listeners(const Node* owner);
  void resume_listeners(const Node* owner);
  void remove_listeners(const Node* owner);
  // Changes whether the listeners of `owner` swallow; read after `began` returns, so a listener
  // may decide inside `began` (a button inside a scroll view lets the view hear the touch too).
  void set_swallow(const Node* owner, bool swallow);
  std::size_t size() const;
  // Entry points for the director; `location` in world points.
  void touch_down(Vec2 location, Vec2 view_location);
  void touch_move(Vec2 location, Vec2 view_location);
  void touch_up(Vec2 location, Vec2 view_location);
  // Ends the current touch without an `ended` (scene change, fade, focus loss).
  void cancel();
  bool finger_down() const { return finger_down_; }
  void clear();

 private:
  struct Entry {
    Node* owner = nullptr;
    TouchListener listener;
    bool paused = false;
    bool alive = true;
    std::uint64_t id = 0;
  };
  using Handler = std::function<void(const Touch&)>;
  Entry* by_id(std::uint64_t id);
  // Moves the current touch to a new location, keeping the previous one.
  void follow(Vec2 location, Vec2 view_location);
  // Calls `handler` on every listener that claimed the current touch; paused ones only when
  // `include_paused` (a cancel reaches them too).
  void notify_claimed(Handler TouchListener::*handler, bool include_paused);
  // Appends the live listeners under `node` front-most first: the reverse of the draw order.
  void collect_front_to_back(const Node* node);
  void compact();

  // Boxed, so a listener keeps its address while callbacks add listeners; removed entries are
  // only marked during a dispatch and erased once it is over.
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<Entry*> order_;           // scratch for one touch-down dispatch
  std::vector<std::uint64_t> claimed_;  // listeners that claimed the current touch
  int dispatching_ = 0;
  bool needs_compact_ = false;
  Touch current_{};
  bool finger_down_ = false;
  std::uint64_t next_id_ = 1;
};

}  // namespace stage
