// STUB: to be replaced by its owner. Every body here compiles and does nothing yet.
#include <memory>
#include <new>

#include "gameplay/play_screen.h"

void Play_Screen_1::Timer(float) {
}

void Play_Screen_1::START_SCROLL(float) {
}

void Play_Screen_1::SCROLL_SIZE_METHOD(float) {
}
