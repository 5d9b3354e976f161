// The gameplay scenario tests' fixture: it owns the harness (screen and seed chosen per test),
// enters levels the way the level map does, gets past the announcement and the start popup the
// way a player does, and taps ingredients, coins, shop items and popup buttons at their places.
// Every step drives the real director in 1/60 s frames and taps world points, as a player would.
//
// The free helpers beside it find nodes on screen and read the order; the scene's internals are
// reached through PlayScreenProbe (play_probe.h).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/globals.h"
#include "app/progress_store.h"
#include "gameplay/play_screen.h"
#include "play_probe.h"
#include "stage/host_bridge.h"
#include "stage/stage.h"
#include "stage_null/harness.h"
#include "support.h"

namespace gameplay_test {

using stage::testing::Harness;

// --- Screens ---------------------------------------------------------------------------------
using game_test::reference_screen;
using game_test::screen;
using game_test::wide_screen;

// Seconds of frames the director has stepped so far.
inline double now() {
  return stage::director().time();
}

// --- Where nodes are on screen ----------------------------------------------------------------
// The world point at the middle of a node, wherever it hangs in the tree.
inline stage::Vec2 world_centre(const stage::Node& node) {
  const stage::Rect box = node.bounding_box();
  const stage::Vec2 middle{box.x + box.width / 2.0f, box.y + box.height / 2.0f};
  return node.parent() != nullptr ? node.parent()->to_world_space(middle) : middle;
}
// The world position of a node's anchor point.
inline stage::Vec2 world_position(const stage::Node& node) {
  return node.parent() != nullptr ? node.parent()->to_world_space(node.position())
                                  : node.position();
}
inline stage::Vec2 world_of(const stage::Node* node) {
  return world_position(*node);
}
// The z-order a node draws at among the layer's children: its own, or that of the ancestor that
// hangs directly under the layer.
inline int layer_z(const stage::Node& node) {
  const stage::Node* at = &node;
  while (at->parent() != nullptr && dynamic_cast<const Play_Screen_1*>(at->parent()) == nullptr) {
    at = at->parent();
  }
  return at->z_order();
}
// How much wider (taller) a node is drawn than its content, every ancestor's scale included.
inline float world_scale_x(const stage::Node& node) {
  float scale = 1.0f;
  for (const stage::Node* at = &node; at != nullptr; at = at->parent()) scale *= at->scale_x();
  return scale;
}
inline float world_scale_y(const stage::Node& node) {
  float scale = 1.0f;
  for (const stage::Node* at = &node; at != nullptr; at = at->parent()) scale *= at->scale_y();
  return scale;
}
// True when two points lie within a hundredth of a point of each other.
inline bool near(stage::Vec2 a, stage::Vec2 b) {
  return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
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

// --- Orders and the desk ----------------------------------------------------------------------
// The ingredient numbers of the current order, in increasing order.
inline std::vector<int> ordered_ingredients(const Play_Screen_1& play) {
  std::vector<int> numbers;
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    if (play.order_board().state().Order_Items[static_cast<std::size_t>(n)] == 1)
      numbers.push_back(n);
  }
  return numbers;
}
// The ingredients on offer at the desk, in increasing order.
inline std::vector<int> offered_ingredients() {
  std::vector<int> numbers;
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    if (game::unlock_item_flag(n) == 1) numbers.push_back(n);
  }
  return numbers;
}
// An ingredient on offer that the current order lacks (tapping it spoils the burger); 0 if the
// order holds every ingredient on offer.
inline int ingredient_not_in_order(const Play_Screen_1& play) {
  for (int n : offered_ingredients()) {
    if (play.order_board().state().Order_Items[static_cast<std::size_t>(n)] == 0) return n;
  }
  return 0;
}
// The world point of desk slot n on this screen.
inline stage::Vec2 desk_point(const Play_Screen_1& play, int n) {
  const stage::Vec2 slot = Play_Screen_1::desk_slot(n);
  return play.design(slot.x, slot.y);
}

// --- The fixture ------------------------------------------------------------------------------
class GameplayTest : public ::testing::Test {
 protected:
  GameplayTest() { game::reset_globals_to_launch_values(); }
  ~GameplayTest() override { stage::host::set_lookup_observer(nullptr); }

  // The harness is made on first use, so a test may choose the screen or the seed first.
  void use_options(const stage::testing::HarnessOptions& options) {
    ASSERT_EQ(harness_, nullptr) << "choose the screen before entering a level";
    options_ = options;
  }
  void use_screen(int pixel_width, int pixel_height) {
    ASSERT_EQ(harness_, nullptr) << "choose the screen before entering a level";
    options_.pixel_width = pixel_width;
    options_.pixel_height = pixel_height;
  }
  void use_seed(unsigned long long seed) {
    ASSERT_EQ(harness_, nullptr) << "choose the seed before entering a level";
    options_.seed = seed;
  }
  // Starts over with a new harness (a new director and store), for a test that walks through
  // several runs; the globals are left as the test set them.
  void restart(const stage::testing::HarnessOptions& options = {}) {
    harness_.reset();
    options_ = options;
  }
  Harness& harness() {
    if (!harness_) harness_ = std::make_unique<Harness>(options_);
    return *harness_;
  }
  stage::RecordingAudio& audio() { return harness().audio(); }
  stage::MemoryStore& store() { return harness().store(); }

  Play_Screen_1* play() const { return game_test::running_layer<Play_Screen_1>(); }

