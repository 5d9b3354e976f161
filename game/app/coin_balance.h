// Every change of the coin balance goes through here, so the balance stays within its 32 bits: a
// balance at either limit stays there instead of wrapping round to the other end.
#pragma once

#include <cstdint>
#include <limits>

#include "app/globals.h"

namespace game {

constexpr std::int32_t saturated_sum(std::int32_t balance, std::int64_t change) {
  const std::int64_t sum = static_cast<std::int64_t>(balance) + change;
  constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(sum < kLowest ? kLowest : (sum > kHighest ? kHighest : sum));
}

// Adds `change` (negative to spend) to COIN_TEMP, saturating at the 32-bit limits.
inline void change_coin_balance(std::int64_t change) {
  COIN_TEMP = saturated_sum(COIN_TEMP, change);
}

}  // namespace game
