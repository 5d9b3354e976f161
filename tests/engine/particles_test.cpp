// Particle emitters in a running scene: finite bursts clean up after themselves, continuous ones
// keep going, hidden ones emit nothing, broken files give a harmless empty emitter, and none of
// it touches the game's random sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core_fixtures.h"
#include "stage/director.h"
#include "stage/layer.h"
#include "stage/log.h"
#include "stage/particle_emitter.h"
#include "stage_null/harness.h"

namespace {

using stage::director;
using stage::ParticleEmitter;

stage::testing::HarnessOptions test_assets() {
  stage::testing::HarnessOptions options;
  options.asset_root = BC_TEST_DATA_DIR;
  return options;
}

// A harness with an empty running scene to put emitters in.
class Emitters : public ::testing::Test {
 protected:
  Emitters() : harness_(test_assets()) {
    auto scene = std::make_unique<stage::Scene>();
    scene_ = scene.get();
    director().run_with_scene(std::move(scene));
    harness_.frames(1);
  }
  stage::testing::Harness harness_;
  stage::Scene* scene_ = nullptr;
};

TEST_F(Emitters, FiniteBurstRemovesItselfAfterDurationAndLife) {
  // burst.plist: 20 particles, 0.5 s life, 0.2 s duration -> 40 per second, 8 in all.
  auto* burst = scene_->make_child<ParticleEmitter>(10, "burst.plist");
  ASSERT_TRUE(burst->loaded());
  harness_.advance(0.25);
  EXPECT_NEAR(static_cast<double>(burst->live_particles()), 8.0, 1.0);
  EXPECT_FALSE(burst->finished());
  harness_.advance(0.35);  // 0.6 s: the last particles, born at 0.2 s, are still alive
  ASSERT_EQ(scene_->child_count(), 1u);
  EXPECT_GT(burst->live_particles(), 0u);
  harness_.advance(0.2);  // 0.8 s: all dead, the emitter has left the scene
  EXPECT_EQ(scene_->child_count(), 0u);
  harness_.advance(0.1);  // and the frames after its removal run cleanly
}

TEST_F(Emitters, ContinuousEmitterKeepsItsPoolFull) {
  // fountain.plist: 30 particles, 1 s life, forever -> about 30 alive at any time.
  auto* fountain = scene_->make_child<ParticleEmitter>(0, "fountain.plist");
  harness_.advance(0.5);
  EXPECT_NEAR(static_cast<double>(fountain->live_particles()), 15.0, 2.0);
  harness_.advance(5.0);
  ASSERT_EQ(scene_->child_count(), 1u);
  EXPECT_FALSE(fountain->finished());
  EXPECT_GE(fountain->live_particles(), 27u);
  EXPECT_LE(fountain->live_particles(), 30u);
}

TEST_F(Emitters, HiddenEmitterEmitsNothingAndSavesNothingUp) {
  auto* fountain = scene_->make_child<ParticleEmitter>(0, "fountain.plist");
  fountain->set_visible(false);
  harness_.advance(2.0);
  EXPECT_EQ(fountain->live_particles(), 0u);
  fountain->set_visible(true);
  harness_.frames(1);
  EXPECT_LE(fountain->live_particles(), 1u) << "no burst of the time spent hidden";
  harness_.advance(0.5);
  EXPECT_NEAR(static_cast<double>(fountain->live_particles()), 15.0, 2.0);
}

TEST_F(Emitters, DrawsOneQuadPerLiveParticleInOneBatch) {
  auto* fountain = scene_->make_child<ParticleEmitter>(0, "fountain.plist");
  harness_.advance(1.0);
  const auto& queue = director().render_queue();
  ASSERT_GT(fountain->live_particles(), 0u);
  EXPECT_EQ(queue.quads_this_frame(), fountain->live_particles());
  EXPECT_EQ(queue.batches_this_frame(), 1u);
}

TEST_F(Emitters, BrokenOrMissingFileGivesAQuietEmptyEmitter) {
  std::vector<std::string> warnings;
  stage::set_log_sink([&](stage::LogLevel level, std::string_view, std::string_view text) {
    if (level == stage::LogLevel::Warning) warnings.emplace_back(text);
  });
  auto* broken = scene_->make_child<ParticleEmitter>(0, "broken.plist");
  auto* again = scene_->make_child<ParticleEmitter>(0, "broken.plist");
  auto* missing = scene_->make_child<ParticleEmitter>(0, "no_such_effect.plist");
  harness_.advance(3.0);
  stage::set_log_sink({});

  for (const ParticleEmitter* e : {broken, again, missing}) {
    EXPECT_FALSE(e->loaded());
    EXPECT_EQ(e->live_particles(), 0u);
    EXPECT_FALSE(e->finished());
  }
  // The game keeps pointers to its emitters: an empty one must stay where it was put.
  EXPECT_EQ(scene_->child_count(), 3u);
  EXPECT_EQ(director().render_queue().quads_this_frame(), 0u);
  ASSERT_EQ(warnings.size(), 2u) << "one line per file, however many emitters use it";
  EXPECT_NE(warnings[0].find("broken.plist"), std::string::npos);
  EXPECT_NE(warnings[1].find("no_such_effect.plist"), std::string::npos);
}

// Every emitter of one file shares one parsed list: the file is read once, not once per burst.
TEST(EmitterLists, AreReadOnceAndSharedUntilTheDirectorResets) {
  core_test::TempAssetDir dir;
  auto effect = [](int max_particles) {
    return "<plist><dict><key>maxParticles</key><integer>" + std::to_string(max_particles) +
           "</integer><key>duration</key><real>0.2</real></dict></plist>";
  };
  dir.file("pop.plist", effect(20));
  stage::testing::HarnessOptions options;
  options.asset_root = dir.root();
  {
    stage::testing::Harness harness(options);
    stage::Scene scene;
    auto* first = scene.make_child<ParticleEmitter>(0, "pop.plist");
    dir.file("pop.plist", effect(5));  // not read again while the list is known
    auto* second = scene.make_child<ParticleEmitter>(0, "pop.plist");
    EXPECT_EQ(&first->config(), &second->config());
    EXPECT_EQ(second->config().max_particles, 20);
    EXPECT_EQ(director().particle_lists().size(), 1u);
  }
  stage::testing::Harness fresh(options);
  stage::Scene scene;
  EXPECT_EQ(scene.make_child<ParticleEmitter>(0, "pop.plist")->config().max_particles, 5)
      << "a reset forgets the parsed lists";
}

// The game's orders are replayed from the seed; particles must draw from elsewhere.
TEST(EmitterRandom, ParticlesLeaveTheGameSequenceAlone) {
  auto game_values = [](bool with_particles) {
    stage::testing::Harness harness(test_assets());
    auto scene = std::make_unique<stage::Scene>();
    if (with_particles) {
      scene->make_child<ParticleEmitter>(0, "fountain.plist");
      scene->make_child<ParticleEmitter>(0, "burst.plist");
    }
    director().run_with_scene(std::move(scene));
    std::vector<std::uint32_t> values;
    for (int i = 0; i < 5; ++i) {
      harness.advance(0.2);
      values.push_back(director().random().next_u32());
    }
    return values;
  };
  EXPECT_EQ(game_values(true), game_values(false));
}

}  // namespace
