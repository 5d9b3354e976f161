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

[[gnu::always_inline]] inline void RenderQueue::add_part(const Texture& texture,
                                                         const Affine& world, Size size,
                                                         Color4 color, bool flip_x, Rect uv_rect) {
  if (renderer_ == nullptr) return;
  // The part of the content rect to draw (fractions of it, y down like the image) and the
  // texture and coordinates it is drawn from.
  float fx0 = 0.0f, fx1 = 1.0f, fy0 = 0.0f, fy1 = 1.0f;
  float u0 = uv_rect.x;
  float u1 = uv_rect.x + uv_rect.width;
  float v0 = uv_rect.y;
  float v1 = uv_rect.y + uv_rect.height;
  const Texture* source = &texture;
  if (const TextureRegion* region = texture.region()) {
    // Only the region's box of the image is in the page; the rest is transparent, so the quad
    // shrinks to the part of the asked rectangle that overlaps the box.
    const Rect& in = region->inner;
    const float iu0 = std::max(u0, in.x), iu1 = std::min(u1, in.x + in.width);
    const float iv0 = std::max(v0, in.y), iv1 = std::min(v1, in.y + in.height);
    if (iu1 <= iu0 || iv1 <= iv0 || uv_rect.width <= 0.0f || uv_rect.height <= 0.0f) return;
    fx0 = (iu0 - u0) / uv_rect.width;
    fx1 = (iu1 - u0) / uv_rect.width;
    fy0 = (iv0 - v0) / uv_rect.height;
    fy1 = (iv1 - v0) / uv_rect.height;
    const Rect& box = region->page_uv;
    auto page_u = [&](float u) { return box.x + (u - in.x) / in.width * box.width; };
    auto page_v = [&](float v) { return box.y + (v - in.y) / in.height * box.height; };
    u0 = page_u(iu0);
    u1 = page_u(iu1);
    v0 = page_v(iv0);
    v1 = page_v(iv1);
    source = region->page;
  }
  if (flip_x) {
    // Mirrored: the image's left part shows at the right of the content rect.
    const float a = 1.0f - fx1, b = 1.0f - fx0;
    fx0 = a;
    fx1 = b;
    std::swap(u0, u1);
  }
  const Affine m = world_to_pixels_ * world;
  const float x0 = size.width * fx0, x1 = size.width * fx1;
  // Content space is y up: the image's top edge is at y = h.
  const float y_top = size.height * (1.0f - fy0), y_bottom = size.height * (1.0f - fy1);
  Quad q;
  q.corners[0] = m.apply({x0, y_top});
  q.corners[1] = m.apply({x1, y_top});
  q.corners[2] = m.apply({x1, y_bottom});
  q.corners[3] = m.apply({x0, y_bottom});
  if (frame_.width > 0.0f && frame_.height > 0.0f) {
    // Off the frame when every corner lies beyond one of its edges; a quad on screen fails the
    // first comparison of each test, so this costs a few compares.
    const Vec2* c = q.corners;
    const float w = frame_.width, h = frame_.height;
    if ((c[0].x < 0.0f && c[1].x < 0.0f && c[2].x < 0.0f && c[3].x < 0.0f) ||
        (c[0].y < 0.0f && c[1].y < 0.0f && c[2].y < 0.0f && c[3].y < 0.0f) ||
        (c[0].x > w && c[1].x > w && c[2].x > w && c[3].x > w) ||
        (c[0].y > h && c[1].y > h && c[2].y > h && c[3].y > h)) {
      return;
    }
  }
  q.uv[0] = {u0, v0};
  q.uv[1] = {u1, v0};
  q.uv[2] = {u1, v1};
  q.uv[3] = {u0, v1};
  q.color = color;
  if (current_ != source) {
    flush();
    current_ = source;
  }
  pending_.push_back(q);
  ++quads_this_frame_;
}

void RenderQueue::add(const Texture& texture, const Affine& world, Size size, Color4 color,
                      bool flip_x) {
  add_part(texture, world, size, color, flip_x, Rect{0.0f, 0.0f, 1.0f, 1.0f});
}

void RenderQueue::add(const Texture& texture, const Affine& world, Size size, Color4 color,
                      bool flip_x, Rect uv_rect) {
  add_part(texture, world, size, color, flip_x, uv_rect);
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
