// An allocator that takes its blocks from a BlockPool, so that objects which come and go all the
// time in a running scene (the textures of a label whose text changes) are recycled and a steady
// frame allocates nothing. Made with the pool of whoever owns such objects (a renderer); a copy
// or rebinding uses the same pool. A block goes back to the pool it came from, so the pool's
// owner may go before the last object does.
#pragma once

#include <cstddef>
#include <new>

#include "stage/block_pool.h"

namespace stage {

template <class T>
struct RecyclingAllocator {
  using value_type = T;
  explicit RecyclingAllocator(BlockPool& pool) : pool_(&pool) {}
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>& other)  // NOLINT: rebinding, as allocators do
      : pool_(other.pool_) {}

  T* allocate(std::size_t n) {
    if (n == 1) return static_cast<T*>(pool_->allocate(sizeof(T)));
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n == 1) {
      BlockPool::release(p, sizeof(T));
    } else {
      ::operator delete(p);
    }
  }
  // Any pool frees any pool's blocks, so two allocators are always interchangeable.
  template <class U>
  bool operator==(const RecyclingAllocator<U>&) const {
    return true;
  }

 private:
  template <class U>
  friend struct RecyclingAllocator;
  static_assert(alignof(T) <= alignof(std::max_align_t), "pool blocks have the default alignment");
  BlockPool* pool_;
};

}  // namespace stage
