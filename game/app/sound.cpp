#include "app/sound.h"

#include "app/globals.h"
#include "stage/director.h"

namespace game {

void play_sound(const char* file) {
  if (MUSIC == 1) stage::director().audio().play_effect(file);
}

}  // namespace game
