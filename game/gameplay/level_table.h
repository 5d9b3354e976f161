// The per-level configuration: one rule for the target score and a table of level bands (the
// first three levels, then 22 bands that each open with a novelty). A band holds on every level
// from its first to its last; whatever enters in a band stays in every later band, so the offer
// of a level is the sum of its band and all the bands before it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace game {

// The time item or booster a band brings into the game.
enum class NewOffer : std::uint8_t { None, Freeze, ExtraTime, Hint, Magnet, Heart };

struct LevelBand {
  int first_level;
  int last_level;
  int customer_kind_count;  // how many entries of Kind_Pool come to the counter
  int new_ingredient;       // 0: none
  NewOffer new_offer;
  int coin_score_tier;        // each collected coin adds 5 x tier extra score
  int unlock_picture_number;  // the novelty the announcement shows ("Item_Desk_%d.png")
};

// clang-format off
inline constexpr std::array<LevelBand, 23> kLevelBands = {{
    {1, 3, 3, 0, NewOffer::None, 0, 0},
    {4, 7, 3, 15, NewOffer::None, 0, 15},
    {8, 10, 3, 0, NewOffer::Freeze, 0, 51},
    {11, 13, 3, 7, NewOffer::None, 0, 7},
    {14, 15, 3, 0, NewOffer::Hint, 0, 53},
    {16, 18, 3, 6, NewOffer::None, 1, 6},
    {19, 20, 4, 0, NewOffer::None, 1, 104},
    {21, 25, 4, 12, NewOffer::None, 1, 12},
    {26, 30, 4, 16, NewOffer::None, 1, 16},
    {31, 31, 4, 0, NewOffer::ExtraTime, 2, 52},
    {32, 35, 4, 3, NewOffer::None, 2, 3},
    {36, 37, 4, 8, NewOffer::None, 2, 8},
    {38, 40, 5, 0, NewOffer::None, 2, 105},
    {41, 43, 5, 11, NewOffer::None, 3, 11},
    {44, 45, 5, 0, NewOffer::Magnet, 3, 54},
    {46, 50, 5, 2, NewOffer::None, 3, 2},
    {51, 52, 5, 14, NewOffer::None, 3, 14},
    {53, 55, 6, 0, NewOffer::None, 3, 106},
    {56, 58, 6, 17, NewOffer::None, 4, 17},
    {59, 60, 6, 0, NewOffer::Heart, 4, 55},
    {61, 62, 6, 10, NewOffer::None, 4, 10},
    {63, 65, 7, 0, NewOffer::None, 4, 107},
    {66, 70, 7, 18, NewOffer::None, 4, 18},
}};
// clang-format on

// Target score of level `level`: 50, 60, 70 for the first three, then 64 + 2 x level.
constexpr int target_score(int level) {
  if (level <= 1) return 50;
  if (level == 2) return 60;
  if (level == 3) return 70;
  return 64 + 2 * level;
}

// Index into kLevelBands of the band holding `level`; levels outside 1..70 use the nearest band.
constexpr std::size_t band_index(int level) {
  for (std::size_t i = 0; i < kLevelBands.size(); ++i) {
    if (level <= kLevelBands[i].last_level) return i;
  }
  return kLevelBands.size() - 1;
}

// The levels that announce a novelty before the start popup: the first level of every band
// from level 4 on.
constexpr bool is_announcement_level(int level) {
  for (std::size_t i = 1; i < kLevelBands.size(); ++i) {
    if (kLevelBands[i].first_level == level) return true;
  }
  return false;
}

}  // namespace game
