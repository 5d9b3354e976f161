#include "app/sound.h"

#include "app/globals.h"
#include "app/progress_store.h"
#include "stage/director.h"

namespace game {

void play_sound(const char* file) {
  if (MUSIC == 1) stage::director().audio().play_effect(file);
}

void toggle_sound() {
  stage::Audio& audio = stage::director().audio();
  if (MUSIC == 1) {
    MUSIC = 0;
    // Effects already sounding are short and end by themselves; nothing new starts.
    audio.stop_music();
  } else {
    MUSIC = 1;
    audio.play_music("BG.mp3", true);
  }
  save_sound_setting();
}

const char* sound_button_image() {
  return MUSIC == 1 ? "Sound_On_BTN.png" : "Sound_Off_BTN.png";
}

}  // namespace game
