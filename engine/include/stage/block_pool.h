// Recycled memory for objects that come and go all the time in a running scene (actions,
// particle emitters, the textures of a label whose text changes), so that a steady frame
// allocates nothing. Blocks are sorted into size classes of 16 bytes; a freed block goes onto
// its class's free list and the next block of that class takes it. Blocks beyond the largest
// class come from the global allocator as usual.
//
// A pool belongs to one owner (a director, a renderer) and is used on that owner's thread. Every
// recycled block remembers its pool in a small header, so it goes back to the pool it came from
// whichever director is current when it is freed. When the owner goes, the blocks waiting for
// reuse are freed; blocks still in use (an action someone still holds) keep the pool's
// bookkeeping alive and are freed to the heap when they come back, the last one taking the pool
// with it.
//
// Under AddressSanitizer a block waiting for reuse is poisoned (all but its header), so a use
// after free is still caught.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace stage {

class BlockPool {
 public:
  // What the pool has done so far, for tests and benchmarks.
  struct Stats {
    std::uint64_t fresh = 0;   // blocks taken from the global allocator
    std::uint64_t reused = 0;  // blocks handed out again from a free list
    std::size_t in_use = 0;    // recycled-size blocks handed out and not yet freed
    std::size_t waiting = 0;   // blocks on the free lists
  };

  // Owns a pool: makes it, and closes it when destroyed (see the top of this file).
  class Owner {
   public:
    Owner();
    ~Owner();
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    BlockPool& pool() const { return *pool_; }

   private:
    BlockPool* pool_;
  };

  // Blocks up to this size (the caller's bytes) are recycled.
  static constexpr std::size_t kLargestRecycled = 2048 - 16;

  // A block of at least `size` bytes, aligned for any ordinary type.
  void* allocate(std::size_t size);
  // Gives back a block `allocate(size)` returned, to the pool it came from (possibly another
  // one than this). `size` must be the size it was asked with.
  static void release(void* block, std::size_t size) noexcept;

  Stats stats() const;

  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

 private:
  BlockPool() = default;
  ~BlockPool() = default;
  // The header in front of every recycled block: the pool it belongs to, and while the block
  // waits for reuse the next one on its free list.
  struct alignas(16) Header {
    BlockPool* pool;
    Header* next;
  };
  static constexpr std::size_t kGranule = 16;
  static constexpr std::size_t kClasses = (kLargestRecycled + sizeof(Header)) / kGranule;
  static std::size_t class_of(std::size_t size);
  static std::size_t block_bytes(std::size_t size_class) { return (size_class + 1) * kGranule; }
  void take_back(Header* header, std::size_t size_class) noexcept;
  // Frees the waiting blocks; from now on returned blocks go to the heap.
  void close() noexcept;

  std::array<Header*, kClasses> free_{};
  Stats stats_;
  bool open_ = true;
};

}  // namespace stage
