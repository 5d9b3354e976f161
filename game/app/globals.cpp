/*
 * Defines the storage behind the game's global state and lets code reach the numbered flags by
 * index. Each variable starts from the constants and constexpr functions in launch_values.h, so it
 * has its value before any dynamic initialiser runs. Two private pointer tables map a level or
 * ingredient number to its named variable, and the two accessors return references through them.
 * Reading or writing through an accessor therefore touches the same integer as using the name
 * directly. The progress store relies on this when it seeds from, loads into and resets the flags
 * in loops.
 */
#include "app/globals.h"

#include <array>
#include <cassert>

#include "app/launch_values.h"

using game::launch::item_flag;
using game::launch::level_flag;

// Sound starts on, so a silent launch has to lower this before finished_launching tests it: the
// desktop main does so for --mute, and load_sound_setting does so for a saved switch.
std::int32_t MUSIC = game::launch::kMusic;
// A level number rather than a flag, despite the similar name, so it has no slot in kLevelFlags.
// The progress store does not save it, and each process starts at 1 again.
std::int32_t UNLOCK_LEVELS = game::launch::kUnlockLevels;
// On a first run this 0 is what seeding writes as the stored balance. load_progress then replaces
// it with the stored value, so the order is seed first, load second.
std::int32_t COIN_TEMP = game::launch::kCoinTemp;
std::int32_t TARGET_TMP = game::launch::kTargetTmp;
std::int32_t LEVEL_LBL_TMP = game::launch::kLevelLblTmp;
// Holds 0 only until seed_store_if_first_run overwrites it with the stored marker; the decision to
// write the marker rests on that stored value, not on this one.
std::int32_t ONE_TIME_LOAD = game::launch::kOneTimeLoad;

// clang-format off
std::int32_t
    UNLOCK_LEVEL_1 = level_flag(1), UNLOCK_LEVEL_2 = level_flag(2), UNLOCK_LEVEL_3 = level_flag(3),
    UNLOCK_LEVEL_4 = level_flag(4), UNLOCK_LEVEL_5 = level_flag(5), UNLOCK_LEVEL_6 = level_flag(6),
    UNLOCK_LEVEL_7 = level_flag(7), UNLOCK_LEVEL_8 = level_flag(8), UNLOCK_LEVEL_9 = level_flag(9),
    UNLOCK_LEVEL_10 = level_flag(10), UNLOCK_LEVEL_11 = level_flag(11), UNLOCK_LEVEL_12 = level_flag(12),
    UNLOCK_LEVEL_13 = level_flag(13), UNLOCK_LEVEL_14 = level_flag(14), UNLOCK_LEVEL_15 = level_flag(15),
    UNLOCK_LEVEL_16 = level_flag(16), UNLOCK_LEVEL_17 = level_flag(17), UNLOCK_LEVEL_18 = level_flag(18),
    UNLOCK_LEVEL_19 = level_flag(19), UNLOCK_LEVEL_20 = level_flag(20), UNLOCK_LEVEL_21 = level_flag(21),
    UNLOCK_LEVEL_22 = level_flag(22), UNLOCK_LEVEL_23 = level_flag(23), UNLOCK_LEVEL_24 = level_flag(24),
    UNLOCK_LEVEL_25 = level_flag(25), UNLOCK_LEVEL_26 = level_flag(26), UNLOCK_LEVEL_27 = level_flag(27),
    UNLOCK_LEVEL_28 = level_flag(28), UNLOCK_LEVEL_29 = level_flag(29), UNLOCK_LEVEL_30 = level_flag(30),
    UNLOCK_LEVEL_31 = level_flag(31), UNLOCK_LEVEL_32 = level_flag(32), UNLOCK_LEVEL_33 = level_flag(33),
    UNLOCK_LEVEL_34 = level_flag(34), UNLOCK_LEVEL_35 = level_flag(35), UNLOCK_LEVEL_36 = level_flag(36),
    UNLOCK_LEVEL_37 = level_flag(37), UNLOCK_LEVEL_38 = level_flag(38), UNLOCK_LEVEL_39 = level_flag(39),
    UNLOCK_LEVEL_40 = level_flag(40), UNLOCK_LEVEL_41 = level_flag(41), UNLOCK_LEVEL_42 = level_flag(42),
    UNLOCK_LEVEL_43 = level_flag(43), UNLOCK_LEVEL_44 = level_flag(44), UNLOCK_LEVEL_45 = level_flag(45),
    UNLOCK_LEVEL_46 = level_flag(46), UNLOCK_LEVEL_47 = level_flag(47), UNLOCK_LEVEL_48 = level_flag(48),
    UNLOCK_LEVEL_49 = level_flag(49), UNLOCK_LEVEL_50 = level_flag(50), UNLOCK_LEVEL_51 = level_flag(51),
    UNLOCK_LEVEL_52 = level_flag(52), UNLOCK_LEVEL_53 = level_flag(53), UNLOCK_LEVEL_54 = level_flag(54),
    UNLOCK_LEVEL_55 = level_flag(55), UNLOCK_LEVEL_56 = level_flag(56), UNLOCK_LEVEL_57 = level_flag(57),
    UNLOCK_LEVEL_58 = level_flag(58), UNLOCK_LEVEL_59 = level_flag(59), UNLOCK_LEVEL_60 = level_flag(60),
    UNLOCK_LEVEL_61 = level_flag(61), UNLOCK_LEVEL_62 = level_flag(62), UNLOCK_LEVEL_63 = level_flag(63),
    UNLOCK_LEVEL_64 = level_flag(64), UNLOCK_LEVEL_65 = level_flag(65), UNLOCK_LEVEL_66 = level_flag(66),
    UNLOCK_LEVEL_67 = level_flag(67), UNLOCK_LEVEL_68 = level_flag(68), UNLOCK_LEVEL_69 = level_flag(69),
    UNLOCK_LEVEL_70 = level_flag(70);

