// Runs the actions of all nodes. Several actions may run on one node at once; removing a node
// drops its actions at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "stage/action.h"

namespace stage {

class Node;

// The actions running on every node, stepped once per director step.
class ActionManager {
 public:
  void run(Node* target, ActionPtr action);  // starts the action on the target now
  // Stops every action running on `target`.
  void stop_all(const Node* target);

  // Lets the actions of `target` wait while the node is parked out of view: they are no longer
  // stepped every pass, and catch up when anything starts or stops actions on the node or it is
  // released, to exactly the floats that stepping every pass would have given. Until then the
  // node shows the state it had when held, so hold only a node nobody looks at, and release it
  // before anything else reads or sets what its actions animate. Only endless repeats of moves,
  // scales, turns, fades and delays, each property set by one action alone, can wait; a node
  // running anything else (or nothing) keeps being stepped. True if the node's actions wait.
  // Not during the action pass (a callback of an action): then nothing waits.
  bool hold(const Node* target);
  // stop_all for a node that is being freed: what waited is dropped without catching up, as
  // nothing can look at the node any more.
  void drop_all(const Node* target);
  // Catches the actions of `target` up and steps them every pass again.
  void release(const Node* target);
  // True while `target`'s actions wait.
  bool held(const Node* target) const;
  // How many actions run on `target`.
  std::size_t count(const Node* target) const;
  // Advances every running action by `dt` seconds; finished ones go.
  void step(float dt);
  // Drops every action.
  void clear();
  // How many actions run in all.
  std::size_t size() const;

 private:
  struct Entry {
    Node* target = nullptr;
    ActionPtr action;
    bool alive = true;
    bool forever = false;         // never done, so never asked
    bool quiet = false;           // runs no callbacks (an action that may wait, see hold)
    bool held = false;            // waiting (hold): skipped by the pass
    std::uint64_t held_from = 0;  // the first pass a held entry has not been stepped for
  };
  // The frame lengths of the passes held entries missed, one run per length.
  struct Run {
    float dt = 0.0f;
    std::uint64_t first_pass = 0;
  };
  // Steps a held entry through the passes it missed, up to and including `last_pass`.
  void catch_up(Entry& entry, std::uint64_t last_pass);
  // Releases every held entry of `target` (all of them when `target` is null).
  void release_entries(const Node* target);
  // Rebuilds `next_stepped_` after entries were held, released or moved.
  void index_stepped_entries();
  void step_entry(std::size_t i, float dt);
  void make_room_for_entries(std::size_t needed);
  // Removes stopped entries. Their actions are destroyed only after the lists are consistent
  // again, so an action whose destruction stops other actions cannot corrupt them.
  void compact();

  std::vector<Entry> entries_;
  std::vector<Entry> added_during_step_;  // started now, stepped from the next pass on
  std::vector<ActionPtr> trash_;
  // While entries are held, the pass goes from one entry it steps to the next through these:
  // next_stepped_[i] is the first entry after i that is not held.
  std::vector<std::uint32_t> next_stepped_;
  std::size_t first_stepped_ = 0;
  std::vector<Run> runs_;
  std::uint64_t pass_ = 0;          // passes begun
  std::size_t stepping_index_ = 0;  // the entry being stepped during a pass
  std::size_t held_count_ = 0;
  bool stepping_ = false;
  bool needs_compact_ = false;
};

}  // namespace stage
