// Affine transform inversion, used to map world points into a node's own space.
#include "stage/types.h"

namespace stage {

Affine Affine::inverse() const {
  const float det = a * d - b * c;
  if (det == 0.0f) {
    // A node scaled to zero has no inside: send every point far away so that no hit test on it
    // can succeed, without producing NaNs that would poison later arithmetic.
    return {0.0f, 0.0f, 0.0f, 0.0f, -1.0e30f, -1.0e30f};
  }
  const float inv = 1.0f / det;
  const float ia = d * inv;
  const float ib = -b * inv;
  const float ic = -c * inv;
  const float id = a * inv;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace stage
