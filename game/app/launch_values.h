// The values the process-wide game globals hold when the game starts, before the progress store
// is read: the globals are defined with them, and tests put them back between runs.
#pragma once

#include <cstdint>

namespace game::launch {

inline constexpr std::int32_t kMusic = 1;
inline constexpr std::int32_t kUnlockLevels = 1;
inline constexpr std::int32_t kCoinTemp = 0;
inline constexpr std::int32_t kTargetTmp = 0;
inline constexpr std::int32_t kLevelLblTmp = 1;
inline constexpr std::int32_t kOneTimeLoad = 0;

// Only level 1 is open at launch.
constexpr std::int32_t level_flag(int level) {
  return level == 1 ? 1 : 0;
}

// Ingredients 1, 4, 5, 9 and 13 are on offer from the very first level.
constexpr std::int32_t item_flag(int ingredient) {
  return (ingredient == 1 || ingredient == 4 || ingredient == 5 || ingredient == 9 ||
          ingredient == 13)
             ? 1
             : 0;
}

}  // namespace game::launch
