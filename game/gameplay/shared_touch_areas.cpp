/*
 * Trims overlapping rectangles by plain edge arithmetic, keeping no state between calls. Both
 * entry points test for overlap first and rebuild what remains from its edges, so a cut may leave
 * an empty box but not a negative size. One returns a trimmed copy, the other rewrites the
 * caller's boxes in place.
 */
#include "gameplay/shared_touch_areas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace game {

namespace {

// Strict comparisons: boxes that merely share an edge do not overlap, so neighbours already split
// at one line are left alone.
bool overlap(const stage::Rect& a, const stage::Rect& b) {
  return a.min_x() < b.max_x() && b.min_x() < a.max_x() && a.min_y() < b.max_y() &&
         b.min_y() < a.max_y();
}

// A box from its edges; none wide or high where the edges cross.
stage::Rect between(float left, float bottom, float right, float top) {
  return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

}  // namespace

stage::Rect give_way(const SharedArea& area, const stage::Rect& other) {
  const stage::Rect& box = area.box;
  if (!overlap(box, other)) return box;
  const stage::Vec2 c = area.centre;
  // The four cuts, each valid when the centre stays on the kept side.
  const std::array<std::pair<bool, stage::Rect>, 4> cuts = {{
      {c.x <= other.min_x(), between(box.min_x(), box.min_y(), other.min_x(), box.max_y())},
      {c.x >= other.max_x(), between(other.max_x(), box.min_y(), box.max_x(), box.max_y())},
      {c.y <= other.min_y(), between(box.min_x(), box.min_y(), box.max_x(), other.min_y())},
      {c.y >= other.max_y(), between(box.min_x(), other.max_y(), box.max_x(), box.max_y())},
  }};
  stage::Rect best = box;
  // Below zero, so that even an empty valid cut replaces the uncut box.
  float best_area = -1.0f;
  for (const auto& [valid, cut] : cuts) {
    // With a 100 x 100 box at the origin, centre (50, 50), and a neighbour covering its corner
    // from (80, 70), the left cut keeps 8000 and the lower 7000, so the left wins. Ties keep the
    // earlier cut.
    if (valid && cut.width * cut.height > best_area) {
      best = cut;
      best_area = cut.width * cut.height;
    }
  }
  return best;
}

void share_between(std::span<SharedArea> areas) {
  for (std::size_t i = 0; i < areas.size(); ++i) {
    for (std::size_t j = i + 1; j < areas.size(); ++j) {
      // References: later pairs see boxes already cut, while the centres stay fixed.
      stage::Rect& a = areas[i].box;
      stage::Rect& b = areas[j].box;
      if (!overlap(a, b)) continue;
      const stage::Vec2 ca = areas[i].centre;
      const stage::Vec2 cb = areas[j].centre;
      const bool across_x = std::abs(ca.x - cb.x) >= std::abs(ca.y - cb.y);
      // Each keeps the side of the halfway line its centre lies on.
      stage::Rect& low = (across_x ? ca.x <= cb.x : ca.y <= cb.y) ? a : b;
      stage::Rect& high = &low == &a ? b : a;
      if (across_x) {
        const float line = (ca.x + cb.x) / 2.0f;
        low = between(low.min_x(), low.min_y(), std::min(low.max_x(), line), low.max_y());
        high = between(std::max(high.min_x(), line), high.min_y(), high.max_x(), high.max_y());
      } else {
        const float line = (ca.y + cb.y) / 2.0f;
        low = between(low.min_x(), low.min_y(), low.max_x(), std::min(low.max_y(), line));
        high = between(high.min_x(), std::max(high.min_y(), line), high.max_x(), high.max_y());
      }
    }
  }
}

}  // namespace game
