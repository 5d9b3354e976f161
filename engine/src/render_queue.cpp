// Turns node content into pixel-space quads, drops the ones off screen and batches quads that
// share a texture into one backend call, moving a quad to an earlier batch of its texture when
// no two overlapping quads change their order by it.
#include "stage/render_queue.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace stage {
namespace {

// Pixels a quad may cover beyond its corners: a renderer that rounds a rectangle's edges to whole
// pixels can reach the next pixel out. Boxes closer than this are taken to overlap.
constexpr float kCoverageMargin = 2.0f;
// How many batches back a quad looks for one of its texture, bounding the cost per quad.
constexpr std::size_t kLookBack = 16;
// Quads a frame has room for before it first draws (a screen of the game draws about a hundred,
// a few hundred more with particles).
constexpr std::size_t kQuadsAtStart = 2048;
constexpr std::size_t kNoRun = std::numeric_limits<std::size_t>::max();

}  // namespace

void RenderQueue::begin(Renderer& renderer, const Affine& world_to_pixels, Size frame_pixels) {
  renderer_ = &renderer;
  world_to_pixels_ = world_to_pixels;
  frame_ = frame_pixels;
  current_ = nullptr;
  pending_.clear();
  batches_.clear();
  order_.clear();
  runs_.clear();
  unbounded_from_ = 0;
  // A frame has at most as many batches and runs, and gathers at most as many quads, as it
  // queues. Room for a busy screen's quads from the first frame on, and for the most quads queued
  // so far, keeps frames from allocating as a scene fills up.
  if (pending_.capacity() < kQuadsAtStart) pending_.reserve(kQuadsAtStart);
  const std::size_t room = pending_.capacity();
  if (batches_.capacity() < room) batches_.reserve(room);
  if (order_.capacity() < room) order_.reserve(room);
  if (runs_.capacity() < room) runs_.reserve(room);
  if (gathered_.capacity() < room) gathered_.reserve(room);
  if (opaque_.capacity() < room) opaque_.reserve(room);
  if (covered_.capacity() < room) covered_.reserve(room);
  quads_this_frame_ = 0;
  batches_this_frame_ = 0;
  covered_this_frame_ = 0;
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
  if (off_frame(q)) {
    tell_off_frame(*source, q);
    return;
  }
  q.uv[0] = {u0, v0};
  q.uv[1] = {u1, v0};
  q.uv[2] = {u1, v1};
  q.uv[3] = {u0, v1};
  q.color = color;
  if (current_ != source) start_run(*source, q);
  pending_.push_back(q);
  ++quads_this_frame_;
}

void RenderQueue::tell_off_frame(const Texture& texture, const Quad& q) const {
  // Near: the quad's box reaches into the frame grown by half the frame's size on every side.
  const float w = frame_.width, h = frame_.height;
  float min_x = q.corners[0].x, max_x = min_x, min_y = q.corners[0].y, max_y = min_y;
  for (const Vec2& p : q.corners) {
    min_x = std::min(min_x, p.x);
    max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y);
    max_y = std::max(max_y, p.y);
  }
  const bool near =
      max_x >= -0.5f * w && min_x <= 1.5f * w && max_y >= -0.5f * h && min_y <= 1.5f * h;
  renderer_->note_off_frame(texture, near);
}

void RenderQueue::add_whole(const Texture& texture, const Affine& world, Size size, Color4 color,
                            bool flip_x) {
  add_part(texture, world, size, color, flip_x, Rect{0.0f, 0.0f, 1.0f, 1.0f});
}

void RenderQueue::add(const Texture& texture, const Affine& world, Size size, Color4 color,
                      bool flip_x, Rect uv_rect) {
  add_part(texture, world, size, color, flip_x, uv_rect);
}

RenderQueue::Bounds RenderQueue::Bounds::of(const Quad& q) {
  Bounds b{q.corners[0].x, q.corners[0].y, q.corners[0].x, q.corners[0].y};
  float sum = 0.0f;
  for (const Vec2& p : q.corners) {
    b.min_x = std::min(b.min_x, p.x);
    b.max_x = std::max(b.max_x, p.x);
    b.min_y = std::min(b.min_y, p.y);
    b.max_y = std::max(b.max_y, p.y);
    sum += p.x + p.y;
  }
  if (!std::isfinite(sum)) {
    // Corners that are not numbers cover who knows what: such a quad overlaps everything.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    b = {-kInf, -kInf, kInf, kInf};
  }
  return b;
}

void RenderQueue::Bounds::grow(const Bounds& b) {
  min_x = std::min(min_x, b.min_x);
  min_y = std::min(min_y, b.min_y);
  max_x = std::max(max_x, b.max_x);
  max_y = std::max(max_y, b.max_y);
}

bool RenderQueue::Bounds::near(const Bounds& o) const {
  return min_x <= o.max_x + kCoverageMargin && o.min_x <= max_x + kCoverageMargin &&
         min_y <= o.max_y + kCoverageMargin && o.min_y <= max_y + kCoverageMargin;
}

void RenderQueue::start_run(const Texture& texture, const Quad& quad) {
  bound_open_run();
  const Bounds b = Bounds::of(quad);
  if (extend_last_batch(texture, b)) return;
  std::size_t target = batches_.size();  // a new batch, unless the quad can join a drawn one
  const std::size_t at = latest_drawn_batch(texture);
  if (at < order_.size()) {
    const std::size_t candidate = order_[at];
    if (make_way_to(at, b)) target = candidate;
  }
  append_run(texture, target, b);
}

void RenderQueue::bound_open_run() {
  // The quads appended since the last placement all belong to the last run's batch.
  if (runs_.empty()) return;
  Bounds& open = batches_[runs_.back().batch].bounds;
  for (std::size_t i = unbounded_from_; i < pending_.size(); ++i)
    open.grow(Bounds::of(pending_[i]));
}