// item_flag gives 1 for 1, 4, 5, 9 and 13, so UNLOCK_ITEM_4 starts at 1 and UNLOCK_ITEM_2 at 0.
// The progress store has no keys for these, so loading progress leaves them as they are.
std::int32_t
    UNLOCK_ITEM_1 = item_flag(1), UNLOCK_ITEM_2 = item_flag(2), UNLOCK_ITEM_3 = item_flag(3),
    UNLOCK_ITEM_4 = item_flag(4), UNLOCK_ITEM_5 = item_flag(5), UNLOCK_ITEM_6 = item_flag(6),
    UNLOCK_ITEM_7 = item_flag(7), UNLOCK_ITEM_8 = item_flag(8), UNLOCK_ITEM_9 = item_flag(9),
    UNLOCK_ITEM_10 = item_flag(10), UNLOCK_ITEM_11 = item_flag(11), UNLOCK_ITEM_12 = item_flag(12),
    UNLOCK_ITEM_13 = item_flag(13), UNLOCK_ITEM_14 = item_flag(14), UNLOCK_ITEM_15 = item_flag(15),
    UNLOCK_ITEM_16 = item_flag(16), UNLOCK_ITEM_17 = item_flag(17), UNLOCK_ITEM_18 = item_flag(18);
// clang-format on

