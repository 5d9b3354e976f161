// Helpers shared by the gameplay scenario tests: entering a level the way the level map does,
// getting through the popups to play, finding nodes on screen and the ingredients of an order.
//
// Every helper drives the real director through a stage::testing::Harness in 1/60 s frames and
// taps world points, as a player would. Call game::reset_globals_to_launch_values() at the start
// of each test: the ingredient flags and the balance are process-wide.
#pragma once

#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "app/globals.h"
#include "app/progress_store.h"
#include "gameplay/play_screen.h"
#include "play_probe.h"
#include "stage/stage.h"
#include "stage_null/harness.h"
#include "support.h"

namespace play_test {

using stage::testing::Harness;

// Pixel sizes of the screens the tests use: the design's 4:3, and a 16:9 phone.
inline stage::testing::HarnessOptions screen(int pixel_width, int pixel_height,
                                             unsigned long long seed = 1) {
  stage::testing::HarnessOptions options;
  options.pixel_width = pixel_width;
  options.pixel_height = pixel_height;
  options.seed = seed;
  return options;
}
inline stage::testing::HarnessOptions reference_screen() {
  return screen(1024, 768);
}
inline stage::testing::HarnessOptions wide_screen() {
  return screen(1280, 720);
}

// Steps whole frames until `done` holds, at most `limit` seconds; true when it came to hold.
inline bool advance_until(Harness& harness, double limit, const std::function<bool()>& done) {
  const int frames = static_cast<int>(limit / Harness::kFrame) + 1;
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    harness.frames(1);
  }
  return done();
}

// Seconds of frames the director has stepped so far.
inline double now() {
  return stage::director().time();
}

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

// The z-order a node draws at among the layer's children: its own, or that of the ancestor that
// hangs directly under the layer.
inline int layer_z(const stage::Node& node) {
  const stage::Node* at = &node;
  while (at->parent() != nullptr && dynamic_cast<const Play_Screen_1*>(at->parent()) == nullptr) {
    at = at->parent();
  }
  return at->z_order();
}
// How much wider a node is drawn than its content, taking every ancestor's scale into account.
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

inline void tap_node(Harness& harness, const stage::Node& node) {
  harness.tap(world_centre(node));
}

// Enters `level` as a level button does: UNLOCK_LEVELS, then a new gameplay scene. Returns the
// scene's layer; nothing has run in it yet.
inline Play_Screen_1* enter_level(Harness& harness, int level) {
  UNLOCK_LEVELS = level;
  auto scene = Play_Screen_1::createScene();
  if (!scene) return nullptr;
  if (stage::director().running_scene() == nullptr) {
    stage::director().run_with_scene(std::move(scene));
  } else {
    stage::director().replace_scene(std::move(scene), 0.0f);
    harness.frames(1);
  }
  return game_test::running_layer<Play_Screen_1>();
}

// From a freshly entered level: waits for the start popup (answering the unlock announcement
// with its OK on the levels that have one) and returns once the popup has frozen the scene.
inline bool open_start_popup(Harness& harness, Play_Screen_1& play) {
  if (!advance_until(harness, 5.0, [&] { return !play.popup_shown().empty(); })) return false;
  if (play.popup_shown() == "unlock") {
    if (!advance_until(harness, 5.0, [] { return stage::director().paused(); })) return false;
    tap_node(harness, *play.popup_nodes().Unlock_OK_Item.get());
    if (!advance_until(harness, 5.0, [&] { return play.popup_shown() == "start"; })) return false;
  }
  if (play.popup_shown() != "start") return false;
  return advance_until(harness, 5.0, [] { return stage::director().paused(); });
}

// Taps the start popup's play button.
inline void press_play_on_start_popup(Harness& harness, Play_Screen_1& play) {
  tap_node(harness, *play.popup_nodes().Start_Play_Item.get());
}

// Enters `level` and plays through the popups until the first order is on the panel and the desk
// answers taps (1.5 s after the play press, plus the 0.5 s until the desk opens).
inline Play_Screen_1* start_level(Harness& harness, int level) {
  Play_Screen_1* play = enter_level(harness, level);
  if (play == nullptr || !open_start_popup(harness, *play)) return nullptr;
  press_play_on_start_popup(harness, *play);
  if (!advance_until(harness, 5.0, [&] { return play->play_state().Touch_Enabled != 0; }))
    return nullptr;
  return play;
}

// The ingredient numbers of the current order, in increasing order.
inline std::vector<int> ordered_ingredients(const Play_Screen_1& play) {
  std::vector<int> numbers;
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    if (play.play_state().Order_Items[static_cast<std::size_t>(n)] == 1) numbers.push_back(n);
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
    if (play.play_state().Order_Items[static_cast<std::size_t>(n)] == 0) return n;
  }
  return 0;
}

// The world point of desk slot n on this screen.
inline stage::Vec2 desk_point(const Play_Screen_1& play, int n) {
  const stage::Vec2 slot = Play_Screen_1::desk_slot(n);
  return play.design(slot.x, slot.y);
}
inline void tap_desk(Harness& harness, const Play_Screen_1& play, int n) {
  harness.tap(desk_point(play, n));
}

// Effects played since the harness's audio was last cleared.
inline std::vector<std::string> effects(Harness& harness) {
  return harness.audio().effects();
}
inline bool played(Harness& harness, std::string_view file) {
  for (const std::string& effect : harness.audio().effects()) {
    if (effect == file) return true;
  }
  return false;
}

}  // namespace play_test
