// The level's configuration as the player meets it on entering a level: target, customers,
// ingredients and lock boxes, time items and boosters, coin tier and announcement.
#include "gameplay/level_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.h"
#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;

// One row of expected values for a level. The rows of the suite fill it by position, so a field
// that is added or moved here shifts every value after it in all of them.
struct LevelCase {
  int level;
  int target;
  int kinds;
  // Matched in this order to Stop_Available, Xtime_Available, Hint_Available, Magnet_Available and
  // Heart_Available. The row for level 16 reads true, false, true, false, false: freeze and hint
  // are offered, the other three are not.
  bool freeze, extra_time, hint, magnet, heart;
  int tier;
  int picture;
  // Compared as a whole vector, so a missing number, an extra one or a different order fails the
  // case. The rows list them in ascending order.
  std::vector<int> ingredients;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LevelCase. Without it a failing case would print as raw bytes.
void PrintTo(const LevelCase& c, std::ostream* out) {
  *out << "level " << c.level;
}

class LevelConfiguration : public GameplayTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelConfiguration, EnteringTheLevelInAFreshRunGivesItsBand) {
  const LevelCase& expected = GetParam();
  Play_Screen_1* play = enter_level(expected.level);
  // Fatal, because everything below reads through the pointer.
  ASSERT_NE(play, nullptr);

  EXPECT_EQ(TARGET_TMP, expected.target);
  EXPECT_EQ(LEVEL_LBL_TMP, expected.level);
  EXPECT_EQ(play->level_config().Customer_Kind_Count, expected.kinds);
  EXPECT_EQ(play->level_config().Stop_Available, expected.freeze);
  EXPECT_EQ(play->level_config().Xtime_Available, expected.extra_time);
  EXPECT_EQ(play->level_config().Hint_Available, expected.hint);
  EXPECT_EQ(play->level_config().Magnet_Available, expected.magnet);
  EXPECT_EQ(play->level_config().Heart_Available, expected.heart);
  EXPECT_EQ(play->level_config().Coin_Score_Tier, expected.tier);
  EXPECT_EQ(play->level_config().Unlock_Picture_Number, expected.picture);
  EXPECT_EQ(gameplay_test::offered_ingredients(), expected.ingredients);
  // Only the first level shows the hint arrows without the booster.
  EXPECT_EQ(play->play_state().Hint_Active, expected.level == 1 ? 1 : 0);
  // A score of zero is written with two digits: level 1 shows "00/50".
  EXPECT_EQ(play->counter().Score_Label->text(), "00/" + std::to_string(expected.target));
  EXPECT_EQ(play->customer_cycle().state().Customer_Kind, game::Girl);
}

// The set expected at levels 1 and 3. The other rows contain these five numbers as well, from
// level 4 on together with 15.
const std::vector<int> kStarters = {1, 4, 5, 9, 13};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Bands, LevelConfiguration,
    ::testing::Values(
        LevelCase{1, 50, 3, false, false, false, false, false, 0, 0, kStarters},
        LevelCase{3, 70, 3, false, false, false, false, false, 0, 0, kStarters},
        LevelCase{4, 72, 3, false, false, false, false, false, 0, 15, {1, 4, 5, 9, 13, 15}},
        LevelCase{8, 80, 3, true, false, false, false, false, 0, 51, {1, 4, 5, 9, 13, 15}},
        LevelCase{16, 96, 3, true, false, true, false, false, 1, 6, {1, 4, 5, 6, 7, 9, 13, 15}},
        LevelCase{19, 102, 4, true, false, true, false, false, 1, 104, {1, 4, 5, 6, 7, 9, 13, 15}},
        LevelCase{31, 126, 4, true, true, true, false, false, 2, 52,
                  {1, 4, 5, 6, 7, 9, 12, 13, 15, 16}},
        LevelCase{32, 128, 4, true, true, true, false, false, 2, 3,
                  {1, 3, 4, 5, 6, 7, 9, 12, 13, 15, 16}},
        LevelCase{44, 152, 5, true, true, true, true, false, 3, 54,
                  {1, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 15, 16}},
        LevelCase{59, 182, 6, true, true, true, true, true, 4, 55,
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17}},
        LevelCase{63, 190, 7, true, true, true, true, true, 4, 107,
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
        LevelCase{70, 204, 7, true, true, true, true, true, 4, 18,
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}}), bc_test::CaseName());
// clang-format on

class LevelTable : public GameplayTest {};

