// Recycled memory for actions: an action's block comes from the current director's block pool
// (actions are made while a director runs a frame or takes input, or under a Director::Use), and
// goes back to the pool it came from, so once a scene's animations have run once, starting them
// again allocates nothing; see stage/block_pool.h.
#include <cstddef>

#include "stage/action.h"
#include "stage/block_pool.h"
#include "stage/director.h"

namespace stage {

void* Action::operator new(std::size_t size) {
  return Director::current().block_pool().allocate(size);
}

void Action::operator delete(void* block, std::size_t size) noexcept {
  BlockPool::release(block, size);
}

}  // namespace stage
