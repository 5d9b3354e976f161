// An allocator that keeps freed blocks for the next allocation of the same type instead of
// returning them to the heap. For objects that come and go all the time in a running scene (the
// textures of a label whose text changes), so that a steady frame allocates nothing. Blocks are
// made and freed on the engine's one thread. Under AddressSanitizer a block waiting for reuse is
// poisoned past its link, so a use after free is still caught.
#pragma once

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define STAGE_DETAIL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STAGE_DETAIL_ASAN 1
#endif
#endif
#ifdef STAGE_DETAIL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace stage {
namespace detail {

// Marks the part of a recycled block past its free-list link as not to be touched (only under
// AddressSanitizer), and lifts the mark when the block is handed out again.
inline void poison_recycled(void* block, std::size_t size, std::size_t link) {
#ifdef STAGE_DETAIL_ASAN
  __asan_poison_memory_region(static_cast<char*>(block) + link, size - link);
#else
  (void)block, (void)size, (void)link;
#endif
}
inline void unpoison_recycled(void* block, std::size_t size) {
#ifdef STAGE_DETAIL_ASAN
  __asan_unpoison_memory_region(block, size);
#else
  (void)block, (void)size;
#endif
}

}  // namespace detail

template <class T>
struct RecyclingAllocator {
  using value_type = T;
  RecyclingAllocator() = default;
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>&) {}  // NOLINT: rebinding, as allocators do

  T* allocate(std::size_t n) {
    FreeBlock*& head = free_list();
    if (n == 1 && head != nullptr) {
      FreeBlock* block = head;
      head = block->next;
      detail::unpoison_recycled(block, sizeof(T));
      return reinterpret_cast<T*>(block);
    }
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n != 1) {
      ::operator delete(p);
      return;
    }
    auto* block = reinterpret_cast<FreeBlock*>(p);
    block->next = free_list();
    free_list() = block;
    detail::poison_recycled(block, sizeof(T), sizeof(FreeBlock));
  }
  template <class U>
  bool operator==(const RecyclingAllocator<U>&) const {
    return true;
  }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  static_assert(sizeof(T) >= sizeof(FreeBlock), "blocks hold the free list's link");
  // One list per block type; never torn down, as blocks may be freed while statics go.
  static FreeBlock*& free_list() {
    static FreeBlock* head = nullptr;
    return head;
  }
};

}  // namespace stage

#undef STAGE_DETAIL_ASAN
