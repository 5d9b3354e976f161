#include "gameplay/level_clock.h"

#include <array>

#include "app/look.h"
#include "app/sound.h"
#include "gameplay/counter_groups.h"
#include "gameplay/motion.h"
#include "gameplay/text_format.h"

namespace game {
namespace {

// Change of the bar per call (1000 calls per second), indexed by whether the heart is active.
constexpr std::array<double, 2> kTimeBarDrain = {-0.000016, -0.000013};
// The clock ticks aloud from this many seconds left, and its figures turn red from kRedSeconds.
constexpr int kTickingSeconds = 10;
constexpr int kRedSeconds = 5;

}  // namespace

void LevelClock::start_level() {
  clock_ = ClockState{60, 1.0f, 0};
}

void LevelClock::start() {
  timers_.every("Timer", 1.0f, [this](float) { tick(); });
}

void LevelClock::stop() {
  timers_.stop("Timer");
}

void LevelClock::tick() {
  const int left = --clock_.Seconds_Left;
  if (nodes_.Clock_Label != nullptr) {
    nodes_.Clock_Label->set_text(format_text("%02d:%02d", (left / 60) % 60, left % 60));
  }
  if (left > 0 && left <= kTickingSeconds) {
    play_sound("Tick.mp3");
    motion::swell_once(nodes_.Time_Panel, 1.12f, 0.3f);
  }
  show_urgency();
  // The counter alone ends the level; the score is judged only now.
  if (left == 0) {
    stop();
    level_.time_up();
  }
}

void LevelClock::start_bar() {
  timers_.every("SCROLL_SIZE_METHOD", 0.001f, [this](float) { drain_bar(); });
}

void LevelClock::stop_bar() {
  timers_.stop("SCROLL_SIZE_METHOD");
}

void LevelClock::drain_bar() {
  stage::Sprite* bar = nodes_.Time_Scroll;
  // Once below 0 (a few millionths) the bar stops changing and keeps that length.
  if (clock_.Time_Bar_Fraction >= 0.0f) {
    const double drain = kTimeBarDrain[level_.heart_active() ? 1 : 0];
    clock_.Time_Bar_Fraction =
        static_cast<float>(static_cast<double>(clock_.Time_Bar_Fraction) + drain);
    const float f = clock_.Time_Bar_Fraction;
    if (bar != nullptr) {
      if (f > 0.5f) {
        bar->set_color(kGreen);
      } else if (f > 0.2f) {
        bar->set_color(kYellow);
      } else if (f > 0.1f) {
        bar->set_color(kRed);
      }
    }
    if (f <= 0.1f && clock_.Time_Alarm_Shown == 0) {
      clock_.Time_Alarm_Shown = 1;
      if (nodes_.Time_Circle != nullptr) {
        screen_.place_in(*nodes_.Time_Circle, groups::kClock, {125, 675});
        nodes_.Time_Circle->run_action(stage::repeat_forever(stage::rotate_by(2.0f, 360.0f)));
      }
    }
  }
  if (bar != nullptr) bar->set_scale_x(screen_.picture_x(clock_.Time_Bar_Fraction));
}

void LevelClock::add_time() {
  const int cap = level_.heart_active() ? 80 : 60;
  if (clock_.Seconds_Left > cap - 10) {
    clock_.Seconds_Left = cap;
    clock_.Time_Bar_Fraction = 1.0f;
  } else {
    // The bar is not clamped: 0.85 + 0.17 gives a bar slightly longer than full.
    clock_.Seconds_Left += 10;
    clock_.Time_Bar_Fraction += 0.17f;
  }
  if (nodes_.Time_Scroll != nullptr) {
    nodes_.Time_Scroll->set_scale_x(screen_.picture_x(clock_.Time_Bar_Fraction));
  }
  show_urgency();
}

void LevelClock::show_urgency() {
  const bool last_seconds = clock_.Seconds_Left > 0 && clock_.Seconds_Left <= kRedSeconds;
  if (nodes_.Clock_Label != nullptr) {
    nodes_.Clock_Label->set_color(last_seconds ? kRed : kBlack);
  }
}

}  // namespace game
