// The scene's side of the level clock (level_clock.h): the forwards under the names scripts and
// tests know, the start of both bars, and the end of the level when the counter reaches zero.
#include "app/globals.h"
#include "gameplay/level_clock.h"
#include "gameplay/play_screen.h"

void Play_Screen_1::Timer(float) {
  Clock.tick();
}

void Play_Screen_1::SCROLL_SIZE_METHOD(float) {
  Clock.drain_bar();
}

void Play_Screen_1::START_SCROLL(float) {
  // During a freeze bought before the start the bars wait for the freeze's end, which starts them.
  if (Stop_Active != 0) return;
  Clock.start_bar();
  Orders.start_patience_bar();
}

bool Play_Screen_1::heart_active() const {
  return Heart_Active != 0;
}

void Play_Screen_1::time_up() {
  Customers.stop_countdown();
  if (Score < TARGET_TMP) {
    once("Game_Over", 0.0f, &Play_Screen_1::Game_Over);
  } else {
    once("Level_Complete", 0.0f, &Play_Screen_1::Level_Complete);
  }
}
