// STUB: to be replaced by its owner. Every body here compiles and does nothing yet.
#include <memory>
#include <new>

#include "gameplay/play_screen.h"

void Play_Screen_1::reset_play_state_and_target() {
}

void Play_Screen_1::apply_level_band() {
}
