// A horizontal scroll view: a window of `view_size` onto an inner container that the player
// drags. The offset is clamped to the container's ends (no bounce); a flick keeps gliding with
// inertia until friction stops it or it reaches an end. Widgets inside it work as anywhere: the
// view hears their touches too and takes a touch over once the finger has moved more than
// kDragStartDistance (which cancels a button's press); touches outside the window do not reach
// them.
#pragma once

#include "stage/node.h"

namespace stage {

// A window onto a wider container that the finger scrolls.
class ScrollView : public Node {
 public:
  // How far, in points, the finger moves before a touch becomes a scroll.
  static constexpr float kDragStartDistance = 10.0f;

  explicit ScrollView(Size view_size);  // anchor (0, 0)
  // The node that scrolls; put the content here.
  Node* container() const { return container_; }
  // The container's size (its width sets how far the view scrolls).
  void set_inner_size(Size size);
  // The container's size.
  Size inner_size() const;
  // Horizontal offset of the container: 0 at the left end, down to view width - inner width.
  float offset() const;
  // Moves the container, clamped to the ends.
  void set_offset(float x);
  // The leftmost offset: view width - inner width, or 0 when the content fits.
  float min_offset() const;
  // True while a finger holds the view.
  bool dragging() const { return dragging_; }
  // Touches outside the window do not reach the content.
  bool clips_touches() const override { return true; }

 private:
  void glide(float dt);
  bool inside_view(Vec2 world_point) const;
  Node* container_ = nullptr;
  bool dragging_ = false;
  bool moved_beyond_slop_ = false;
  float velocity_ = 0.0f;  // points per second, for inertia
  float drag_start_offset_ = 0.0f;
  double last_move_time_ = 0.0;
};

}  // namespace stage
