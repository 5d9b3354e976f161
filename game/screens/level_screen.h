// The level map: five screens of landscape dragged sideways, 70 level buttons along a path, a
// pulsing marker on the newest open level, the coin balance and a home button.
//
// The screen keeps its nodes and state to itself; the game and the tests read them through the
// const views below.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/screen_report.h"
#include "gameplay/screen_scale.h"
#include "stage/stage.h"

namespace game {

// The map's nodes, owned by the scene graph and made once when the map is built.
struct MapNodes {
  stage::Sprite* Map_Backdrop = nullptr;
  std::array<stage::Sprite*, 5> Map_Pieces{};  // Map_Piece_1 .. Map_Piece_5
  stage::Sprite* Map_Fountain = nullptr;
  std::array<stage::Sprite*, 7> Map_Trees{};  // Map_Tree_1 .. Map_Tree_7
  stage::Sprite* Level_Marker = nullptr;
  stage::Sprite* Coin_Frame = nullptr;
  stage::Label* Coin_Label = nullptr;
  stage::ScrollView* Map_Scroll = nullptr;
  std::array<stage::ImageButton*, 71> Level_Buttons{};  // 1..70
  stage::ImageButton* Home_Button = nullptr;
};

}  // namespace game

class Level_Screen : public stage::Layer, private game::MapNodes {
 public:
  static std::unique_ptr<stage::Scene> createScene();
  Level_Screen();
  bool init() override;
  void report_state(stage::StateWriter& out) const override;
  bool on_key_down(stage::Key key) override;
  // The view changed size, pixel ratio or insets: the map is laid out again in place, keeping
  // the part of the landscape in view (map_layout.cpp).
  void on_view_size_changed(stage::Size old_size, stage::Size new_size) override;

  // --- Read-only views ------------------------------------------------------------------------
  // Touch areas and texts, in world points.
  game::ScreenReport layout_report() const;
  const game::MapNodes& nodes() const { return *this; }
  // The layout rule for this visible size (game::ScreenScale).
  const game::ScreenScale& screen() const { return Fit; }
  // The level the marker pulses over; 0 when no marker is seen (every level open, or none).
  int marker_level() const { return Marker_Level; }
  // The level waiting on the map for pictures still on their way (the browser); 0 when none.
  int waiting_level() const { return Waiting_Level; }

 private:
  // Design point -> layer point.
  stage::Vec2 design(float x, float y) const { return Fit.point(x, y); }
  // A design point of the landscape -> container point inside the scroll view.
  // On a phone the landscape is zoomed in by Zoom about the road's middle height, so that its
  // level buttons are 48 CSS px touch areas, and lifted by Road_Lift clear of a bottom inset.
  stage::Vec2 on_map(stage::Vec2 at) const {
    const stage::Vec2 p = Fit.landscape_point(at.x, at.y);
    const float middle = kRoadMiddle * Fit.uniform();
    return {p.x * Zoom, middle + (p.y - middle) * Zoom + Road_Lift};
  }
  // How far the zoomed landscape rises so that its lowest level button keeps clear of the
  // bottom inset, as far as the landscape's bottom edge still covers the screen's.
  float road_lift() const;
  static constexpr float kRoadMiddle = 356.0f;
  // A level button's picture, in design points.
  static constexpr float kLevelButtonSize = 72.0f;
  // The home button and the coin display hang on the layer, not on the map, so they stay put
  // while the map scrolls.
  void build_fixed_parts();
  // The zoom that makes a level button a finger's size on this view (1 on tablets, desktops).
  float zoom_for_a_finger() const;
  // The backdrop, the home button and the balance placed and sized for `Fit` and `Zoom`.
  void place_fixed_parts();
  // Every piece of the landscape placed and sized for `Fit` and `Zoom` (map_layout.cpp).
  void place_landscape();
  // Design points on the landscape of a level's button and of a swaying tree.
  static stage::Vec2 level_button_place(int level);
  static stage::Vec2 tree_place(std::size_t tree);
  // The scroll view and the landscape in it: five pieces, the fountain and the trees.
  void build_landscape();
  void build_level_buttons();
  // Over the newest open level below 70; far off the map once every level is open.
  void place_marker();
  void scroll_to_newest_level();

  // The home button: back to the title screen.
  void go_home();
  // Plays "win.mp3" (when MUSIC is 1) and replaces the scene with a new gameplay scene.
  void GO_LEVEL();
  // The click of level button `level` (1..70).
  void level_pressed(int level);
  // In the browser, a level other than the first may need pictures still on their way: a short
  // loading sign shows until they are in, then the level opens.
  void open_when_loaded(float);

  game::ScreenScale Fit;
  float Zoom = 1.0f;
  float Road_Lift = 0.0f;
  std::int32_t Marker_Level = 0;
  int Waiting_Level = 0;
  stage::Label* Waiting_Label = nullptr;
};
