// Collects the quads of one frame in draw order and hands runs of quads that share a texture to
// the backend in one call. Its buffers are reused from frame to frame, so a steady frame does not
// allocate.
#pragma once

#include <cstddef>
#include <vector>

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
  void add(const Texture& texture, const Affine& world, Size size, Color4 color,
           bool flip_x = false);
  // The same for the part `uv_rect` of the texture (x, y, w, h in 0..1, v down).
  void add(const Texture& texture, const Affine& world, Size size, Color4 color, bool flip_x,
           Rect uv_rect);
  // Flushes everything queued so far.
  void flush();
  // Quads queued since the frame began.
  std::size_t quads_this_frame() const { return quads_this_frame_; }
  // Draw calls made since the frame began.
  std::size_t batches_this_frame() const { return batches_this_frame_; }
  // The frame's mapping from world points to pixels.
  const Affine& world_to_pixels() const { return world_to_pixels_; }

 private:
  // Both add()s: written once, built into each, so the whole texture's coordinates are constants.
  void add_part(const Texture& texture, const Affine& world, Size size, Color4 color, bool flip_x,
                Rect uv_rect);
  Renderer* renderer_ = nullptr;
  Affine world_to_pixels_{};
  Size frame_{};
  const Texture* current_ = nullptr;
  std::vector<Quad> pending_;
  std::size_t quads_this_frame_ = 0;
  std::size_t batches_this_frame_ = 0;
};

}  // namespace stage
