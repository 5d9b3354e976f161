// Runs the actions of all nodes. Several actions may run on one node at once; removing a node
// drops its actions at once.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "stage/action.h"

namespace stage {

class Node;

class ActionManager {
 public:
  void run(Node* target, ActionPtr action);  // starts the action on the target now
  void stop_all(const Node* target);
  std::size_t count(const Node* target) const;
  void step(float dt);
  void clear();
  std::size_t size() const;

 private:
  struct Entry {
    Node* target = nullptr;
    ActionPtr action;
    bool alive = true;
  };
  std::vector<Entry> entries_;
  std::vector<Entry> added_during_step_;
  bool stepping_ = false;
};

}  // namespace stage
