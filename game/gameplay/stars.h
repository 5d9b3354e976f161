// The stars a completed level earns, by its final score: one from 20 points, two from 80, three
// from 120. The level complete popup shows them and the state record reports them.
#pragma once

namespace game {

inline constexpr int kOneStarScore = 20;
inline constexpr int kTwoStarScore = 80;
inline constexpr int kThreeStarScore = 120;

constexpr int stars_for_score(int score) {
  if (score >= kThreeStarScore) return 3;
  if (score >= kTwoStarScore) return 2;
  if (score >= kOneStarScore) return 1;
  return 0;
}

}  // namespace game
