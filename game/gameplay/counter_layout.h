// The counter's layout table: every node the gameplay scene builds for the counter is one row
// here, with its picture, its group, its design point and its rule, in the order the nodes are
// made (which is their draw order within a z level). The same rows place the nodes when the
// scene is built (layout.cpp) and again whenever the view changes size (relayout.cpp), so a
// node's group and rule are written once.
//
// The rules (game::ScreenScale):
//   - Group: the node keeps its design offset from its group's anchor (counter_groups.h) at the
//     pictures' scale; the anchor follows the screen's width. A row whose group is its own design
//     point follows the width alone.
//   - Backdrop: a picture wider than any common screen, centred, widened only on a view wider
//     still (the wall, the counter, the top bar).
//   - Parked: made off screen at design point (50000, 50000) and brought in by play (the alarm
//     circle, the order steps, the coins); on a resize it moves with its group.
//   - DeskSlot: one node per desk slot (game::desk_slot), its own anchor.
// Rows marked `moves` are moved by play after the build; a resize shifts them with their group's
// anchor instead of putting them back at their design point.
#pragma once

#include <span>

#include "gameplay/play_state.h"
#include "stage/types.h"

namespace game {

enum class PieceRule { Group, Backdrop, Parked, DeskSlot };

struct CounterPiece {
  // Exactly one of these names the node (or, for DeskSlot and Parked families, the nodes).
  stage::Sprite* CounterNodes::*sprite = nullptr;
  stage::Label* CounterNodes::*label = nullptr;
  PerIngredient<stage::Sprite*> CounterNodes::*family = nullptr;
  // The picture; a label's first text; a family's picture with %d for the ingredient number.
  const char* image = "";
  PieceRule rule = PieceRule::Group;
  stage::Vec2 group{};
  stage::Vec2 at{};
  int z = 1;
  stage::Vec2 pin{0.5f, 0.5f};
  // Made at scale 0: shown by play when needed.
  bool hidden = false;
  bool moves = false;
  // Bobs 5 points (unscaled) up and down about its place, for the life of the scene.
  bool bobs = false;
};

// Every row, in build order.
std::span<const CounterPiece> counter_pieces();

// Design point of desk slot n (1..18): nine columns 100 points apart, odd n in the top row at
// y = 126, even n in the bottom row at y = 43.
stage::Vec2 desk_slot(int n);

// Where parked nodes wait, in design points along both axes.
inline constexpr float kParkedAt = 50000.0f;

}  // namespace game
