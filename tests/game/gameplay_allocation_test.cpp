// Once the gameplay scene is built, running it allocates nothing: every frame of a whole level,
// from the first open desk until the clock has run out, is counted, with customers coming,
// growing impatient and leaving, blinking, bobbing, and the clock and bars counting down.
//
// The test binary links the allocation counter, which replaces the global allocation functions.
#include <gtest/gtest.h>

#include <string>

#include "allocation_counter.h"
#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;

class GameplayAllocation : public GameplayTest {
 protected:
  // Runs frames until the clock has run out, noting each frame that allocated.
  void play_out() {
    int frame = 0;
    for (; play()->level_clock().state().Seconds_Left > 0 && frame < 70 * 60; ++frame) {
      bc_test::reset_allocation_count();
      bc_test::count_allocations(true);
      harness().frames(1);
      bc_test::count_allocations(false);
      if (const long n = bc_test::allocations_counted(); n > 0) {
        allocating += "frame " + std::to_string(frame) + ": " + std::to_string(n) + "; ";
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