// The targets of the level bands, level by level: the first three levels step by ten, every
// later level by two, from 72 at level 4 to 204 at level 70.
TEST_F(LevelTable, EveryLevelHasTheTargetOfItsBand) {
  // clang-format off
  const int kTargets[70] = {
       50,  60,  70,  72,  74,  76,  78,  80,  82,  84,   // levels  1 - 10
       86,  88,  90,  92,  94,  96,  98, 100, 102, 104,   // levels 11 - 20
      106, 108, 110, 112, 114, 116, 118, 120, 122, 124,   // levels 21 - 30
      126, 128, 130, 132, 134, 136, 138, 140, 142, 144,   // levels 31 - 40
      146, 148, 150, 152, 154, 156, 158, 160, 162, 164,   // levels 41 - 50
      166, 168, 170, 172, 174, 176, 178, 180, 182, 184,   // levels 51 - 60
      186, 188, 190, 192, 194, 196, 198, 200, 202, 204};  // levels 61 - 70
  // clang-format on
  for (int level = 1; level <= 70; ++level) {
    // The table counts from zero and levels from one, so level 4 reads entry 3, which is 72.
    EXPECT_EQ(game::target_score(level), kTargets[level - 1]) << "level " << level;
  }
}

TEST_F(LevelTable, BandsCoverEveryLevelOnceAndAnnounceTheTwentyTwoNovelties) {
  // The first level that no band has covered so far.
  int next = 1;
  for (const game::LevelBand& band : game::kLevelBands) {
    // A gap or an overlap shows up here: after a band that ends at level 3 the next one has to
    // begin at 4.
    EXPECT_EQ(band.first_level, next);
    // Needed beside the check above, since a reversed band from 5 to 4 would leave the chain of
    // first levels unbroken.
    EXPECT_LE(band.first_level, band.last_level);
    next = band.last_level + 1;
  }
  // One past the last level, so the bands end exactly at 70.
  EXPECT_EQ(next, 71);
  std::vector<int> announced;
  for (int level = 1; level <= 70; ++level) {
    if (game::is_announcement_level(level)) announced.push_back(level);
  }
  EXPECT_EQ(announced, (std::vector<int>{4,  8,  11, 14, 16, 19, 21, 26, 31, 32, 36,
                                         38, 41, 44, 46, 51, 53, 56, 59, 61, 63, 66}));
}

TEST_F(LevelTable, ReplayingALowLevelKeepsTheHigherLevelsIngredientsButNothingElse) {
  // Entered only for what it leaves behind in the unlock flags. Its layer is not kept, because the
  // next call enters another level.
  ASSERT_NE(enter_level(40), nullptr);
  Play_Screen_1* play = enter_level(5);
  ASSERT_NE(play, nullptr);
  ASSERT_EQ(game_test::running_layer<Play_Screen_1>(), play);

  EXPECT_EQ(TARGET_TMP, 74);
  EXPECT_EQ(play->level_config().Customer_Kind_Count, 3);
  // One sum stands for five checks: it is zero when none of the boosters and time items is on
  // offer.
  EXPECT_EQ(play->level_config().Stop_Available + play->level_config().Xtime_Available +
                play->level_config().Hint_Available + play->level_config().Magnet_Available +
                play->level_config().Heart_Available,
            0);
  EXPECT_EQ(play->level_config().Coin_Score_Tier, 0);
  // Level 4 announces picture 15 and the next announcement comes at level 8, so level 5 still
  // carries 15.
  EXPECT_EQ(play->level_config().Unlock_Picture_Number, 15);
  // Level 5 in a fresh run would offer 1, 4, 5, 9, 13 and 15. The numbers 3, 6, 7, 8, 12 and 16
  // remain from level 40.
  EXPECT_EQ(gameplay_test::offered_ingredients(),
            (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 12, 13, 15, 16}));
  // The lock boxes follow the flags, not the band.
  for (int n = 1; n <= 18; ++n) {
    const bool locked = game::unlock_item_flag(n) == 0;
    const stage::Vec2 slot = Play_Screen_1::desk_slot(n);
    // Indexed by the ingredient number itself, from 1 to 18, with no shift by one.
    const stage::Vec2 at = play->counter().Locked_Boxes[static_cast<std::size_t>(n)]->position();
    const stage::Vec2 parked{50000, 50000};
    // Both outcomes are checked: a locked ingredient has its box on the desk slot, an unlocked one
    // has it parked far off the screen.
    EXPECT_EQ(at, locked ? slot : parked) << "slot " << n;
  }
}

TEST_F(LevelTable, RestartingALevelGivesAFreshPlayState) {
  Play_Screen_1* first = start_playing(2);
  ASSERT_NE(first, nullptr);
  harness().advance(3.0);
  // Proves that the clock has run, as otherwise the full 60 seconds expected below would say
  // nothing about a reset.
  ASSERT_LT(first->level_clock().state().Seconds_Left, 60);

  // Enters the level without starting play, which is why touch is still expected to be off. From
  // here on only the new layer is read.
  Play_Screen_1* again = enter_level(2);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->level_clock().state().Seconds_Left, 60);
  EXPECT_EQ(again->play_state().Score, 0);
  EXPECT_EQ(again->customer_cycle().state().Patience_Left, 15.0f);
  EXPECT_EQ(again->play_state().Touch_Enabled, 0);
  EXPECT_EQ(again->customer_cycle().state().Customer_Kind, game::Girl);
  EXPECT_EQ(TARGET_TMP, 60);
}

}  // namespace
