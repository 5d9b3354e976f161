// Seeding, loading and saving the player's progress. Every write goes straight to the store and
// is flushed at once, key by key, so a crash between two writes loses at most the later one.
#include "app/progress_store.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "app/globals.h"
#include "app/launch_values.h"
#include "stage/director.h"

namespace game {
namespace {

void write_and_flush(std::string_view key, std::int32_t value) {
  stage::KeyValueStore& store = stage::director().store();
  store.set_int(key, value);
  store.flush();
}

}  // namespace

std::string unlock_level_key(int level) {
  return "UNLOCK_LEVEL_" + std::to_string(level) + "_KEY";
}

void seed_store_if_first_run() {
  stage::KeyValueStore& store = stage::director().store();
  ONE_TIME_LOAD = store.get_int(kOneTimeLoadKey);

  // Seeding writes one key at a time, so a first launch stopped part-way leaves some keys
  // behind, and a store can lose its marker alone. Every key that is absent gets its launch
  // value, in the first run's order, whether or not the marker is there; a key that is present
  // is never overwritten, so an interrupted seeding finishes on the next launch and no level or
  // coin already saved is lost. A first run writes all 72, each followed by a flush.
  // The values come from the globals, which still hold their launch values here.
  if (ONE_TIME_LOAD == 0) {
    ONE_TIME_LOAD = 1;
    write_and_flush(kOneTimeLoadKey, ONE_TIME_LOAD);
  }
  if (!store.contains(kCoinTempKey)) write_and_flush(kCoinTempKey, COIN_TEMP);
  for (int level = 1; level <= kLevelCount; ++level) {
    const std::string key = unlock_level_key(level);
    if (!store.contains(key)) write_and_flush(key, unlock_level_flag(level));
  }
}

void load_progress() {
  stage::KeyValueStore& store = stage::director().store();
  // Flags are taken as stored: an absent key (or a 0) locks the level, level 1 included. No
  // play makes the balance negative, so a negative one is damage and loads as 0.
  for (int level = 1; level <= kLevelCount; ++level) {
    unlock_level_flag(level) = store.get_int(unlock_level_key(level));
  }
  COIN_TEMP = std::max(0, store.get_int(kCoinTempKey));
}

void load_sound_setting() {
  if (stage::director().store().get_int(kSoundOffKey) == 1) MUSIC = 0;
}

void save_sound_setting() {
  write_and_flush(kSoundOffKey, MUSIC == 1 ? 0 : 1);
}

void save_level_unlock(int level) {
  std::int32_t& flag = unlock_level_flag(level);
  flag = 1;
  write_and_flush(unlock_level_key(level), flag);
}

void save_coin_balance() {
  write_and_flush(kCoinTempKey, COIN_TEMP);
}

void reset_globals_to_launch_values() {
  MUSIC = launch::kMusic;
  UNLOCK_LEVELS = launch::kUnlockLevels;
  COIN_TEMP = launch::kCoinTemp;
  TARGET_TMP = launch::kTargetTmp;
  LEVEL_LBL_TMP = launch::kLevelLblTmp;
  ONE_TIME_LOAD = launch::kOneTimeLoad;
  for (int level = 1; level <= kLevelCount; ++level) {
    unlock_level_flag(level) = launch::level_flag(level);
  }
  for (int ingredient = 1; ingredient <= kIngredientCount; ++ingredient) {
    unlock_item_flag(ingredient) = launch::item_flag(ingredient);
  }
}

}  // namespace game
