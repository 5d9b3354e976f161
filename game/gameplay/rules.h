// The numbers of the game's rules that more than one file needs: prices, patience, the freeze.
// Each is written here once, and every use reads it from here.
#pragma once

namespace game {

// Prices in coins.
inline constexpr int kTimeItemPrice = 500;  // the freeze and the extra time, each
inline constexpr int kHintPrice = 1000;
inline constexpr int kMagnetPrice = 800;
inline constexpr int kHeartPrice = 1500;

// How long a customer waits, in seconds: the heart booster makes every customer wait longer.
inline constexpr float kPatienceSeconds = 15.0f;
inline constexpr float kHeartPatienceSeconds = 20.0f;
constexpr float patience_seconds(bool heart_active) {
  return heart_active ? kHeartPatienceSeconds : kPatienceSeconds;
}

// How long a freeze holds the clock, the bars and the patience, in seconds.
inline constexpr float kFreezeSeconds = 20.0f;

}  // namespace game
