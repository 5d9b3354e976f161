// Size-class free lists with a header per block naming its pool; see stage/block_pool.h.
#include "stage/block_pool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define STAGE_BLOCK_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STAGE_BLOCK_POOL_ASAN 1
#endif
#endif
#ifdef STAGE_BLOCK_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace stage {
namespace {

// Marks a waiting block's bytes past its header as not to be touched (only under
// AddressSanitizer), and lifts the mark when the block is handed out again.
void poison(void* bytes, std::size_t size) {
#ifdef STAGE_BLOCK_POOL_ASAN
  __asan_poison_memory_region(bytes, size);
#else
  (void)bytes, (void)size;
#endif
}

void unpoison(void* bytes, std::size_t size) {
#ifdef STAGE_BLOCK_POOL_ASAN
  __asan_unpoison_memory_region(bytes, size);
#else
  (void)bytes, (void)size;
#endif
}

}  // namespace

BlockPool::Owner::Owner() : pool_(new BlockPool()) {}

BlockPool::Owner::~Owner() {
  // The pool is not deleted directly: blocks may outlive the owner, and their headers still point
  // to the pool.
  pool_->close();
}

std::size_t BlockPool::class_of(std::size_t size) {
  // Rounds header plus payload up to whole granules, counting from class 0: a total of exactly
  // kGranule bytes gives class 0, one byte more gives class 1.
  return (size + sizeof(Header) + kGranule - 1) / kGranule - 1;
}

void* BlockPool::allocate(std::size_t size) {
  if (size == 0) size = 1;
  // Large blocks carry no header and are not counted, so release() must make the same size test to
  // recognise them.
  if (size > kLargestRecycled) return ::operator new(size);
  const std::size_t size_class = class_of(size);
  Header* header = free_[size_class];
  if (header != nullptr) {
    free_[size_class] = header->next;
    unpoison(header + 1, block_bytes(size_class) - sizeof(Header));
    --stats_.waiting;
    ++stats_.reused;
  } else {
    header = static_cast<Header*>(::operator new(block_bytes(size_class)));
    // Set once; the header stays valid while the block waits, so a reused block already names its
    // pool.
    header->pool = this;
    ++stats_.fresh;
  }
  header->next = nullptr;
  ++stats_.in_use;
  return header + 1;
}

// The size must be the one given to allocate(): it decides whether a header exists and which free
// list takes the block.
void BlockPool::release(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  if (size == 0) size = 1;
  if (size > kLargestRecycled) {
    ::operator delete(block);
    return;
  }
  Header* header = static_cast<Header*>(block) - 1;
  header->pool->take_back(header, class_of(size));
}

void BlockPool::take_back(Header* header, std::size_t size_class) noexcept {
  --stats_.in_use;
  if (!open_) {
    ::operator delete(header);
    // After close(), the last block to come back deletes the pool, so no member may be touched
    // afterwards.
    if (stats_.in_use == 0) delete this;
    return;
  }
  header->next = free_[size_class];
  free_[size_class] = header;
  ++stats_.waiting;
  poison(header + 1, block_bytes(size_class) - sizeof(Header));
}

void BlockPool::close() noexcept {
  for (std::size_t size_class = 0; size_class < kClasses; ++size_class) {
    Header*& head = free_[size_class];
    while (head != nullptr) {
      // Read the link before the block that holds it is freed.
      Header* next = head->next;
      unpoison(head + 1, block_bytes(size_class) - sizeof(Header));
      ::operator delete(head);
      head = next;
    }
  }
  stats_.waiting = 0;
  open_ = false;
  // With blocks still out, the pool lives on until take_back() receives the last one.
  if (stats_.in_use == 0) delete this;
}

BlockPool::Stats BlockPool::stats() const {
  return stats_;
}

}  // namespace stage
