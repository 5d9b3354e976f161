// A particle burst that has been seen once in a scene comes back without allocating: the
// emitter, its particle pool and its update entry reuse what the last burst left.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "allocation_counter.h"
#include "stage/director.h"
#include "stage/layer.h"
#include "stage/particle_emitter.h"
#include "stage_null/harness.h"

namespace {

using stage::director;

// A list whose file name fits inside a string, and one whose name is too long for that (as most
// of the game's are): the emitter's name reuses a gone emitter's storage.
class Bursts : public ::testing::TestWithParam<const char*> {};

TEST_P(Bursts, ABurstAfterTheFirstAllocatesNothing) {
  const std::string plist = GetParam();
  ASSERT_EQ(plist.size() > std::string().capacity(), plist == "burst_of_stars.plist");
  stage::testing::HarnessOptions options;
  options.asset_root = BC_TEST_DATA_DIR;
  stage::testing::Harness h(options);
  auto scene = std::make_unique<stage::Scene>();
  auto* layer = scene->make_child<stage::Layer>(0);
  director().run_with_scene(std::move(scene));
  h.frames(1);

  // burst.plist lasts 0.2 s and its particles 0.5 s: gone within 0.8 s. Two at once, as a
  // served order and a coin can overlap; the second round is counted.
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      bc_test::reset_allocation_count();
      bc_test::count_allocations(true);
    }
    auto* first = layer->make_child<stage::ParticleEmitter>(10, plist);
    h.advance(0.1);
    layer->make_child<stage::ParticleEmitter>(10, plist)->set_name(plist);
    EXPECT_TRUE(first->loaded());
    EXPECT_EQ(first->name(), plist);
    EXPECT_GT(first->live_particles(), 0u) << "the burst really emits";
    h.advance(1.0);
    if (round == 1) bc_test::count_allocations(false);
    EXPECT_EQ(layer->child_count(), 0u) << "both bursts are over and gone";
  }
  EXPECT_EQ(bc_test::allocations_counted(), 0);
}

INSTANTIATE_TEST_SUITE_P(ListNames, Bursts,
                         ::testing::Values("burst.plist", "burst_of_stars.plist"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                           return std::string(p.param).substr(0, std::string(p.param).find('.'));
                         });

}  // namespace
