// The level clock: a whole-second counter that decides the end of the level, and beside it a
// time bar that drains smoothly, changes colour and raises a spinning alarm in its last tenth.
// The two run side by side and are deliberately not tied together.
#include <array>

#include "app/globals.h"
#include "app/look.h"
#include "app/sound.h"
#include "gameplay/counter_groups.h"
#include "gameplay/motion.h"
#include "gameplay/play_screen.h"
#include "gameplay/text_format.h"

namespace {

// Change of the bar per call (1000 calls per second), indexed by whether the heart is active.
constexpr std::array<double, 2> kTimeBarDrain = {-0.000016, -0.000013};
// The clock ticks aloud from this many seconds left, and its figures turn red from kRedSeconds.
constexpr int kTickingSeconds = 10;
constexpr int kRedSeconds = 5;

}  // namespace

void Play_Screen_1::Timer(float) {
  --Seconds_Left;
  if (Clock_Label != nullptr) {
    Clock_Label->set_text(
        game::format_text("%02d:%02d", (Seconds_Left / 60) % 60, Seconds_Left % 60));
  }
  if (Seconds_Left > 0 && Seconds_Left <= kTickingSeconds) {
    game::play_sound("Tick.mp3");
    game::motion::swell_once(Time_Panel, 1.12f, 0.3f);
  }
  show_clock_urgency();
  // The counter alone ends the level; the score is judged only now.
  if (Seconds_Left == 0) {
    stop("Timer");
    Customers.stop_countdown();
    if (Score < TARGET_TMP) {
      once("Game_Over", 0.0f, &Play_Screen_1::Game_Over);
    } else {
      once("Level_Complete", 0.0f, &Play_Screen_1::Level_Complete);
    }
  }
}

void Play_Screen_1::START_SCROLL(float) {
  // During a freeze bought before the start the bars wait for the freeze's end, which starts them.
  if (Stop_Active != 0) return;
  every("SCROLL_SIZE_METHOD", 0.001f, &Play_Screen_1::SCROLL_SIZE_METHOD);
  every("ORDER_SCROLL_SIZE_METHOD", 0.001f, &Play_Screen_1::ORDER_SCROLL_SIZE_METHOD);
}

void Play_Screen_1::SCROLL_SIZE_METHOD(float) {
  // Once below 0 (a few millionths) the bar stops changing and keeps that length.
  if (Time_Bar_Fraction >= 0.0f) {
    const double drain = kTimeBarDrain[Heart_Active != 0 ? 1 : 0];
    Time_Bar_Fraction = static_cast<float>(static_cast<double>(Time_Bar_Fraction) + drain);
    const float f = Time_Bar_Fraction;
    if (Time_Scroll != nullptr) {
      if (f > 0.5f) {
        Time_Scroll->set_color(game::kGreen);
      } else if (f > 0.2f) {
        Time_Scroll->set_color(game::kYellow);
      } else if (f > 0.1f) {
        Time_Scroll->set_color(game::kRed);
      }
    }
    if (f <= 0.1f && Time_Alarm_Shown == 0) {
      Time_Alarm_Shown = 1;
      if (Time_Circle != nullptr) {
        Screen.place_in(*Time_Circle, game::groups::kClock, {125, 675});
        Time_Circle->run_action(stage::repeat_forever(stage::rotate_by(2.0f, 360.0f)));
      }
    }
  }
  if (Time_Scroll != nullptr) Time_Scroll->set_scale_x(Screen.picture_x(Time_Bar_Fraction));
}

void Play_Screen_1::show_clock_urgency() {
  const bool last_seconds = Seconds_Left > 0 && Seconds_Left <= kRedSeconds;
  if (Clock_Label != nullptr) Clock_Label->set_color(last_seconds ? game::kRed : game::kBlack);
}
