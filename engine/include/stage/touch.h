// Touch dispatch with scene-graph priority, for up to kMaxFingers fingers at once.
//
// Fingers are numbered 1 to kMaxFingers by the backend (the mouse is finger 1). A finger that goes
// down while no other is down is a primary touch: every listener may hear it. A finger that goes
// down while another is down reaches only listeners that take every finger (`all_fingers`, the
// gameplay desk): buttons, menus and drags follow one finger at a time and ignore the others.
// Each finger is its own touch, claimed, moved and ended on its own.
//
// The front-most node's listener hears a touch first. A listener whose `began` returns true
// claims the touch and receives its moves and its end. A swallowing listener (menus, buttons)
// stops lower listeners from hearing a touch it claimed, except intercepting listeners of the
// nodes it sits in (a scroll view over its buttons); a layer's listener does not swallow. One
// claimer may take the touch over: the others hear a cancel and nothing more of it. A node that
// clips touches (Node::clips_touches) keeps touches outside its box from its descendants. Finding
// the listeners is one walk of the scene's tree, front to back.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "stage/types.h"

namespace stage {

class Director;
class Node;

// The most fingers followed at once; fingers are numbered 1 to kMaxFingers.
inline constexpr int kMaxFingers = 10;

// One touch event's positions and which finger made it.
struct Touch {
  Vec2 location;           // world points, y up
  Vec2 start_location;     // where the finger went down
  Vec2 previous_location;  // the location of the previous event of this touch
  Vec2 view_location;      // window points, y down (as the platform reports it)
  int finger = 1;          // 1 to kMaxFingers
  bool primary = true;     // the finger went down while no other finger was down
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
  // Hears every finger, each as its own touch; otherwise only primary touches (see the top).
  bool all_fingers = false;
};

// The director's touch dispatch: listeners by node, and the touch of each finger that is down.
class TouchDispatcher {
 public:
  // Dispatches over the running scene of `director`, which owns the dispatcher.
  explicit TouchDispatcher(const Director& director) : director_(director) {}
  TouchDispatcher(const TouchDispatcher&) = delete;
  TouchDispatcher& operator=(const TouchDispatcher&) = delete;

  // Registers `listener` for `owner`; it hears touches from the next touch-down on.
  void add(Node* owner, TouchListener listener);
  // Pauses or resumes the listeners registered for `owner` itself (not its children).
  void pause_listeners(const Node* owner);
  // Undoes pause_listeners.
  void resume_listeners(const Node* owner);
  // Drops the listeners of `owner` (the node is going away).
  void remove_listeners(const Node* owner);
  // Gives `finger`'s touch to `owner`'s listeners alone: every other claimer hears `cancelled`
  // and nothing more of this touch. False when `owner` has not claimed that finger's touch.
  bool take_over(const Node* owner, int finger = 1);
  // True when a node above `node` clips touches and `world_point` lies outside it.
  static bool clipped_at(const Node& node, Vec2 world_point);
  // How many listeners are registered.
  std::size_t size() const;
  // Entry points for the director; `location` in world points. A finger out of 1 to kMaxFingers
  // is ignored; a finger that goes down again without its end first loses its old touch.
  void touch_down(int finger, Vec2 location, Vec2 view_location);
  // The finger moved / lifted at `location`.
  void touch_move(int finger, Vec2 location, Vec2 view_location);
  void touch_up(int finger, Vec2 location, Vec2 view_location);
  // Ends every touch without an `ended` (scene change, fade, focus loss), in the order the
  // fingers went down.
  void cancel();
  // True between a touch-down and its end or cancel, of any finger / of `finger`.
  bool finger_down() const { return down_count_ > 0; }
  bool finger_down(int finger) const;
  // Drops every listener and every touch.
  void clear();

 private:
  struct Entry {
    Node* owner = nullptr;
    TouchListener listener;
    bool paused = false;
    bool alive = true;
    std::uint64_t id = 0;
  };
  // A finger's touch while it is down.
  struct FingerTouch {
    bool down = false;
    std::uint64_t arrival = 0;  // orders the fingers that are down by when they went down
    Touch touch{};
    std::vector<std::uint64_t> claimed;  // listeners that claimed this touch
  };
  using Handler = std::function<void(const Touch&)>;
  Entry* by_id(std::uint64_t id);
  FingerTouch* finger_touch(int finger);
  // Offers `finger`'s new touch to the listeners in `order`, front-most first.
  void offer(FingerTouch& finger, const std::vector<Entry*>& order);
  // Moves a touch to a new location, keeping the previous one.
  static void follow(Touch& touch, Vec2 location, Vec2 view_location);
  // Calls `handler` on every listener that claimed `finger`'s touch; paused ones only when
  // `include_paused` (a cancel reaches them too).
  void notify_claimed(FingerTouch& finger, Handler TouchListener::*handler, bool include_paused);
  // Ends `finger`'s touch, if down, with a cancel to its claimers.
  void cancel_touch(FingerTouch& finger);
  // Appends the live listeners under `node` front-most first: the reverse of the draw order.
  // Nothing below a node that clips touches at `point` outside it is collected.
  void collect_front_to_back(const Node* node, Vec2 point, std::vector<Entry*>& out) const;
  // Appends the live listeners of `node` itself, in the order they were added.
  void collect_own(const Node* node, std::vector<Entry*>& out) const;
  void compact();
  void compact_if_idle();

  const Director& director_;
  // Boxed, so a listener keeps its address while callbacks add listeners; removed entries are
  // only marked during a dispatch and erased once it is over.
  std::vector<std::unique_ptr<Entry>> entries_;
  // The same entries by owner, in the order they were added, so the walk asks each node once.
  std::unordered_map<const Node*, std::vector<Entry*>> by_owner_;
  std::vector<Entry*> order_;  // scratch for the outermost touch-down dispatch
  int dispatching_ = 0;
  bool needs_compact_ = false;
  std::array<FingerTouch, kMaxFingers> fingers_{};
  int down_count_ = 0;
  std::uint64_t arrivals_ = 0;
  std::uint64_t next_id_ = 1;
};

}  // namespace stage
