// How the gameplay scene maps its 1024 x 768 design onto the visible area. Every placement and
// every picture scale of the scene goes through these helpers, so the layout rule lives here
// alone: a design point (x, y) lands at (x * x_scale, y * y_scale), and pictures take the
// scales (x_scale, y_scale).
#pragma once

#include "stage/node.h"
#include "stage/types.h"

namespace game {

class ScreenScale {
 public:
  ScreenScale() = default;
  // The scale of a visible area of `visible` points.
  explicit ScreenScale(stage::Size visible)
      : x_(visible.width / kDesignWidth), y_(visible.height / kDesignHeight) {}

  // Horizontal and vertical factors (the scene's Scale_X and Scale_Y).
  float x() const { return x_; }
  float y() const { return y_; }

  // The layer point of a design point.
  stage::Vec2 point(float x, float y) const { return {x * x_, y * y_}; }
  stage::Vec2 point(stage::Vec2 design) const { return point(design.x, design.y); }

  // Puts `node` at a design point.
  void place(stage::Node& node, stage::Vec2 design) const { node.set_position(point(design)); }
  // Gives a picture or a label its full size on this screen.
  void size_picture(stage::Node& node) const { node.set_scale(x_, y_); }
  // Places and sizes a picture in one go.
  void place_picture(stage::Node& node, stage::Vec2 design) const {
    place(node, design);
    size_picture(node);
  }
  // The scale a node reaches when it grows to its full size (scale-to actions).
  float picture_x() const { return x_; }
  float picture_y() const { return y_; }

  // A group of nodes laid out in design points around their own anchor: the holder sits at the
  // anchor's design point and carries the screen's scale, its children at offsets from it.
  void place_assembly(stage::Node& holder, stage::Vec2 anchor) const {
    place(holder, anchor);
    size_picture(holder);
  }

  static constexpr float kDesignWidth = 1024.0f;
  static constexpr float kDesignHeight = 768.0f;

 private:
  float x_ = 0.0f;
  float y_ = 0.0f;
};

}  // namespace game
