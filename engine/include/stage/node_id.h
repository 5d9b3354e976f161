// Node ids: a slot in the engine's node table plus the slot's generation, so an id outlives the
// node it named without ever naming a later node by mistake.
#pragma once

#include <cstdint>
#include <vector>

namespace stage {

class Node;

// Identifies one node for its whole life; generation 0 is the empty id.
struct NodeId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  // True for an id that was ever given to a node (it may have been freed since).
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(NodeId, NodeId) = default;
};

// The engine's table of live nodes. A node takes a slot when it is made and gives it back when
// it is removed from the game or freed; a slot given back bumps its generation, so ids held
// elsewhere stop resolving at once.
class NodeTable {
 public:
  // Gives `node` a fresh id.
  NodeId add(Node* node);
  // Forgets the node `id` names; does nothing when `id` no longer names a live node.
  void release(NodeId id);
  // The node `id` names, or nullptr once that node was removed or freed.
  Node* find(NodeId id) const;
  // How many nodes hold an id right now.
  std::size_t live_count() const { return live_; }

 private:
  struct Slot {
    Node* node = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
};

}  // namespace stage
