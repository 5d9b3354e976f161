// Collects the quads of one frame and hands the quads that share a texture to the backend in one
// call. A quad joins an earlier batch of its own texture when no two quads that overlap change
// their order on the way: the batches queued between that it overlaps move before that batch if
// they overlap none of its quads. Quads that do not overlap cover different pixels, so drawing
// them in the other order gives the same picture, and a label or a bar between two runs of one
// atlas page no longer splits them. Its buffers are reused from frame to frame, so a steady frame
// does not allocate.
#pragma once

#include <cstddef>
#include <vector>

#include "stage/covered_quads.h"
#include "stage/renderer.h"
#include "stage/types.h"

namespace stage {

// Collects the quads of a frame and hands them to the renderer in batches.
class RenderQueue {
 public:
  // `world_to_pixels` maps world points (y up) to window pixels (y down). Quads wholly outside
  // `frame_pixels` are dropped (an empty frame size keeps everything).
  void begin(Renderer& renderer, const Affine& world_to_pixels, Size frame_pixels = {});
  // Queues `texture` drawn over the content rect (0, 0)-(size) of a node whose content space maps
  // to world by `world`.
  // Inline: it runs once per sprite of every frame, and a whole image needs no clipping.
  void add(const Texture& texture, const Affine& world, Size size, Color4 color,
           bool flip_x = false) {
    if (flip_x || renderer_ == nullptr || texture.region() != nullptr) {
      add_whole(texture, world, size, color, flip_x);
      return;
    }
    // The whole image, unmirrored: the content rect's corners (0, h), (w, h), (w, 0) and (0, 0)
    // mapped with the terms that multiply a zero left out, which gives the same numbers.
    const Affine m = world_to_pixels_ * world;
    const float aw = m.a * size.width, bw = m.b * size.width;
    const float ch = m.c * size.height, dh = m.d * size.height;
    Quad q;
    q.corners[0] = {ch + m.tx, dh + m.ty};
    q.corners[1] = {aw + ch + m.tx, bw + dh + m.ty};
    q.corners[2] = {aw + m.tx, bw + m.ty};
    q.corners[3] = {m.tx, m.ty};
    if (off_frame(q)) {
      tell_off_frame(texture, q);
      return;
    }
    q.uv[0] = {0.0f, 0.0f};
    q.uv[1] = {1.0f, 0.0f};
    q.uv[2] = {1.0f, 1.0f};
    q.uv[3] = {0.0f, 1.0f};
    q.color = color;
    if (current_ != &texture) start_run(texture, q);
    pending_.push_back(q);
    ++quads_this_frame_;
  }
  // The same for the part `uv_rect` of the texture (x, y, w, h in 0..1, v down).
  void add(const Texture& texture, const Affine& world, Size size, Color4 color, bool flip_x,
           Rect uv_rect);
  // Hands everything queued so far to the renderer; quads queued later never move before it.
  void flush();
  // Quads queued since the frame began.
  std::size_t quads_this_frame() const { return quads_this_frame_; }
  // Draw calls made since the frame began.
  std::size_t batches_this_frame() const { return batches_this_frame_; }
  // Quads left undrawn since the frame began because opaque quads drawn later hide them.
  std::size_t covered_this_frame() const { return covered_this_frame_; }
  // The frame's mapping from world points to pixels.
  const Affine& world_to_pixels() const { return world_to_pixels_; }

 private:
  // Both add()s: written once, built into each, so the whole texture's coordinates are constants.
  void add_part(const Texture& texture, const Affine& world, Size size, Color4 color, bool flip_x,
                Rect uv_rect);
  // True when the quad lies wholly outside a frame of known size.
  bool off_frame(const Quad& q) const {
    if (!(frame_.width > 0.0f && frame_.height > 0.0f)) return false;  // size unknown: keep all
    // Off the frame when every corner lies beyond one of its edges; a quad on screen fails the
    // first comparison of each test, so this costs a few compares.
    const Vec2* c = q.corners;
    const float w = frame_.width, h = frame_.height;
    return (c[0].x < 0.0f && c[1].x < 0.0f && c[2].x < 0.0f && c[3].x < 0.0f) ||
           (c[0].y < 0.0f && c[1].y < 0.0f && c[2].y < 0.0f && c[3].y < 0.0f) ||
           (c[0].x > w && c[1].x > w && c[2].x > w && c[3].x > w) ||
           (c[0].y > h && c[1].y > h && c[2].y > h && c[3].y > h);
  }
  // Tells the renderer of a quad dropped as off the frame, and whether it lies near it.
  void tell_off_frame(const Texture& texture, const Quad& q) const;
  // A whole image mirrored or from an atlas page, or a queue outside a frame.
  void add_whole(const Texture& texture, const Affine& world, Size size, Color4 color, bool flip_x);
  Renderer* renderer_ = nullptr;
  Affine world_to_pixels_{};
  Size frame_{};
  // A box in pixels: the bounds of quads.
  struct Bounds {
    float min_x, min_y, max_x, max_y;
    // The quad's corners' box; a quad with corners that are not numbers covers everything.
    static Bounds of(const Quad& q);
    void grow(const Bounds& b);
    // Whether the two boxes touch or lie within the coverage margin of each other.
    bool near(const Bounds& o) const;
  };
  // The quads drawn in one call. Its quads are one or more runs of `pending_`, linked in order.
  struct Batch {
    const Texture* texture;
    Bounds bounds;
    std::size_t first_run, last_run;
  };
  // Quads of one batch that follow each other in `pending_`: from `first` to the next run's first.
  struct Run {
    std::size_t batch, first, next_in_batch;
  };
  // Places a quad whose texture is not `current_`: into the latest batch of its texture, when it
  // and the batches in between can change places without changing a pixel, else into a new
  // batch at the end.
  void start_run(const Texture& texture, const Quad& quad);
  // start_run's steps: the open run's quads into its batch's bounds; the quad onto the last
  // batch when nothing drawn after it is near; the latest drawn batch of the texture (or
  // order_.size()); moving what lies between out of the way of the batch at `at` (false when
  // that would change a pixel); the quad's run appended to batch `target`.
  void bound_open_run();
  bool extend_last_batch(const Texture& texture, const Bounds& b);
  std::size_t latest_drawn_batch(const Texture& texture) const;
  bool make_way_to(std::size_t at, const Bounds& b);
  void append_run(const Texture& texture, std::size_t target, const Bounds& b);
  // Marks the queued quads that opaque quads queued after them hide (they are not drawn).
  void find_covered();
  // Draws the quads of one batch, gathered into one array when they lie in several runs or some
  // of them are hidden.
  void draw_batch(const Batch& batch);

  // The texture of the last batch while the last run is that batch's: a quad of it is simply
  // appended. Null when the next quad must be placed by start_run.
  const Texture* current_ = nullptr;
  std::vector<Quad> pending_;  // the frame's quads in the order they came
  std::vector<Batch> batches_;
  std::vector<std::size_t> order_;  // the batches in the order they are drawn
  std::vector<Run> runs_;
  std::vector<Quad> gathered_;
  std::size_t unbounded_from_ = 0;  // quads from here on are not yet in their batch's bounds
  // While `current_` is null: the bounds of the batches drawn after the last run's batch.
  Bounds after_last_run_{};
  std::size_t quads_this_frame_ = 0;
  std::size_t batches_this_frame_ = 0;
  CoveredQuads covered_finder_;
  std::vector<char> opaque_, covered_;  // per queued quad
  std::size_t covered_count_ = 0;
  std::size_t covered_this_frame_ = 0;
};

}  // namespace stage
