// Every sound of the game is a fire-and-forget effect (no loop, pitch 1, pan 0, gain 1), played
// only while the sound switch MUSIC is 1.
#pragma once

namespace game {

void play_sound(const char* file);

// The player's sound switch (the M key). Off stops the background music, and from then on the
// game plays nothing, since everything it plays obeys MUSIC; on starts the music "BG.mp3" again
// from its beginning. The choice is saved at once and holds on the next launch.
void toggle_sound();

// The picture of the on-screen sound switch (the title's and the pause popup's) for the sound's
// state now: "Sound_On_BTN.png" or "Sound_Off_BTN.png".
const char* sound_button_image();

}  // namespace game
