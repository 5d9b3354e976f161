// STUB: to be replaced by its owner. Every body here compiles and does nothing yet.
#include <memory>
#include <new>

#include "gameplay/play_screen.h"

void Play_Screen_1::UNLOCK_SCREEN(float) {
}

void Play_Screen_1::UNLOCK_Method(stage::Node*) {
}

void Play_Screen_1::UNLOCK_Play_Method(float) {
}
