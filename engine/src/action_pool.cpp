// Recycled memory for actions. Blocks are sorted into size classes of 16 bytes; a freed block
// goes onto its class's free list and the next action of that class takes it, so once a scene's
// animations have run once, starting them again allocates nothing. Blocks beyond the largest
// class come from the global allocator as usual. The engine makes and frees actions on its one
// thread only.
//
// Under AddressSanitizer a block waiting for reuse is poisoned past its link, so a use after free
// is still caught.
#include <cstddef>
#include <new>

#include "stage/action.h"
#include "stage/recycling_allocator.h"

namespace stage {
namespace {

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
  if (size_class >= kClasses) return ::operator new(size);
  FreeBlock*& head = free_list(size_class);
  if (head != nullptr) {
    FreeBlock* block = head;
    head = block->next;
    detail::unpoison_recycled(block, (size_class + 1) * kGranule);
    return block;
  }
  return ::operator new((size_class + 1) * kGranule);
}

void Action::operator delete(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  const std::size_t size_class = class_of(size == 0 ? 1 : size);
  if (size_class >= kClasses) {
    ::operator delete(block);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  FreeBlock*& head = free_list(size_class);
  freed->next = head;
  head = freed;
  detail::poison_recycled(freed, (size_class + 1) * kGranule, sizeof(FreeBlock));
}

}  // namespace stage
