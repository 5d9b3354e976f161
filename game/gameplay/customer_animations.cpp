// STUB: to be replaced by its owner. Every body here compiles and does nothing yet.
#include <memory>
#include <new>

#include "gameplay/play_screen.h"

void Play_Screen_1::idle_animation(int) {
}

void Play_Screen_1::impatient_animation(int) {
}

void Play_Screen_1::smile(int) {
}

void Play_Screen_1::blink_close(int) {
}

void Play_Screen_1::blink_open(int) {
}

void Play_Screen_1::CHAR_GIRLS_START_ACTION() {
}

void Play_Screen_1::CHAR_BOY_START_ACTION() {
}

void Play_Screen_1::CHAR_MAN_START_ACTION() {
}

void Play_Screen_1::CHAR_WOMAN_START_ACTION() {
}

void Play_Screen_1::CHAR_MAN2_START_ACTION() {
}

void Play_Screen_1::CHAR_MAN3_START_ACTION() {
}

void Play_Screen_1::CHAR_WOMAN2_START_ACTION() {
}

void Play_Screen_1::CHAR_GIRLS_ACTION() {
}

void Play_Screen_1::CHAR_BOY_ACTION() {
}

void Play_Screen_1::CHAR_MAN_ACTION() {
}

void Play_Screen_1::CHAR_WOMAN_ACTION() {
}

void Play_Screen_1::CHAR_MAN2_ACTION() {
}

void Play_Screen_1::CHAR_MAN3_ACTION() {
}

void Play_Screen_1::CHAR_WOMAN2_ACTION() {
}

void Play_Screen_1::SMILY_GIRLS() {
}

void Play_Screen_1::SMILY_BOY() {
}

void Play_Screen_1::SMILY_MAN() {
}

void Play_Screen_1::SMILY_WOMAN() {
}

void Play_Screen_1::SMILY_MAN2() {
}

void Play_Screen_1::SMILY_MAN3() {
}

void Play_Screen_1::SMILY_WOMAN2() {
}

void Play_Screen_1::CHAR_Close(float) {
}

void Play_Screen_1::CHAR_Open(float) {
}

void Play_Screen_1::BOY_CHAR_Close(float) {
}

void Play_Screen_1::BOY_CHAR_Open(float) {
}

void Play_Screen_1::MAN_CHAR_Close(float) {
}

void Play_Screen_1::MAN_CHAR_Open(float) {
}

void Play_Screen_1::WOMAN_CHAR_Close(float) {
}

void Play_Screen_1::WOMAN_CHAR_Open(float) {
}

void Play_Screen_1::MAN2_CHAR_Close(float) {
}

void Play_Screen_1::MAN2_CHAR_Open(float) {
}

void Play_Screen_1::MAN3_CHAR_Close(float) {
}

void Play_Screen_1::MAN3_CHAR_Open(float) {
}

void Play_Screen_1::WOMAN2_CHAR_Close(float) {
}

void Play_Screen_1::WOMAN2_CHAR_Open(float) {
}
