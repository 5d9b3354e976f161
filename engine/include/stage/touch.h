// Single-finger touch dispatch with scene-graph priority.
//
// The front-most node's listener hears a touch first. A listener whose `began` returns true
// claims the touch and receives its moves and its end. A swallowing listener (menus, buttons)
// stops lower listeners from hearing a touch it claimed, except intercepting listeners of the
// nodes it sits in (a scroll view over its buttons); a layer's listener does not swallow. One
// claimer may take the touch over: the others hear a cancel and nothing more of it. A node that
// clips touches (Node::clips_touches) keeps touches outside its box from its descendants. Mouse
// and touch input of every backend arrive here as one stream.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "stage/types.h"

namespace stage {

class Node;

// One touch event's positions.
struct Touch {
  Vec2 location;           // world points, y up
  Vec2 start_location;     // where the finger went down
  Vec2 previous_location;  // the location of the previous event of this touch
  Vec2 view_location;      // window points, y down (as the platform reports it)
};

// What a node does with touches; any handler may be empty.
struct TouchListener {
  // The finger went down; return true to claim the touch.
  std::function<bool(const Touch&)> began;
  // The claimed touch moved / ended.
  std::function<void(const Touch&)> moved;
  std::function<void(const Touch&)> ended;
  // The claimed touch was taken away: another listener took it over, the scene changed, the
  // window lost the finger.
  std::function<void(const Touch&)> cancelled;
  // A claimed touch reaches no lower listener (but intercepting ancestors).
  bool swallow = false;
  // Also hears touches that a swallowing listener of a node below this one claimed, so that it
  // can take them over later.
  bool intercepts = false;
};

// The director's touch dispatch: listeners by node, and the one finger's current touch.
class TouchDispatcher {
 public:
  // Registers `listener` for `owner`; it hears touches from the next touch-down on.
  void add(Node* owner, TouchListener listener);
  // Pauses or resumes the listeners registered for `owner` itself (not its children).
  void pause_listeners(const Node* owner);
  // Undoes pause_listeners.
  void resume_listeners(const Node* owner);
  // Drops the listeners of `owner` (the node is going away).
  void remove_listeners(const Node* owner);
  // Gives the current touch to `owner`'s listeners alone: every other claimer hears `cancelled`
  // and nothing more of this touch. False when `owner` has not claimed the current touch.
  bool take_over(const Node* owner);
  // True when a node above `node` clips touches and `world_point` lies outside it.
  static bool clipped_at(const Node& node, Vec2 world_point);
  // How many listeners are registered.
  std::size_t size() const;
  // Entry points for the director; `location` in world points.
  void touch_down(Vec2 location, Vec2 view_location);
  // The finger moved / lifted at `location`.
  void touch_move(Vec2 location, Vec2 view_location);
  void touch_up(Vec2 location, Vec2 view_location);
  // Ends the current touch without an `ended` (scene change, fade, focus loss).
  void cancel();
  // True between a touch-down and its end or cancel.
  bool finger_down() const { return finger_down_; }
  // Drops every listener and the current touch.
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
  // Nothing below a node that clips touches at a point outside it is collected.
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
