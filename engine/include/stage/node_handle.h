// A checked reference to a node that may go away.
//
// A handle keeps a node's id (and the director whose table holds it), never the node's address,
// and looks the node up each time it is read.
// It reads as empty from the moment the node is removed from its parent (or its scene is
// replaced): a removed node is still in memory until the end of the frame, but it is no longer
// drawn, touched, scheduled or animated, so there is nothing left to do with it. A handle to a
// node that was made but not yet added anywhere resolves as usual.
#pragma once

#include <type_traits>

#include "stage/director.h"
#include "stage/node.h"
#include "stage/node_id.h"

namespace stage {

template <class T>
class NodeHandle {
  static_assert(std::is_base_of_v<Node, T>, "a handle refers to a node type");

 public:
  // The empty handle.
  NodeHandle() = default;
  // Refers to `node`; nullptr gives the empty handle.
  NodeHandle(T* node)  // NOLINT: implicit, so a handle is assigned like the pointer it replaces
      : owner_(node != nullptr ? &node->director() : nullptr),
        id_(node != nullptr ? node->id() : NodeId{}) {}

  // The node, or nullptr when it was removed or freed (or the handle is empty).
  T* get() const {
    return owner_ != nullptr ? static_cast<T*>(owner_->nodes().find(id_)) : nullptr;
  }
  // True while get() would return a node.
  explicit operator bool() const { return get() != nullptr; }
  // Makes the handle empty without touching the node.
  void reset() {
    owner_ = nullptr;
    id_ = {};
  }
  // The id the handle keeps.
  NodeId id() const { return id_; }

 private:
  Director* owner_ = nullptr;
  NodeId id_;
};

}  // namespace stage
