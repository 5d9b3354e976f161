// A node's animated properties as raw float bits, so two ways of getting there can be compared
// bit for bit (a difference in the last bit shows).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "stage/node.h"

namespace bc_test {

inline std::uint32_t bits(float value) {
  std::uint32_t b = 0;
  std::memcpy(&b, &value, sizeof b);
  return b;
}

// Position, scale, rotation (bits) and opacity.
inline std::vector<std::uint32_t> state(const stage::Node& node) {
  return {bits(node.position().x), bits(node.position().y), bits(node.scale_x()),
          bits(node.scale_y()),    bits(node.rotation()),   node.opacity()};
}

}  // namespace bc_test
