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
  pending_count_ = 0;
  quads_this_frame_ = 0;
  batches_this_frame_ = 0;
}

void RenderQueue::add(const Texture& texture, const Affine& world, Size size, Color4 color,
                      bool flip_x, Rect uv_rect) {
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
  const Vec2 c0 = m.apply({x0, y_top});
  const Vec2 c1 = m.apply({x1, y_top});
  const Vec2 c2 = m.apply({x1, y_bottom});
  const Vec2 c3 = m.apply({x0, y_bottom});
  if (frame_.width > 0.0f && frame_.height > 0.0f) {
    // Off the frame when every corner lies beyond one of its edges; a quad on screen fails the
    // first comparison of each test, so this costs a few compares.
    const float w = frame_.width, h = frame_.height;
    if ((c0.x < 0.0f && c1.x < 0.0f && c2.x < 0.0f && c3.x < 0.0f) ||
        (c0.y < 0.0f && c1.y < 0.0f && c2.y < 0.0f && c3.y < 0.0f) ||
        (c0.x > w && c1.x > w && c2.x > w && c3.x > w) ||
        (c0.y > h && c1.y > h && c2.y > h && c3.y > h)) {
      return;
    }
  }
  if (current_ != source) {
    flush();
    current_ = source;
  }
  // Written in place: the buffer only grows, and its size is the most quads a run has had.
  if (pending_count_ == pending_.size())
    pending_.resize(std::max<std::size_t>(64, 2 * pending_count_));
  Quad& q = pending_[pending_count_++];
  q.corners[0] = c0;
  q.corners[1] = c1;
  q.corners[2] = c2;
  q.corners[3] = c3;
  q.uv[0] = {u0, v0};
  q.uv[1] = {u1, v0};
  q.uv[2] = {u1, v1};
  q.uv[3] = {u0, v1};
  q.color = color;
  ++quads_this_frame_;
}

void RenderQueue::flush() {
  if (renderer_ != nullptr && current_ != nullptr && pending_count_ > 0) {
    renderer_->draw_quads(*current_, pending_.data(), pending_count_);
    ++batches_this_frame_;
  }
  pending_count_ = 0;  // the buffer stays for the next run
  current_ = nullptr;
}

}  // namespace stage
