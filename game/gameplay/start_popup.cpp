// STUB: to be replaced by its owner. Every body here compiles and does nothing yet.
#include <memory>
#include <new>

#include "gameplay/play_screen.h"

void Play_Screen_1::START_SCREEN(float) {
}

void Play_Screen_1::START_Action(float) {
}

void Play_Screen_1::START_Method(stage::Node*) {
}

void Play_Screen_1::START_Play_Method(float) {
}
