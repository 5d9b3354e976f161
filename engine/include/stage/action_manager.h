// Runs the actions of all nodes. Several actions may run on one node at once; removing a node
// drops its actions at once.
#pragma once

#include <cstddef>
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
    bool forever = false;  // never done, so never asked
  };
  // Removes stopped entries. Their actions are destroyed only after the lists are consistent
  // again, so an action whose destruction stops other actions cannot corrupt them.
  void compact();

  std::vector<Entry> entries_;
  std::vector<Entry> added_during_step_;  // started now, stepped from the next pass on
  std::vector<ActionPtr> trash_;
  bool stepping_ = false;
  bool needs_compact_ = false;
};

}  // namespace stage
