// Recycled memory for actions. Blocks are sorted into size classes of 16 bytes; a freed block
// goes onto its class's free list and the next action of that class takes it, so once a scene's
// animations have run once, starting them again allocates nothing. Blocks beyond the largest
// class come from the global allocator as usual. The engine makes and frees actions on its one
// thread only.
//
// Under AddressSanitizer blocks are not recycled, so that it still sees every use after free.
#include <cstddef>
#include <new>

#include "stage/action.h"

namespace stage {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
#else
constexpr bool kRecycle = true;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 16;  // blocks up to 256 bytes are recycled

struct FreeBlock {
  FreeBlock* next;
};

FreeBlock*& free_list(std::size_t size_class) {
  // Never destroyed: actions may still be freed while the program's statics are torn down.
  static FreeBlock** lists = new FreeBlock* [kClasses] {};
  return lists[size_class];
}

std::size_t class_of(std::size_t size) {
  return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* Action::operator new(std::size_t size) {
  const std::size_t size_class = class_of(size == 0 ? 1 : size);
  if (!kRecycle || size_class >= kClasses) return ::operator new(size);
  FreeBlock*& head = free_list(size_class);
  if (head != nullptr) {
    FreeBlock* block = head;
    head = block->next;
    return block;
  }
  return ::operator new((size_class + 1) * kGranule);
}

void Action::operator delete(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  const std::size_t size_class = class_of(size == 0 ? 1 : size);
  if (!kRecycle || size_class >= kClasses) {
    ::operator delete(block);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  FreeBlock*& head = free_list(size_class);
  freed->next = head;
  head = freed;
}

}  // namespace stage
