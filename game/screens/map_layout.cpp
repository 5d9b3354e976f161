// The level map laid out again in place when the view changes size, pixel ratio or insets: the
// backdrop, the home button and the balance by the screen's rule, the landscape (its pieces,
// the fountain, the trees, the level buttons and the marker) at the zoom the new view needs.
// The part of the map the player looked at stays in view: the scroll keeps its offset, scaled
// by a change of zoom. Running loops (the pieces' frames, the trees' sway, the fountain) go on;
// the marker's pulse starts again about its new size.
#include <algorithm>
#include <cstddef>
#include <string>

#include "app/globals.h"
#include "screens/level_screen.h"

namespace {

constexpr int kMapScreens = 5;
constexpr stage::Vec2 kFountainAt{2154.0f, 417.0f};

}  // namespace

void Level_Screen::on_view_size_changed(stage::Size, stage::Size) {
  const float zoom_before = Zoom;
  const float offset = Map_Scroll->offset();
  Fit = game::ScreenScale(stage::director().visible_size());
  Zoom = zoom_for_a_finger();
  Road_Lift = road_lift();
  place_fixed_parts();
  place_landscape();
  Map_Scroll->set_offset(std::clamp(offset * Zoom / zoom_before, Map_Scroll->min_offset(), 0.0f));
}

void Level_Screen::place_landscape() {
  const stage::Size visible = Fit.visible_size();
  Map_Scroll->set_content_size(visible);
  const float map_width = on_map({kMapScreens * game::ScreenScale::kDesignWidth, 0}).x;
  Map_Scroll->set_inner_size({std::max(map_width, visible.width), visible.height});
  for (std::size_t piece = 0; piece < Map_Pieces.size(); ++piece) {
    Fit.size_uniform(*Map_Pieces[piece], Zoom);
    Map_Pieces[piece]->set_position(on_map({1024.0f * static_cast<float>(piece), 0}));
  }
  Map_Fountain->set_position(on_map(kFountainAt));
  Fit.size_uniform(*Map_Fountain, Zoom);
  for (std::size_t i = 0; i < Map_Trees.size(); ++i) {
    Map_Trees[i]->set_position(on_map(tree_place(i)));
    Fit.size_uniform(*Map_Trees[i], Zoom);
  }
  for (int level = 1; level <= game::kLevelCount; ++level) {
    stage::ImageButton* button = Level_Buttons[static_cast<std::size_t>(level)];
    button->set_position(on_map(level_button_place(level)));
    button->set_scale(Zoom);
  }
  if (Marker_Level > 0) {
    const float full = Fit.uniform(Zoom);
    Level_Marker->stop_all_actions();
    Fit.size_uniform(*Level_Marker, Zoom);
    Level_Marker->set_position(Level_Buttons[static_cast<std::size_t>(Marker_Level)]->position());
    Level_Marker->run_action(stage::repeat_forever(stage::sequence(
        stage::scale_to(0.5f, 1.1f * full, 1.1f * full), stage::scale_to(0.5f, full, full))));
  }
}

float Level_Screen::road_lift() const {
  if (Zoom <= 1.0f) return 0.0f;
  float lowest = game::ScreenScale::kDesignHeight;
  for (int level = 1; level <= game::kLevelCount; ++level) {
    lowest = std::min(lowest, level_button_place(level).y);
  }
  const float middle = kRoadMiddle * Fit.uniform();
  const auto unlifted = [&](float y) { return middle + (y * Fit.uniform() - middle) * Zoom; };
  const float half_button = kLevelButtonSize / 2.0f * Fit.uniform() * Zoom;
  const float wanted =
      stage::director().safe_area_points().bottom - (unlifted(lowest) - half_button);
  return std::clamp(wanted, 0.0f, -unlifted(0.0f));
}
