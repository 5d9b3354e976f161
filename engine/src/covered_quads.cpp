#include "stage/covered_quads.h"

#include <algorithm>
#include <cmath>

namespace stage {
namespace {

// Covers this close count as touching: corners computed apart differ in the last bits.
constexpr float kSeam = 0.01f;

}  // namespace

bool CoveredQuads::rectangle(const Quad& q, Box& out) {
  const Vec2* c = q.corners;
  for (const Vec2& p : q.corners) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  }
  // Edges along the axes: 0-1 and 2-3 level and 1-2 and 3-0 upright, or the other way round
  // (a quarter turn), each to within a hundredth of a pixel.
  const auto same = [](float a, float b) { return std::abs(a - b) <= kSeam; };
  const bool level_first =
      same(c[0].y, c[1].y) && same(c[2].y, c[3].y) && same(c[1].x, c[2].x) && same(c[3].x, c[0].x);
  const bool upright_first =
      same(c[0].x, c[1].x) && same(c[2].x, c[3].x) && same(c[1].y, c[2].y) && same(c[3].y, c[0].y);
  if (!level_first && !upright_first) return false;
  // The box the four corners surely cover: the inner one where they are a hair apart.
  out = {std::max(std::min(c[0].x, c[2].x), std::min(c[1].x, c[3].x)),
         std::max(std::min(c[0].y, c[2].y), std::min(c[1].y, c[3].y)),
         std::min(std::max(c[0].x, c[2].x), std::max(c[1].x, c[3].x)),
         std::min(std::max(c[0].y, c[2].y), std::max(c[1].y, c[3].y))};
  return true;
}

void CoveredQuads::add_cover(const Box& box) {
  if (!covers_.empty()) {
    Box& last = covers_.back();
    const bool same_rows =
        std::abs(last.min_y - box.min_y) <= kSeam && std::abs(last.max_y - box.max_y) <= kSeam;
    const bool touching =
        std::abs(last.min_x - box.max_x) <= kSeam || std::abs(box.min_x - last.max_x) <= kSeam;
    if (same_rows && touching) {
      last.min_x = std::min(last.min_x, box.min_x);
      last.max_x = std::max(last.max_x, box.max_x);
      last.min_y = std::max(last.min_y, box.min_y);  // the rows both cover
      last.max_y = std::min(last.max_y, box.max_y);
      return;
    }
  }
  if (covers_.size() < kMostCovers) covers_.push_back(box);
}

std::size_t CoveredQuads::find(const std::vector<Quad>& quads, const std::vector<char>& opaque,
                               Size frame, std::vector<char>& covered) {
  covered.assign(quads.size(), 0);
  covers_.clear();
  const bool bounded = frame.width > 0.0f && frame.height > 0.0f;
  const float least_area = bounded ? kLeastCoverShare * frame.width * frame.height : 0.0f;
  std::size_t found = 0;
  // From the last quad back: every cover met so far is drawn after the quad at hand.
  for (std::size_t i = quads.size(); i-- > 0;) {
    Box box{};
    const bool is_rectangle = rectangle(quads[i], box);
    Box seen = box;
    if (!is_rectangle) {
      // Only its bounds matter for being hidden.
      seen = {quads[i].corners[0].x, quads[i].corners[0].y, quads[i].corners[0].x,
              quads[i].corners[0].y};
      for (const Vec2& p : quads[i].corners) {
        seen.min_x = std::min(seen.min_x, p.x);
        seen.max_x = std::max(seen.max_x, p.x);
        seen.min_y = std::min(seen.min_y, p.y);
        seen.max_y = std::max(seen.max_y, p.y);
      }
    }
    if (bounded) {
      // Only the part on the frame has to be hidden.
      seen.min_x = std::max(seen.min_x, 0.0f);
      seen.min_y = std::max(seen.min_y, 0.0f);
      seen.max_x = std::min(seen.max_x, frame.width);
      seen.max_y = std::min(seen.max_y, frame.height);
    }
    const bool hidden = !covers_.empty() &&
                        std::isfinite(seen.min_x + seen.max_x + seen.min_y + seen.max_y) &&
                        std::any_of(covers_.begin(), covers_.end(),
                                    [&](const Box& cover) { return seen.within(cover); });
    if (hidden) {
      covered[i] = 1;
      ++found;
      continue;
    }
    if (is_rectangle && opaque[i] != 0 &&
        (box.max_x - box.min_x) * (box.max_y - box.min_y) >= least_area) {
      add_cover(box);
    }
  }
  return found;
}

}  // namespace stage
