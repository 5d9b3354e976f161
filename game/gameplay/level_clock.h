// The level clock: a whole-second counter that decides the end of the level, and beside it a
// time bar that drains smoothly, changes colour and raises a spinning alarm in its last tenth.
// The two run side by side and are deliberately not tied together. The clock owns both and the
// nodes that show them; the end of the level and the heart booster belong to the scene, which
// the clock reaches through `Level`.
#pragma once

#include <cstdint>

#include "gameplay/screen_scale.h"
#include "gameplay/timers.h"
#include "stage/stage.h"

namespace game {

// The clock's figures, in the names the state record and the scripts use.
struct ClockState {
  std::int32_t Seconds_Left = 0;
  float Time_Bar_Fraction = 0.0f;
  // 1 once the bar's last tenth raised the spinning alarm.
  std::int32_t Time_Alarm_Shown = 0;
};

// The nodes the clock shows itself on; made by the counter's layout table.
struct ClockNodes {
  stage::Label* Clock_Label = nullptr;
  stage::Sprite* Time_Panel = nullptr;
  stage::Sprite* Time_Scroll = nullptr;
  stage::Sprite* Time_Circle = nullptr;
};

class LevelClock {
 public:
  // What the clock asks of the scene around it.
  class Level {
   public:
    // The heart booster is on: a longer level, and a bar that drains more slowly.
    virtual bool heart_active() const = 0;
    // The counter reached zero (the clock has stopped itself): the level is judged.
    virtual void time_up() = 0;

   protected:
    ~Level() = default;
  };

  // `screen` is the scene's scale, read anew at every use (it changes with the view's size).
  LevelClock(Timers& timers, Level& level, const ScreenScale& screen)
      : timers_(timers), level_(level), screen_(screen) {}

  const ClockState& state() const { return clock_; }

  // A new level: 60 s, a full bar, no alarm.
  void start_level();
  // The nodes to show the clock on, once they are built.
  void show_on(const ClockNodes& nodes) { nodes_ = nodes; }
  // The counter ticks every second (Timer) or stops.
  void start();
  void stop();
  // One second of the counter: the figures, the tick of the last ten seconds, and the end.
  void tick();
  // The bar drains 1000 times a second (SCROLL_SIZE_METHOD) or stops.
  void start_bar();
  void stop_bar();
  // One drain step of the bar: colour by what is left, the alarm in the last tenth; once just
  // below zero it keeps its length.
  void drain_bar();
  // The counter shows `seconds` left (the heart booster's 80, a test's last seconds).
  void set_seconds_left(int seconds) { clock_.Seconds_Left = seconds; }
  // The extra time: 10 s more up to the level's length (60, 80 with the heart) and 0.17 more
  // bar, not clamped; at the cap the bar is full. The figures change at the next tick.
  void add_time();
  // The figures red in the last seconds, black before.
  void show_urgency();

 private:
  Timers& timers_;
  Level& level_;
  const ScreenScale& screen_;
  ClockNodes nodes_;
  ClockState clock_;
};

}  // namespace game
