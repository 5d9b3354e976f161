// The progress kept in the persistent store: a first-run marker, the coin balance and one
// open/closed flag per level. Every write is followed at once by a flush.
#pragma once

#include <string>

namespace game {

inline constexpr const char* kOneTimeLoadKey = "ONE_TIME_LOAD_KEY";
inline constexpr const char* kCoinTempKey = "COIN_TEMP_KEY";
// 1 while the player has switched the sound off (an absent key reads 0: sound on).
inline constexpr const char* kSoundOffKey = "SOUND_OFF_KEY";
// "UNLOCK_LEVEL_<n>_KEY", n in decimal without leading zeros.
std::string unlock_level_key(int level);

// Writes the first-run marker, the balance and the 70 level flags from the globals, each write
// followed by a flush, for every one of them that the store lacks (all of them on a first run);
// keys already stored are kept as they are.
void seed_store_if_first_run();
// Loads the 70 level flags and the coin balance from the store into the globals.
void load_progress();
// Sound switched off by the player in an earlier session turns MUSIC to 0; it never turns sound
// on (a launch with --mute stays silent).
void load_sound_setting();
// Saves the sound switch: "SOUND_OFF_KEY" 1 while MUSIC is not 1, else 0.
void save_sound_setting();
// Sets level `level`'s flag to 1 and saves it.
void save_level_unlock(int level);
// Saves COIN_TEMP under "COIN_TEMP_KEY".
void save_coin_balance();
// Puts every global back to its value at process start (tests start each case from there).
void reset_globals_to_launch_values();

}  // namespace game
