// Once the gameplay scene is built, running it allocates nothing: every frame of a whole level,
// from the first open desk until the clock has run out, is counted, with customers coming,
// growing impatient and leaving, blinking, bobbing, and the clock and bars counting down.
//
// This file replaces the global allocation functions for the whole test binary; they count
// calls only while `g_counting` is set and otherwise behave like the standard ones.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "gameplay_fixture.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* counted_allocation(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return counted_allocation(size);
}
void* operator new[](std::size_t size) {
  return counted_allocation(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return counted_allocation(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return counted_allocation(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace {

using gameplay_test::GameplayTest;

class GameplayAllocation : public GameplayTest {
 protected:
  // Runs frames until the clock has run out, noting each frame that allocated.
  void play_out() {
    int frame = 0;
    for (; play()->play_state().Seconds_Left > 0 && frame < 70 * 60; ++frame) {
      g_allocations = 0;
      g_counting = true;
      harness().frames(1);
      g_counting = false;
      if (g_allocations.load() > 0) {
        allocating +=
            "frame " + std::to_string(frame) + ": " + std::to_string(g_allocations.load()) + "; ";
      }
    }
    frames = frame;
  }
  std::string allocating;  // "frame N: count; " for each frame that allocated
  int frames = 0;
};

// The director's list of nodes to free at the end of a frame keeps its capacity once it has
// grown; a real session has grown it on the way to the level (scene changes, popups), a test
// that enters the level directly has not. Removing a few nodes first gives it that capacity.
void warm_the_directors_free_list() {
  auto scratch = std::make_unique<stage::Node>();
  for (int i = 0; i < 8; ++i) scratch->make_child<stage::Node>(0);
  scratch->remove_all_children();
}

TEST_F(GameplayAllocation, AnIdleLevelAllocatesInNoFrame) {
  start_level(1);
  warm_the_directors_free_list();
  harness().frames(1);
  play_out();
  EXPECT_GT(frames, 58 * 60) << "the whole minute was played";
  EXPECT_EQ(allocating, "");
}

}  // namespace
