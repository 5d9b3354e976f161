// The customer cycle: one customer at a time at the counter. It owns who stands there, whether
// that customer pays double and how long the customer still waits, and it runs the patience
// countdown, the arrival and the departure with the draw of the next kind (never the same kind
// twice in a row, every other kind in play equally likely).
//
// The rigs, the random source and what the end of a visit clears on the counter belong to the
// rest of the scene, which the cycle reaches through `Counter`.
#pragma once

#include <cstdint>

#include "gameplay/timers.h"

namespace game {

// The visit at the counter, in the names the state record and the scripts use.
struct CustomerVisit {
  // The kind at the counter or arriving (a CustomerKind value).
  std::int32_t Customer_Kind = 0;
  // 1 while a Man, Woman, Man2 or Man3 stands at the counter: they pay double.
  std::uint8_t Premium_Customer = 0;
  // Seconds of patience left, whole numbers; only the exact zero ends the visit.
  float Patience_Left = 0.0f;
};

class CustomerCycle {
 public:
  // What the cycle asks of the scene around it.
  class Counter {
   public:
    // Customer `kind` (0..6) takes its neutral idle look and rises from below the screen to
    // the counter in 0.5 s.
    virtual void rise_to_counter(int kind) = 0;
    // Customer `kind` slides off to the left in 1 s.
    virtual void slide_off(int kind) = 0;
    // The customers who have left are out of view by now.
    virtual void park_departed() = 0;
    // A uniform 32-bit number from the game's seeded source.
    virtual std::uint32_t draw_random() = 0;
    // The patience ran out: the visit ends as a served one does (ORDER_OUT).
    virtual void end_visit() = 0;

   protected:
    ~Counter() = default;
  };

  CustomerCycle(Timers& timers, Counter& counter) : timers_(timers), counter_(counter) {}

  const CustomerVisit& state() const { return visit_; }
  int kinds_in_play() const { return kinds_in_play_; }

  // A new level: the Girl comes first, with the plain patience, and `kinds_in_play` kinds take
  // part (the first entries of Kind_Pool).
  void start_level(int kinds_in_play);
  // The kind at the counter (CHAR_SHOW) comes: premium kinds are flagged, and the countdown
  // starts again a full second from now, also for a kind that is no kind and moves no rig.
  void arrive();
  // The customer at the counter leaves (CHAR_OUT) and the next kind is drawn; it arrives 0.5 s
  // later. A kind not in play, or a count of kinds outside 3..7, stays as it is.
  void depart();
  // Customer `kind` comes to the counter now, whoever stood there (a kind the level's draw
  // would not bring, too): arrive() with that kind.
  void bring(int kind);
  // One second of the countdown (Scroll_Timer).
  void tick();
  // The countdown runs (every second) or stops.
  void start_countdown();
  void stop_countdown();
  // The patience is set to `seconds` (a refill, or the heart booster's longer wait).
  void set_patience(float seconds) { visit_.Patience_Left = seconds; }

 private:
  Timers& timers_;
  Counter& counter_;
  CustomerVisit visit_;
  int kinds_in_play_ = 0;
};

}  // namespace game
