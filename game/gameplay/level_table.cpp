// The play-state reset and the level's configuration, taken from UNLOCK_LEVELS when the
// gameplay scene is built.
#include "gameplay/level_table.h"

#include "app/globals.h"
#include "gameplay/play_screen.h"
#include "gameplay/rules.h"

void Play_Screen_1::reset_play_state_and_target() {
  for (game::CustomerRig& rig : Customer_Rigs) {
    rig.Blink_Blocked = 0;
    rig.Impatient_Shown = 0;
    rig.Displeased_Shown = 0;
  }
  Target_Effect_Pending = 1;
  Heart_Active = 0;
  Magnet_Active = 0;
  Stop_Active = 0;
  // The first level teaches the desk with the hint arrows on, without buying the booster.
  Hint_Active = UNLOCK_LEVELS == 1 ? 1 : 0;
  Touch_Enabled = 0;
  Score = 0;
  Next_Coin_Slot = 0;
  Served_Size = 0;
  Coin_1_Out = 0;
  Coin_2_Out = 0;
  Coin_3_Out = 0;
  Plate_Items.fill(0);
  Plate_Count = 0;
  Stop_Available = 0;
  Xtime_Available = 0;
  Hint_Available = 0;
  Magnet_Available = 0;
  Heart_Available = 0;
  Coin_Score_Tier = 0;
  Unlock_Picture_Number = 0;
  Customer_Kind_Count = 3;

  TARGET_TMP = game::target_score(UNLOCK_LEVELS);
}

void Play_Screen_1::apply_level_band() {
  LEVEL_LBL_TMP = UNLOCK_LEVELS;
  const std::size_t current = game::band_index(UNLOCK_LEVELS);
  const game::LevelBand& band = game::kLevelBands[current];
  Customer_Kind_Count = band.customer_kind_count;
  Coin_Score_Tier = band.coin_score_tier;
  Unlock_Picture_Number = band.unlock_picture_number;

  // Everything that entered at or before this band is on offer. Ingredient flags only rise:
  // those of later bands keep whatever an earlier scene of this run gave them.
  for (std::size_t i = 0; i <= current; ++i) {
    const game::LevelBand& earlier = game::kLevelBands[i];
    if (earlier.new_ingredient != 0) game::unlock_item_flag(earlier.new_ingredient) = 1;
    switch (earlier.new_offer) {
      case game::NewOffer::Freeze:
        Stop_Available = 1;
        break;
      case game::NewOffer::ExtraTime:
        Xtime_Available = 1;
        break;
      case game::NewOffer::Hint:
        Hint_Available = 1;
        break;
      case game::NewOffer::Magnet:
        Magnet_Available = 1;
        break;
      case game::NewOffer::Heart:
        Heart_Available = 1;
        break;
      case game::NewOffer::None:
        break;
    }
  }
}
