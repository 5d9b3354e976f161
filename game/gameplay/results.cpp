// STUB: to be replaced by its owner. Every body here compiles and does nothing yet.
#include <memory>
#include <new>

#include "gameplay/play_screen.h"

void Play_Screen_1::Level_Complete(float) {
}

void Play_Screen_1::Game_Over(float) {
}

void Play_Screen_1::LEVEL_UN_METHOD() {
}

void Play_Screen_1::Home_Method(stage::Node*) {
}

void Play_Screen_1::Restart_Method(stage::Node*) {
}

void Play_Screen_1::Next_Method(stage::Node*) {
}