bool RenderQueue::extend_last_batch(const Texture& texture, const Bounds& b) {
  if (current_ != nullptr || runs_.empty()) return false;
  // The quad before joined a batch drawn before others: one more of its texture that comes
  // near none of those goes the same way.
  Batch& last = batches_[runs_.back().batch];
  if (last.texture != &texture || b.near(after_last_run_)) return false;
  last.bounds.grow(b);
  unbounded_from_ = pending_.size() + 1;
  return true;
}

std::size_t RenderQueue::latest_drawn_batch(const Texture& texture) const {
  // Only among the last few drawn.
  const std::size_t drawn = order_.size();
  const std::size_t stop = drawn > kLookBack ? drawn - kLookBack : 0;
  for (std::size_t p = drawn; p-- > stop;) {
    if (batches_[order_[p]].texture == &texture) return p;
  }
  return drawn;
}

bool RenderQueue::make_way_to(std::size_t at, const Bounds& b) {
  // The quad joins the batch at `at` if the batches drawn since that it comes near move before
  // it: those, and the ones before them that come near them, must come near none of that
  // batch's quads. The rest stay after it, and the quad comes near none of them.
  const std::size_t drawn = order_.size();
  const std::size_t target = order_[at];
  const Bounds& joined = batches_[target].bounds;
  Bounds moving = b;
  std::size_t before[kLookBack], after[kLookBack];
  std::size_t moved = 0, stayed = 0;
  for (std::size_t p = drawn; p-- > at + 1;) {
    const Bounds& o = batches_[order_[p]].bounds;
    if (!o.near(moving)) {
      after[stayed++] = order_[p];
    } else if (o.near(joined)) {
      return false;
    } else {
      moving.grow(o);
      before[moved++] = order_[p];
    }
  }
  std::size_t p = at;
  // The moved batches keep their order among themselves, as do the ones that stay.
  while (moved > 0) order_[p++] = before[--moved];
  order_[p++] = target;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  after_last_run_ = {kInf, kInf, -kInf, -kInf};
  while (stayed > 0) {
    order_[p] = after[--stayed];
    after_last_run_.grow(batches_[order_[p++]].bounds);
  }
  return true;
}

void RenderQueue::append_run(const Texture& texture, std::size_t target, const Bounds& b) {
  if (target == batches_.size()) {
    batches_.push_back(Batch{&texture, b, runs_.size(), runs_.size()});
    order_.push_back(target);
  }
  if (runs_.empty() || runs_.back().batch != target) {
    Batch& batch = batches_[target];
    if (batch.last_run != runs_.size()) runs_[batch.last_run].next_in_batch = runs_.size();
    batch.last_run = runs_.size();
    runs_.push_back(Run{target, pending_.size(), kNoRun});
  }
  batches_[target].bounds.grow(b);
  unbounded_from_ = pending_.size() + 1;
  // Appending without a look back is right only at the end of the batch drawn last.
  current_ = order_.back() == target ? &texture : nullptr;
}

void RenderQueue::find_covered() {
  covered_count_ = 0;
  bool any_opaque = false;
  opaque_.assign(pending_.size(), 0);
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    const Texture& texture = *batches_[runs_[r].batch].texture;
    if (texture.region() != nullptr || !texture.opaque()) continue;
    const std::size_t end = r + 1 < runs_.size() ? runs_[r + 1].first : pending_.size();
    for (std::size_t q = runs_[r].first; q < end; ++q) {
      opaque_[q] = pending_[q].color.a == 255 ? 1 : 0;
      any_opaque = any_opaque || opaque_[q] != 0;
    }
  }
  if (!any_opaque) return;  // nothing can hide anything (a field of sprites with edges)
  covered_count_ = covered_finder_.find(pending_, opaque_, frame_, covered_);
  covered_this_frame_ += covered_count_;
}

void RenderQueue::draw_batch(const Batch& batch) {
  auto run_end = [&](std::size_t r) {
    return r + 1 < runs_.size() ? runs_[r + 1].first : pending_.size();
  };
  const Run& first = runs_[batch.first_run];
  if (covered_count_ > 0) {
    gathered_.clear();
    for (std::size_t r = batch.first_run; r != kNoRun; r = runs_[r].next_in_batch) {
      for (std::size_t q = runs_[r].first; q < run_end(r); ++q) {
        if (covered_[q] == 0) gathered_.push_back(pending_[q]);
      }
    }
    if (gathered_.empty()) return;
    renderer_->draw_quads(*batch.texture, gathered_.data(), gathered_.size());
    ++batches_this_frame_;
    return;
  }
  if (batch.first_run == batch.last_run) {
    renderer_->draw_quads(*batch.texture, pending_.data() + first.first,
                          run_end(batch.first_run) - first.first);
  } else {
    gathered_.clear();  // keeps its capacity for the next frame
    for (std::size_t r = batch.first_run; r != kNoRun; r = runs_[r].next_in_batch) {
      gathered_.insert(gathered_.end(), pending_.begin() + runs_[r].first,
                       pending_.begin() + run_end(r));
    }
    renderer_->draw_quads(*batch.texture, gathered_.data(), gathered_.size());
  }
  ++batches_this_frame_;
}

void RenderQueue::flush() {
  if (renderer_ != nullptr) {
    find_covered();
    for (const std::size_t batch : order_) draw_batch(batches_[batch]);
  }
  covered_count_ = 0;
  pending_.clear();  // all keep their capacity for the next frame
  batches_.clear();
  order_.clear();
  runs_.clear();
  unbounded_from_ = 0;
  current_ = nullptr;
}

}  // namespace stage
