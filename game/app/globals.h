// The process-wide game state: the sound switch, the level being played, the open levels, the
// ingredients on offer, the coin balance and the configuration of the level being built. Every
// value is a signed 32-bit integer that lives for the whole process.
#pragma once

#include <cstdint>

extern std::int32_t MUSIC;          // 1: music and sound effects are on
extern std::int32_t UNLOCK_LEVELS;  // number of the level being played (71 after the last)
extern std::int32_t COIN_TEMP;      // coin balance
extern std::int32_t TARGET_TMP;     // target score of the level being played
extern std::int32_t LEVEL_LBL_TMP;  // level number shown on the level start popup
extern std::int32_t ONE_TIME_LOAD;  // 1 once the store has been seeded

// Level n is open (1) or locked (0).
extern std::int32_t UNLOCK_LEVEL_1, UNLOCK_LEVEL_2, UNLOCK_LEVEL_3, UNLOCK_LEVEL_4, UNLOCK_LEVEL_5,
    UNLOCK_LEVEL_6, UNLOCK_LEVEL_7, UNLOCK_LEVEL_8, UNLOCK_LEVEL_9, UNLOCK_LEVEL_10,
    UNLOCK_LEVEL_11, UNLOCK_LEVEL_12, UNLOCK_LEVEL_13, UNLOCK_LEVEL_14, UNLOCK_LEVEL_15,
    UNLOCK_LEVEL_16, UNLOCK_LEVEL_17, UNLOCK_LEVEL_18, UNLOCK_LEVEL_19, UNLOCK_LEVEL_20,
    UNLOCK_LEVEL_21, UNLOCK_LEVEL_22, UNLOCK_LEVEL_23, UNLOCK_LEVEL_24, UNLOCK_LEVEL_25,
    UNLOCK_LEVEL_26, UNLOCK_LEVEL_27, UNLOCK_LEVEL_28, UNLOCK_LEVEL_29, UNLOCK_LEVEL_30,
    UNLOCK_LEVEL_31, UNLOCK_LEVEL_32, UNLOCK_LEVEL_33, UNLOCK_LEVEL_34, UNLOCK_LEVEL_35,
    UNLOCK_LEVEL_36, UNLOCK_LEVEL_37, UNLOCK_LEVEL_38, UNLOCK_LEVEL_39, UNLOCK_LEVEL_40,
    UNLOCK_LEVEL_41, UNLOCK_LEVEL_42, UNLOCK_LEVEL_43, UNLOCK_LEVEL_44, UNLOCK_LEVEL_45,
    UNLOCK_LEVEL_46, UNLOCK_LEVEL_47, UNLOCK_LEVEL_48, UNLOCK_LEVEL_49, UNLOCK_LEVEL_50,
    UNLOCK_LEVEL_51, UNLOCK_LEVEL_52, UNLOCK_LEVEL_53, UNLOCK_LEVEL_54, UNLOCK_LEVEL_55,
    UNLOCK_LEVEL_56, UNLOCK_LEVEL_57, UNLOCK_LEVEL_58, UNLOCK_LEVEL_59, UNLOCK_LEVEL_60,
    UNLOCK_LEVEL_61, UNLOCK_LEVEL_62, UNLOCK_LEVEL_63, UNLOCK_LEVEL_64, UNLOCK_LEVEL_65,
    UNLOCK_LEVEL_66, UNLOCK_LEVEL_67, UNLOCK_LEVEL_68, UNLOCK_LEVEL_69, UNLOCK_LEVEL_70;

// Ingredient n is on offer at the item desk (1) or shown locked (0); these only ever rise.
extern std::int32_t UNLOCK_ITEM_1, UNLOCK_ITEM_2, UNLOCK_ITEM_3, UNLOCK_ITEM_4, UNLOCK_ITEM_5,
    UNLOCK_ITEM_6, UNLOCK_ITEM_7, UNLOCK_ITEM_8, UNLOCK_ITEM_9, UNLOCK_ITEM_10, UNLOCK_ITEM_11,
    UNLOCK_ITEM_12, UNLOCK_ITEM_13, UNLOCK_ITEM_14, UNLOCK_ITEM_15, UNLOCK_ITEM_16, UNLOCK_ITEM_17,
    UNLOCK_ITEM_18;

namespace game {

constexpr int kLevelCount = 70;
constexpr int kIngredientCount = 18;

// The flag of level n (1..70), so loops need not spell out seventy names.
std::int32_t& unlock_level_flag(int level);
// The flag of ingredient n (1..18).
std::int32_t& unlock_item_flag(int ingredient);

}  // namespace game
