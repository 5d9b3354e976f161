// A horizontal scroll view: a window of `view_size` onto an inner container that the player
// drags. The offset is clamped to the container's ends (no bounce); a flick keeps gliding with
// inertia until friction stops it or it reaches an end.
#pragma once

#include "stage/node.h"

namespace stage {

class ScrollView : public Node {
 public:
  explicit ScrollView(Size view_size);  // anchor (0, 0)
  Node* container() const { return container_; }
  void set_inner_size(Size size);
  Size inner_size() const;
  // Horizontal offset of the container: 0 at the left end, down to view width - inner width.
  float offset() const;
  void set_offset(float x);
  float min_offset() const;
  bool dragging() const { return dragging_; }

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