namespace game {
namespace {

// Slot 0 is a null filler so that level n sits at index n, giving 71 slots for 70 levels. The
// order must follow the numbers, since a swapped pair would save one level's flag under another's
// key. Raising kLevelCount without adding entries still compiles and leaves null pointers at the
// end.
const std::array<std::int32_t*, kLevelCount + 1> kLevelFlags = {
    nullptr,          &UNLOCK_LEVEL_1,  &UNLOCK_LEVEL_2,  &UNLOCK_LEVEL_3,  &UNLOCK_LEVEL_4,
    &UNLOCK_LEVEL_5,  &UNLOCK_LEVEL_6,  &UNLOCK_LEVEL_7,  &UNLOCK_LEVEL_8,  &UNLOCK_LEVEL_9,
    &UNLOCK_LEVEL_10, &UNLOCK_LEVEL_11, &UNLOCK_LEVEL_12, &UNLOCK_LEVEL_13, &UNLOCK_LEVEL_14,
    &UNLOCK_LEVEL_15, &UNLOCK_LEVEL_16, &UNLOCK_LEVEL_17, &UNLOCK_LEVEL_18, &UNLOCK_LEVEL_19,
    &UNLOCK_LEVEL_20, &UNLOCK_LEVEL_21, &UNLOCK_LEVEL_22, &UNLOCK_LEVEL_23, &UNLOCK_LEVEL_24,
    &UNLOCK_LEVEL_25, &UNLOCK_LEVEL_26, &UNLOCK_LEVEL_27, &UNLOCK_LEVEL_28, &UNLOCK_LEVEL_29,
    &UNLOCK_LEVEL_30, &UNLOCK_LEVEL_31, &UNLOCK_LEVEL_32, &UNLOCK_LEVEL_33, &UNLOCK_LEVEL_34,
    &UNLOCK_LEVEL_35, &UNLOCK_LEVEL_36, &UNLOCK_LEVEL_37, &UNLOCK_LEVEL_38, &UNLOCK_LEVEL_39,
    &UNLOCK_LEVEL_40, &UNLOCK_LEVEL_41, &UNLOCK_LEVEL_42, &UNLOCK_LEVEL_43, &UNLOCK_LEVEL_44,
    &UNLOCK_LEVEL_45, &UNLOCK_LEVEL_46, &UNLOCK_LEVEL_47, &UNLOCK_LEVEL_48, &UNLOCK_LEVEL_49,
    &UNLOCK_LEVEL_50, &UNLOCK_LEVEL_51, &UNLOCK_LEVEL_52, &UNLOCK_LEVEL_53, &UNLOCK_LEVEL_54,
    &UNLOCK_LEVEL_55, &UNLOCK_LEVEL_56, &UNLOCK_LEVEL_57, &UNLOCK_LEVEL_58, &UNLOCK_LEVEL_59,
    &UNLOCK_LEVEL_60, &UNLOCK_LEVEL_61, &UNLOCK_LEVEL_62, &UNLOCK_LEVEL_63, &UNLOCK_LEVEL_64,
    &UNLOCK_LEVEL_65, &UNLOCK_LEVEL_66, &UNLOCK_LEVEL_67, &UNLOCK_LEVEL_68, &UNLOCK_LEVEL_69,
    &UNLOCK_LEVEL_70};

// Same layout as the level table: 19 slots, with ingredient 18 in the last one.
const std::array<std::int32_t*, kIngredientCount + 1> kItemFlags = {
    nullptr,         &UNLOCK_ITEM_1,  &UNLOCK_ITEM_2,  &UNLOCK_ITEM_3,  &UNLOCK_ITEM_4,
    &UNLOCK_ITEM_5,  &UNLOCK_ITEM_6,  &UNLOCK_ITEM_7,  &UNLOCK_ITEM_8,  &UNLOCK_ITEM_9,
    &UNLOCK_ITEM_10, &UNLOCK_ITEM_11, &UNLOCK_ITEM_12, &UNLOCK_ITEM_13, &UNLOCK_ITEM_14,
    &UNLOCK_ITEM_15, &UNLOCK_ITEM_16, &UNLOCK_ITEM_17, &UNLOCK_ITEM_18};

}  // namespace

// The reference stays valid for the whole process, because it refers to a global variable.
std::int32_t& unlock_level_flag(int level) {
  // With NDEBUG defined this check vanishes, so callers must keep to 1..70 themselves.
  // UNLOCK_LEVELS can stand at 71 after the last level and must not be passed here then.
  assert(level >= 1 && level <= kLevelCount);
  return *kLevelFlags[static_cast<std::size_t>(level)];
}

std::int32_t& unlock_item_flag(int ingredient) {
  // The lower bound matters as much as the upper: 0 is a valid index of the array, but its slot
  // holds a null pointer.
  assert(ingredient >= 1 && ingredient <= kIngredientCount);
  return *kItemFlags[static_cast<std::size_t>(ingredient)];
}

}  // namespace game
