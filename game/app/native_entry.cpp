// STUB: to be replaced by its owner.
#include "app/native_entry.h"

void game_native_entry(void*) {}
stage::Application* game_application() { return nullptr; }
