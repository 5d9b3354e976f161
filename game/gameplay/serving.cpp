// STUB: to be replaced by its owner. Every body here compiles and does nothing yet.
#include <memory>
#include <new>

#include "gameplay/play_screen.h"

void Play_Screen_1::BIG_COMPARE() {
}

void Play_Screen_1::SCORE_PLUS() {
}

void Play_Screen_1::Right_Method() {
}

void Play_Screen_1::Wrong_Method() {
}

void Play_Screen_1::COMPLETE_PLATE_MOVE(float) {
}

void Play_Screen_1::update_score_and_target() {
}
