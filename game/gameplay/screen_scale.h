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
//     scale and widen only on a view wider still, just enough to cover it (size_backdrop);
//   - a group may be given its own place and scale (set_group), for groups laid out from the
//     screen's edges (the top bar) or grown for a finger (the desk, the time shop, the pause
//     button); every placement in that group follows it.
//
// Small screens. A view knows its CSS px (the unit of touch targets and text sizes) per world
// point. On a phone (360-430 CSS px high) a world point is about half a CSS px, so what a finger
// taps grows by hand(): the desk, the time shop and the pause button are drawn that much larger
// (uniformly), and every touch area is at least touch_unit() (48 CSS px) square. On a tablet or a
// desktop window (768 CSS px high or more) hand() is 1 and nothing changes. safe() are the
// insets no text or touch area may lie under, in world points.
#pragma once

#include <algorithm>
#include <array>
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
  explicit ScreenScale(stage::Size visible, float points_per_css = 1.0f, stage::Insets safe = {})
      : visible_(visible),
        x_(std::max(0.0f, visible.width - safe.left - safe.right) / kDesignWidth),
        y_(visible.height / kDesignHeight),
        points_per_css_(points_per_css > 0.0f ? points_per_css : 1.0f),
        safe_(safe) {}
  // The scale of the director's view now: its visible size, CSS px and safe area.
  static ScreenScale of_view();

  // The least side of a touch area, 48 CSS px, in world points; and a finger's growth: how much
  // larger than their design the desk, the shop and the pause button are drawn.
  static constexpr float kTouchCss = 48.0f;
  static constexpr float kDeskRowPitch = 83.0f;
  float touch_unit() const { return kTouchCss * points_per_css_; }
  float hand() const { return std::max(1.0f, (touch_unit() + 6.0f) / kDeskRowPitch); }
  float points_per_css() const { return points_per_css_; }
  const stage::Insets& safe() const { return safe_; }

  // Gives the group anchored at design point `anchor` its own layer point and picture scale.
  void set_group(stage::Vec2 anchor, stage::Vec2 at, float scale) {
    for (Group& g : groups_) {
      if (g.used && g.anchor == anchor) g.used = false;
    }
    for (Group& g : groups_) {
      if (!g.used) {
        g = {true, anchor, at, scale};
        return;
      }
    }
  }
  // The layer point of a group's anchor, and the scale of its pictures.
  stage::Vec2 anchor_point(stage::Vec2 anchor) const {
    const Group* g = group(anchor);
    return g != nullptr ? g->at : point(anchor);
  }
  float group_scale(stage::Vec2 anchor) const {
    const Group* g = group(anchor);
    return g != nullptr ? g->scale : y_;
  }

  static constexpr float kDesignWidth = 1024.0f;
  static constexpr float kDesignHeight = 768.0f;

  stage::Size visible_size() const { return visible_; }
  // Horizontal and vertical factors (the horizontal one of the width inside the safe area).
  float x() const { return x_; }
  float y() const { return y_; }

  // The layer point of a design point: the design's width spans the width inside the safe area.
  stage::Vec2 point(float x, float y) const { return {safe_.left + x * x_, y * y_}; }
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
  // It spans the whole width, safe area included.
  void stretch_picture(stage::Node& node) const {
    node.set_scale(visible_.width / kDesignWidth, y_);
  }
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

  // The one scale of a picture that keeps its proportions, times `f` of its full size (and of
  // the growth of a popup's scale, see for_popup).
  float uniform(float f = 1.0f) const { return f * y_ * growth_; }

  // The scale a popup is laid out with: on a phone it grows until its smallest button (the
  // 80-point PLAY) is a 48 CSS px touch area, as far as its 520-point frame fits the height
  // inside the safe area.
  static constexpr float kSmallestPopupButton = 80.0f;
  static constexpr float kPopupFrameHeight = 520.0f;
  ScreenScale for_popup() const {
    ScreenScale popup = *this;
    const float room = (visible_.height - safe_.top - safe_.bottom - 16.0f) / kPopupFrameHeight;
    const float wanted = touch_unit() * 1.01f / (kSmallestPopupButton * y_);
    popup.growth_ = std::max(1.0f, std::min(wanted, room / std::max(y_, 1e-6f)));
    return popup;
  }
  void size_uniform(stage::Node& node, float f = 1.0f) const { node.set_scale(uniform(f)); }
  // A scale-to action of `seconds` to `f` of such a picture's full size.
  std::unique_ptr<stage::Action> scale_uniform_to(float seconds, float f = 1.0f) const {
    return stage::scale_to(seconds, uniform(f), uniform(f));
  }

  // The layer point of a piece of a group whose anchor is at design point `anchor`: the anchor
  // follows the layout, the piece keeps its design offset from it at the uniform scale.
  stage::Vec2 point_in(stage::Vec2 anchor, stage::Vec2 design) const {
    const stage::Vec2 at = anchor_point(anchor);
    const float scale = group_scale(anchor);
    return {at.x + (design.x - anchor.x) * scale, at.y + (design.y - anchor.y) * scale};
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
  // Where the room allows it grows up to `grow` times the uniform scale.
  GroupFit fit_group(stage::Vec2 anchor, float left, float right, float from, float to,
                     float grow = 1.0f) const {
    const stage::Vec2 at = point(anchor);
    const float reach = (left + right) * y_;
    const float shrink = reach > 0.0f && to - from < reach * grow ? (to - from) / reach : grow;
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
  struct Group {
    bool used = false;
    stage::Vec2 anchor{};
    stage::Vec2 at{};
    float scale = 1.0f;
  };
  const Group* group(stage::Vec2 anchor) const {
    for (const Group& g : groups_) {
      if (g.used && g.anchor == anchor) return &g;
    }
    return nullptr;
  }

  stage::Size visible_{};
  float x_ = 0.0f;
  float y_ = 0.0f;
  float points_per_css_ = 1.0f;
  stage::Insets safe_{};
  std::array<Group, 8> groups_{};
  float growth_ = 1.0f;
};

}  // namespace game
