// STUB: to be replaced by its owner. Every body here compiles and does nothing yet.
#include <memory>
#include <new>

#include "gameplay/play_screen.h"

void Play_Screen_1::Order_Method() {
}

void Play_Screen_1::place_order_step(int, int) {
}

void Play_Screen_1::ORDER_LIST(float) {
}

void Play_Screen_1::Show_Arrow(float) {
}

void Play_Screen_1::ORDER_SCROLL_SIZE_METHOD(float) {
}
