// STUB: to be replaced by its owner. Every body here compiles and does nothing yet.
#include <memory>
#include <new>

#include "gameplay/play_screen.h"

void Play_Screen_1::START_Hint_Method(stage::Node*) {
}

void Play_Screen_1::START_Magnet_Method(stage::Node*) {
}

void Play_Screen_1::START_Heart_Method(stage::Node*) {
}
