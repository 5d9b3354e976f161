// Numbers the platform's touch points as the engine's fingers. A platform names each touch point
// by an identifier of its own (any number, reused later); the engine wants 1 to kMaxFingers.
// A touch point that goes down takes the lowest number free, and gives it back when it lifts.
#pragma once

#include <array>
#include <cstdint>

#include "stage/touch.h"

namespace stage {

class FingerNumbers {
 public:
  // The number of a touch point going down, or 0 when it is already down or every number is
  // taken (the touch point is then ignored until it lifts).
  int press(std::int64_t id);
  // The number of a touch point that is down, or 0.
  int find(std::int64_t id) const;
  // The number a lifted touch point had (now free again), or 0 when it was not down.
  int release(std::int64_t id);
  // Forgets every touch point (the platform took them all away).
  void clear() { used_ = {}; }
  // True when no touch point is down.
  bool empty() const;

 private:
  std::array<bool, kMaxFingers> used_{};
  std::array<std::int64_t, kMaxFingers> ids_{};
};

}  // namespace stage
