// STUB: to be replaced by its owner. Every body here compiles and does nothing yet.
#include <memory>
#include <new>

#include "gameplay/play_screen.h"

bool Play_Screen_1::on_touch_began(const stage::Touch&) {
  return false;
}

void Play_Screen_1::on_touch_moved(const stage::Touch&) {
}

void Play_Screen_1::on_touch_ended(const stage::Touch&) {
}

void Play_Screen_1::SHOW_BIG(int) {
}

void Play_Screen_1::SHOW_BIG_1() {
}

void Play_Screen_1::SHOW_BIG_2() {
}

void Play_Screen_1::SHOW_BIG_3() {
}

void Play_Screen_1::SHOW_BIG_4() {
}

void Play_Screen_1::SHOW_BIG_5() {
}

void Play_Screen_1::SHOW_BIG_6() {
}

void Play_Screen_1::SHOW_BIG_7() {
}

void Play_Screen_1::SHOW_BIG_8() {
}

void Play_Screen_1::SHOW_BIG_9() {
}

void Play_Screen_1::SHOW_BIG_10() {
}

void Play_Screen_1::SHOW_BIG_11() {
}

void Play_Screen_1::SHOW_BIG_12() {
}

void Play_Screen_1::SHOW_BIG_13() {
}

void Play_Screen_1::SHOW_BIG_14() {
}

void Play_Screen_1::SHOW_BIG_15() {
}

void Play_Screen_1::SHOW_BIG_16() {
}

void Play_Screen_1::SHOW_BIG_17() {
}

void Play_Screen_1::SHOW_BIG_18() {
}

void Play_Screen_1::BIG_OUT() {
}

void Play_Screen_1::TOUCH_PAUSE() {
}

void Play_Screen_1::TOUCH_RESUME(float) {
}

void Play_Screen_1::TOUCH_METHOD(float) {
}

void Play_Screen_1::Button_Sound() {
}

void Play_Screen_1::Sound_Item_Touch() {
}

void Play_Screen_1::press_pulse(stage::Node*, float) {
}

bool Play_Screen_1::hit(const stage::Node*) const {
  return false;
}
