// Turns node content into pixel-space quads, drops the ones off screen and batches runs that
// share a texture into one backend call.
#include "stage/render_queue.h"

#include <algorithm>

namespace stage {

void RenderQueue::begin(Renderer& renderer, const Affine& world_to_pixels, Size frame_pixels) {
  renderer_ = &renderer;
  world_to_pixels_ = world_to_pixels;
  frame_ = frame_pixels;
  current_ = nullptr;
  pending_.clear();
  quads_this_frame_ = 0;
  batches_this_frame_ = 0;
}

void RenderQueue::add(const Texture& texture, const Affine& world, Size size, Color4 color,
                      bool flip_x, Rect uv_rect) {
  if (renderer_ == nullptr) return;
  const Affine m = world_to_pixels_ * world;
  const float w = size.width;
  const float h = size.height;
  Quad q;
  // Content space is y up: the image's top edge is at y = h.
  q.corners[0] = m.apply({0.0f, h});
  q.corners[1] = m.apply({w, h});
  q.corners[2] = m.apply({w, 0.0f});
  q.corners[3] = m.apply({0.0f, 0.0f});
  if (frame_.width > 0.0f && frame_.height > 0.0f) {
    float min_x = q.corners[0].x, max_x = min_x, min_y = q.corners[0].y, max_y = min_y;
    for (const Vec2& p : q.corners) {
      min_x = std::min(min_x, p.x);
      max_x = std::max(max_x, p.x);
      min_y = std::min(min_y, p.y);
      max_y = std::max(max_y, p.y);
    }
    if (max_x < 0.0f || max_y < 0.0f || min_x > frame_.width || min_y > frame_.height) return;
  }
  float u0 = uv_rect.x;
  float u1 = uv_rect.x + uv_rect.width;
  const float v0 = uv_rect.y;
  const float v1 = uv_rect.y + uv_rect.height;
  if (flip_x) std::swap(u0, u1);
  q.uv[0] = {u0, v0};
  q.uv[1] = {u1, v0};
  q.uv[2] = {u1, v1};
  q.uv[3] = {u0, v1};
  q.color = color;
  if (current_ != &texture) {
    flush();
    current_ = &texture;
  }
  pending_.push_back(q);
  ++quads_this_frame_;
}

void RenderQueue::flush() {
  if (renderer_ != nullptr && current_ != nullptr && !pending_.empty()) {
    renderer_->draw_quads(*current_, pending_.data(), pending_.size());
    ++batches_this_frame_;
  }
  pending_.clear();  // keeps its capacity for the next run
  current_ = nullptr;
}

}  // namespace stage
