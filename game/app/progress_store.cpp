// STUB: to be replaced by its owner.
#include "app/progress_store.h"

namespace game {
std::string unlock_level_key(int level) { return "UNLOCK_LEVEL_" + std::to_string(level) + "_KEY"; }
void seed_store_if_first_run() {}
void load_progress() {}
void save_level_unlock(int) {}
void save_coin_balance() {}
void reset_globals_to_launch_values() {}
}  // namespace game
