// Finds the quads of a frame that later opaque quads hide entirely, so that they need not be
// drawn: on a phone or a browser without a GPU every pixel filled costs, and a backdrop under a
// landscape of opaque tiles is a whole screen of them. A cover is an opaque quad that is an
// axis-aligned rectangle; covers side by side along a row (tiles of one height) count as one.
#pragma once

#include <cstddef>
#include <vector>

#include "stage/renderer.h"
#include "stage/types.h"

namespace stage {

class CoveredQuads {
 public:
  CoveredQuads() { covers_.reserve(kMostCovers); }
  // `quads` in the order they are drawn, `opaque[i]` whether quad i fills every pixel it covers
  // with an opaque colour. Sets `covered[i]` (resized to match) for each quad whose part inside
  // `frame` (pixels from 0, 0; an empty frame is unbounded) lies within covers drawn after it;
  // returns how many. Reuses its buffers, so a steady frame does not allocate.
  std::size_t find(const std::vector<Quad>& quads, const std::vector<char>& opaque, Size frame,
                   std::vector<char>& covered);

  // Covers smaller than this share of the frame are not looked for: they hide little.
  static constexpr float kLeastCoverShare = 1.0f / 64.0f;
  // Covers kept at once: later ones are not looked for.
  static constexpr std::size_t kMostCovers = 8;

 private:
  struct Box {
    float min_x, min_y, max_x, max_y;
    bool within(const Box& outer) const {
      return min_x >= outer.min_x && max_x <= outer.max_x && min_y >= outer.min_y &&
             max_y <= outer.max_y;
    }
  };
  // The box of an axis-aligned rectangle; false for any other quad (turned, sheared, not
  // numbers).
  static bool rectangle(const Quad& q, Box& out);
  // Adds a cover, joining it to the last one when the two make one rectangle.
  void add_cover(const Box& box);
  std::vector<Box> covers_;
};

}  // namespace stage