  // Enters `level` as a level button does: UNLOCK_LEVELS, then a new gameplay scene. Returns the
  // scene's layer; nothing has run in it yet.
  Play_Screen_1* enter_level(int level) {
    Harness& h = harness();
    UNLOCK_LEVELS = level;
    auto scene = Play_Screen_1::createScene();
    if (!scene) return nullptr;
    if (stage::director().running_scene() == nullptr) {
      stage::director().run_with_scene(std::move(scene));
    } else {
      stage::director().replace_scene(std::move(scene), 0.0f);
      h.frames(1);
    }
    return play();
  }
  // The same, and the first frame has passed.
  Play_Screen_1* enter(int level) {
    enter_level(level);
    harness().frames(1);
    return play();
  }

  void advance(double seconds) { harness().advance(seconds); }
  // Steps single frames until `done` holds, at most `limit` seconds; true when it came to hold.
  bool advance_until(const std::function<bool()>& done, double limit = 5.0) {
    const int frames = static_cast<int>(limit / Harness::kFrame) + 1;
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      harness().frames(1);
    }
    return done();
  }

  // From a freshly entered level: waits for the start popup (answering the unlock announcement
  // with its OK on the levels that have one) and returns once the popup has frozen the scene.
  bool open_start_popup(Play_Screen_1& play) {
    if (!advance_until([&] { return play.popup_open(); })) return false;
    if (play.popup_shown() == "unlock") {
      if (!advance_until([] { return stage::director().paused(); })) return false;
      tap_node(*play.popup_nodes().Unlock_OK_Item.get());
      if (!advance_until([&] { return play.popup_shown() == "start"; })) return false;
    }
    if (play.popup_shown() != "start") return false;
    return advance_until([] { return stage::director().paused(); });
  }
  // Enters `level` and waits until its start popup has frozen the scene; nullptr when it did not
  // get there.
  Play_Screen_1* at_start_popup(int level) {
    Play_Screen_1* scene = enter_level(level);
    return scene != nullptr && open_start_popup(*scene) ? scene : nullptr;
  }
  // Taps the start popup's play button.
  void press_play_on_start_popup(Play_Screen_1& play) {
    tap_node(*play.popup_nodes().Start_Play_Item.get());
  }
  // Enters `level`, buys the heart on its start popup when `heart` is set, presses play and
  // clears the audio record, so a test hears only what follows. Returns the scene, or nullptr
  // when the popup did not open or the heart was not bought.
  Play_Screen_1* press_play_at(int level, bool heart) {
    Play_Screen_1* scene = at_start_popup(level);
    if (scene == nullptr) return nullptr;
    if (heart) {
      tap_node(*scene->popup_nodes().Start_Heart_Item.get());
      EXPECT_EQ(scene->play_state().Heart_Active, 1) << "the heart was not bought";
      if (scene->play_state().Heart_Active != 1) return nullptr;
      harness().advance(0.25);
    }
    press_play_on_start_popup(*scene);
    harness().audio().clear();
    return scene;
  }
  // Enters `level` and plays through the popups until the first order is on the panel and the
  // desk answers taps (1.5 s after the play press, plus the 0.5 s until the desk opens). Returns
  // the scene, or nullptr when it did not get there.
  Play_Screen_1* start_playing(int level) {
    Play_Screen_1* scene = enter_level(level);
    if (scene == nullptr || !open_start_popup(*scene)) return nullptr;
    press_play_on_start_popup(*scene);
    if (!advance_until([&] { return scene->play_state().Touch_Enabled != 0; })) return nullptr;
    return scene;
  }
  // The same with assertions, from the scene's build to the first open desk.
  void start_level(int level) {
    enter(level);
    ASSERT_NE(play(), nullptr);
    start_current_level();
  }
  void start_current_level() {
    ASSERT_NE(play(), nullptr);
    ASSERT_TRUE(open_start_popup(*play())) << "the start popup did not open";
    press_play_on_start_popup(*play());
    ASSERT_TRUE(advance_until([&] { return play()->play_state().Touch_Enabled == 1; }, 3.0))
        << "the desk did not open";
  }

  // Taps: a world point, a node's anchor point, a node's middle, an ingredient's desk slot.
  void tap(stage::Vec2 world) { harness().tap(world); }
  void tap(const stage::Node* node) { tap(world_of(node)); }
  void tap_node(const stage::Node& node) { harness().tap(world_centre(node)); }
  void tap_ingredient(int n) { tap(play()->counter().Desk_Items[static_cast<std::size_t>(n)]); }
  void tap_desk(const Play_Screen_1& play, int n) { harness().tap(desk_point(play, n)); }

  // Replaces the order at the counter: the desk judges by the order board's items alone.
  void set_order(std::initializer_list<int> ingredients) {
    PlayScreenProbe::orders(*play()).take(ingredients);
  }
  std::vector<int> order() const { return ordered_ingredients(*play()); }
  void serve_order() {
    for (int n : order()) tap_ingredient(n);
  }

  // Effects played since the harness's audio was last cleared.
  std::vector<std::string> effects() { return audio().effects(); }
  bool played(std::string_view file) {
    const auto all = effects();
    return std::find(all.begin(), all.end(), file) != all.end();
  }
  int effect_count(const std::string& file) {
    const auto all = effects();
    return static_cast<int>(std::count(all.begin(), all.end(), file));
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
  stage::testing::HarnessOptions options_ = screen(1024, 768);
  std::unique_ptr<Harness> harness_;
  int ad_requests_ = 0;
};

}  // namespace gameplay_test
