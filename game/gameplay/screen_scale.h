// How the scenes map their 1024 x 768 design onto the visible area. Every placement and every
// picture scale goes through these helpers, so the layout rule lives here alone:
//   - a design point (x, y) lands at (x * x(), y * y()): the layout uses the whole width;
//   - a picture or a label takes one uniform scale, the height's, times the factor asked for:
//     nothing is stretched, a circle stays round on every screen shape;
//   - a group of nodes (a popup, a customer, the plate with its spots, a panel of the top bar)
//     sits at its anchor's design point and is laid out uniformly around it (place_assembly,
//     point_in, place_in), so its parts stay together;
//   - only pictures made to stretch unseen (a plain dimming layer) take both factors
//     (stretch_picture); particle bursts take the height's scale alone;
//   - a group that must keep clear of its neighbours (the plate beside the customer) is fitted
//     into its room (fit_group): where it fits it keeps its anchor's place and the uniform
//     scale, else it is shrunk and moved just enough to fit;
//   - full-screen backdrops, drawn wider than any common screen and centred, keep the uniform
//     scale and widen only on a view wider still, just enough to cover it (size_backdrop).
#pragma once

#include <memory>

#include "stage/action.h"
#include "stage/node.h"
#include "stage/types.h"

namespace game {

// Where a fitted group's holder stands (layer point of its anchor) and the scale it carries.
struct GroupFit {
  stage::Vec2 at{};
  float scale = 1.0f;
};

class ScreenScale {
 public:
  ScreenScale() = default;
  // The scale of a visible area of `visible` points.
  explicit ScreenScale(stage::Size visible)
      : visible_(visible), x_(visible.width / kDesignWidth), y_(visible.height / kDesignHeight) {}

  static constexpr float kDesignWidth = 1024.0f;
  static constexpr float kDesignHeight = 768.0f;

  stage::Size visible_size() const { return visible_; }
  // Horizontal and vertical factors.
  float x() const { return x_; }
  float y() const { return y_; }

  // The layer point of a design point (also for design-point offsets of a move).
  stage::Vec2 point(float x, float y) const { return {x * x_, y * y_}; }
  stage::Vec2 point(stage::Vec2 design) const { return point(design.x, design.y); }

  // Puts `node` at a design point.
  void place(stage::Node& node, stage::Vec2 design) const { node.set_position(point(design)); }

  // A picture's or a label's scale on this screen, times (`fx`, `fy`) of its full size.
  float picture_x(float fx = 1.0f) const { return fx * y_; }
  float picture_y(float fy = 1.0f) const { return fy * y_; }
  void size_picture(stage::Node& node, float fx = 1.0f, float fy = 1.0f) const {
    node.set_scale(picture_x(fx), picture_y(fy));
  }
  void place_picture(stage::Node& node, stage::Vec2 design) const {
    place(node, design);
    size_picture(node);
  }
  // Stretches a picture over the design's width and height: only for pictures whose stretch
  // nobody can see (a plain dimming layer).
  void stretch_picture(stage::Node& node) const { node.set_scale(x_, y_); }
  // A backdrop centred on the screen: the uniform scale, widened on a view wider than the
  // picture so that no edge of the screen is left bare.
  void size_backdrop(stage::Node& node) const {
    const float width = node.content_size().width * y_;
    const float widen = width > 0.0f && width < visible_.width ? visible_.width / width : 1.0f;
    node.set_scale(y_ * widen, y_);
  }
  // A scale-to action of `seconds` to (`fx`, `fy`) of the picture's full size.
  std::unique_ptr<stage::Action> scale_picture_to(float seconds, float fx = 1.0f,
                                                  float fy = 1.0f) const {
    return stage::scale_to(seconds, picture_x(fx), picture_y(fy));
  }

  // The one scale of a picture that keeps its proportions, times `f` of its full size.
  float uniform(float f = 1.0f) const { return f * y_; }
  void size_uniform(stage::Node& node, float f = 1.0f) const { node.set_scale(uniform(f)); }
  // A scale-to action of `seconds` to `f` of such a picture's full size.
  std::unique_ptr<stage::Action> scale_uniform_to(float seconds, float f = 1.0f) const {
    return stage::scale_to(seconds, uniform(f), uniform(f));
  }

  // The layer point of a piece of a group whose anchor is at design point `anchor`: the anchor
  // follows the layout, the piece keeps its design offset from it at the uniform scale.
  stage::Vec2 point_in(stage::Vec2 anchor, stage::Vec2 design) const {
    const stage::Vec2 at = point(anchor);
    return {at.x + (design.x - anchor.x) * y_, at.y + (design.y - anchor.y) * y_};
  }

  // Puts `node` at design point `design` of the group anchored at design point `anchor`.
  void place_in(stage::Node& node, stage::Vec2 anchor, stage::Vec2 design) const {
    node.set_position(point_in(anchor, design));
  }

  // A landscape drawn in design points that scrolls (the level map): it keeps its proportions
  // throughout, positions included, so a wider screen shows more of it at once.
  stage::Vec2 landscape_point(float x, float y) const { return {x * y_, y * y_}; }

  // The group anchored at design point `anchor`, reaching `left` and `right` design points to
  // either side of it, fitted between layer x `from` and `to`.
  GroupFit fit_group(stage::Vec2 anchor, float left, float right, float from, float to) const {
    const stage::Vec2 at = point(anchor);
    const float reach = (left + right) * y_;
    const float shrink = reach > 0.0f && to - from < reach ? (to - from) / reach : 1.0f;
    const float scale = y_ * (shrink > 0.0f ? shrink : 0.0f);
    float x = at.x;
    if (x + right * scale > to) x = to - right * scale;
    if (x - left * scale < from) x = from + left * scale;
    return {{x, at.y}, scale};
  }
  // Puts a fitted group's holder in place; its children stand at their design offsets from the
  // group's anchor.
  static void place_fitted(stage::Node& holder, const GroupFit& fit) {
    holder.set_position(fit.at);
    holder.set_scale(fit.scale);
  }

  // A particle burst is sized by the screen's height alone.
  void size_emitter(stage::Node& node) const { node.set_scale(y_); }

  // A group of nodes laid out in design points around their own anchor: the holder sits at the
  // anchor's design point and carries the uniform scale, its children at offsets from it.
  void place_assembly(stage::Node& holder, stage::Vec2 anchor) const {
    place(holder, anchor);
    size_uniform(holder);
  }

 private:
  stage::Size visible_{};
  float x_ = 0.0f;
  float y_ = 0.0f;
};

}  // namespace game
