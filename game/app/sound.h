// Every sound of the game is a fire-and-forget effect (no loop, pitch 1, pan 0, gain 1), played
// only while the sound switch MUSIC is 1.
#pragma once

namespace game {

void play_sound(const char* file);

}  // namespace game
