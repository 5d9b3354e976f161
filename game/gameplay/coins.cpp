// STUB: to be replaced by its owner. Every body here compiles and does nothing yet.
#include <memory>
#include <new>

#include "gameplay/play_screen.h"

void Play_Screen_1::drop_coin() {
}

void Play_Screen_1::collect_coin(int) {
}

void Play_Screen_1::COIN_OUT_1(float) {
}

void Play_Screen_1::COIN_OUT_2(float) {
}

void Play_Screen_1::COIN_OUT_3(float) {
}

void Play_Screen_1::TOUCH_COIN_1(float) {
}

void Play_Screen_1::TOUCH_COIN_2(float) {
}

void Play_Screen_1::TOUCH_COIN_3(float) {
}

void Play_Screen_1::COIN_PLUS() {
}

void Play_Screen_1::COIN_SHOW_PART() {
}

void Play_Screen_1::MAGNET_METHOD(float) {
}
