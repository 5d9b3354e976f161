// What the `state` record tells about a screen's layout, in world points: the touch areas (one
// per thing that takes a tap now), the texts drawn and named boxes (the top bar's panels, the
// ingredients on the plate ...), so that scripts and tests can check the rules a screen keeps
// (target sizes, overlaps, text sizes) and tap what a player would.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stage/node.h"
#include "stage/state_writer.h"
#include "stage/types.h"

namespace game {

// The box a node is drawn in, in world points: its bounding box through its parents' transforms.
stage::Rect world_box(const stage::Node& node);
// A rectangle in `space`'s own coordinates, in world points.
stage::Rect world_box(const stage::Node& space, stage::Rect box);
// Whether `node` is drawn now: it and every ancestor visible, at a scale above zero, not fully
// transparent.
bool drawn(const stage::Node& node);

struct NamedBox {
  std::string name;
  stage::Rect box;
};

struct TextBox {
  std::string text;
  stage::Rect box;
  float size = 0.0f;  // font size in world points
};

// A named list of boxes: "top_bar", "plate_boxes", "desk_boxes".
struct BoxList {
  std::string field;
  std::vector<NamedBox> boxes;
};

class ScreenReport {
 public:
  // A thing that takes a tap now, and the world box a tap reaches it in.
  void touch(std::string_view name, stage::Rect box);
  // A touch area that is a drawn node's own box, when it is drawn.
  void touch_node(std::string_view name, const stage::Node* node);
  // Every drawn label under `root`, with its box and its font size in world points.
  void texts_under(const stage::Node& root);
  // A box of the list `field`.
  void box(std::string_view field, std::string_view name, stage::Rect box);

  const std::vector<NamedBox>& touch_areas() const { return touch_areas_; }
  const std::vector<TextBox>& texts() const { return texts_; }
  // The boxes of list `field` (empty when there is none).
  std::vector<NamedBox> boxes(std::string_view field) const;

  // Writes `touch_areas`, `texts` and every box list: {"name": …, "box": [x, y, w, h]} entries,
  // texts as {"text": …, "box": […], "size": …}.
  void write(stage::StateWriter& out) const;

 private:
  std::vector<NamedBox> touch_areas_;
  std::vector<TextBox> texts_;
  std::vector<BoxList> lists_;
};

}  // namespace game
