// A test fixture for gameplay scenarios on top of the shared play helpers: it owns the harness
// (screen and seed chosen per test), gets past the announcement and the start popup the way a
// player does, and taps ingredients, coins, shop items and popup buttons at their places.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/progress_store.h"
#include "gameplay/play_screen.h"
#include "play_fixture.h"
#include "play_probe.h"
#include "stage/host_bridge.h"
#include "stage_null/harness.h"
#include "support.h"

namespace play_second {

// Where a node's anchor point lies in world points.
inline stage::Vec2 world_of(const stage::Node* node) {
  return play_test::world_position(*node);
}

// The common part of two boxes (edges count, so boxes that only touch share a line); nullopt
// when they are apart.
inline std::optional<stage::Rect> intersection(stage::Rect a, stage::Rect b) {
  const float x0 = std::max(a.min_x(), b.min_x());
  const float y0 = std::max(a.min_y(), b.min_y());
  const float x1 = std::min(a.max_x(), b.max_x());
  const float y1 = std::min(a.max_y(), b.max_y());
  if (x1 < x0 || y1 < y0) return std::nullopt;
  return stage::Rect{x0, y0, x1 - x0, y1 - y0};
}

class PlayTest : public ::testing::Test {
 protected:
  PlayTest() { game::reset_globals_to_launch_values(); }
  ~PlayTest() override { stage::host::set_lookup_observer(nullptr); }

  // The harness is made on first use, so a test may choose the screen first.
  void use_screen(int pixel_width, int pixel_height) {
    ASSERT_EQ(harness_, nullptr) << "choose the screen before entering a level";
    stage::testing::HarnessOptions options;
    options.pixel_width = pixel_width;
    options.pixel_height = pixel_height;
    options.seed = seed_;
    harness_ = std::make_unique<stage::testing::Harness>(options);
  }
  void use_seed(unsigned long long seed) {
    ASSERT_EQ(harness_, nullptr) << "choose the seed before entering a level";
    seed_ = seed;
  }
  stage::testing::Harness& harness() {
    if (!harness_) {
      stage::testing::HarnessOptions options;
      options.seed = seed_;
      harness_ = std::make_unique<stage::testing::Harness>(options);
    }
    return *harness_;
  }
  stage::RecordingAudio& audio() { return harness().audio(); }
  stage::MemoryStore& store() { return harness().store(); }

  Play_Screen_1* play() const { return game_test::running_layer<Play_Screen_1>(); }

  // Runs the gameplay scene of `level` as a level button does and lets the first frame pass.
  Play_Screen_1* enter(int level) {
    play_test::enter_level(harness(), level);
    harness().frames(1);
    return play();
  }

  void advance(double seconds) { harness().advance(seconds); }
  // Steps single frames until `done` holds or `limit` seconds have passed; true when it held.
  bool advance_until(const std::function<bool()>& done, double limit = 5.0) {
    for (double t = 0.0; t < limit; t += stage::testing::Harness::kFrame) {
      if (done()) return true;
      harness().frames(1);
    }
    return done();
  }

  void tap(stage::Vec2 world) { harness().tap(world); }
  void tap(const stage::Node* node) { tap(world_of(node)); }
  void tap_ingredient(int n) { tap(play()->counter().Desk_Items[static_cast<std::size_t>(n)]); }

  // From the scene's build to the first open desk: OK on the announcement once the scene behind
  // it is frozen, then play on the start popup, then the 1.5 s until the first order opens.
  void start_level(int level) {
    enter(level);
    ASSERT_NE(play(), nullptr);
    start_current_level();
  }
  void start_current_level() {
    ASSERT_NE(play(), nullptr);
    ASSERT_TRUE(play_test::open_start_popup(harness(), *play())) << "the start popup did not open";
    play_test::press_play_on_start_popup(harness(), *play());
    ASSERT_TRUE(advance_until([&] { return play()->play_state().Touch_Enabled == 1; }, 3.0))
        << "the desk did not open";
  }

  // Replaces the order at the counter: the desk judges by these two fields alone.
  void set_order(std::initializer_list<int> ingredients) {
    PlayScreenProbe::state(*play()).Order_Items.fill(0);
    for (int n : ingredients)
      PlayScreenProbe::state(*play()).Order_Items[static_cast<std::size_t>(n)] = 1;
    PlayScreenProbe::state(*play()).Order_Length = static_cast<int>(ingredients.size());
  }
  std::vector<int> order() const { return play_test::ordered_ingredients(*play()); }
  void serve_order() {
    for (int n : order()) tap_ingredient(n);
  }

  int effect_count(const std::string& file) {
    const auto effects = audio().effects();
    return static_cast<int>(std::count(effects.begin(), effects.end(), file));
  }

  // Counts every look-up of the host's advertisement method from now on.
  int* count_ad_requests() {
    ad_requests_ = 0;
    stage::host::set_lookup_observer([this](std::string_view method, std::string_view, bool) {
      if (method == "showInterstitial") ++ad_requests_;
    });
    return &ad_requests_;
  }

 private:
  unsigned long long seed_ = 1;
  std::unique_ptr<stage::testing::Harness> harness_;
  int ad_requests_ = 0;
};

}  // namespace play_second
