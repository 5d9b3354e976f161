// STUB: to be replaced by its owner. Every body here compiles and does nothing yet.
#include <memory>
#include <new>

#include "gameplay/play_screen.h"

void Play_Screen_1::CHAR_SHOW(float) {
}

void Play_Screen_1::CHAR_OUT(float) {
}

void Play_Screen_1::Scroll_Timer(float) {
}

void Play_Screen_1::ORDER_OUT(float) {
}
