// Engine-internal: turns float seconds into double seconds through their shortest decimal form.
//
// Durations reach the engine as floats (0.001f, 1/60.f). Widening them bit for bit would make a
// thousand 0.001 s intervals last 1.0000000475 s and drop the last call of a long run; going
// through the decimal the float stands for keeps 0.001f exactly 0.001 in the double arithmetic
// the scheduler accumulates in.
#pragma once

#include "decimal.h"

namespace stage::detail {

inline double decimal_seconds(float seconds) {
  return shortest_decimal(seconds);
}

}  // namespace stage::detail
