// The table of live nodes behind node ids and handles.
#include <limits>

#include "stage/node_id.h"

namespace stage {

NodeId NodeTable::add(Node* node) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(Slot{});
    // Every slot may come free at once; making room now, while a node is being made, keeps
    // removing nodes from allocating.
    if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
  }
  slots_[index].node = node;
  ++live_;
  return NodeId{index, slots_[index].generation};
}

void NodeTable::release(NodeId id) {
  if (find(id) == nullptr) return;
  Slot& slot = slots_[id.index];
  slot.node = nullptr;
  --live_;
  // A slot whose generation would wrap is retired, so an old id can never match it again.
  if (slot.generation == std::numeric_limits<std::uint32_t>::max()) return;
  ++slot.generation;
  free_.push_back(id.index);
}

Node* NodeTable::find(NodeId id) const {
  if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  return slot.generation == id.generation ? slot.node : nullptr;
}

}  // namespace stage
