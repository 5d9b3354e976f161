// The scenario tests' way into the gameplay scene: its components, to drive them through their
// own interfaces in a running level (the customer cycle, the clock, the order board), and for
// what is not yet a component mutable views of its state (a score, a booster) and its steps
// called directly.
#pragma once

#include "gameplay/play_screen.h"

class PlayScreenProbe {
 public:
  static game::PlayState& state(Play_Screen_1& play) { return play; }
  static game::LevelConfig& config(Play_Screen_1& play) { return play; }
  // The scene's customer cycle, driven through its own interface.
  static game::CustomerCycle& customers(Play_Screen_1& play) { return play.Customers; }
  static game::LevelClock& clock(Play_Screen_1& play) { return play.Clock; }
  static game::OrderBoard& orders(Play_Screen_1& play) { return play.Orders; }

  static void CHAR_GIRLS_START_ACTION(Play_Screen_1& play) { play.CHAR_GIRLS_START_ACTION(); }
  static void CHAR_GIRLS_ACTION(Play_Screen_1& play) { play.CHAR_GIRLS_ACTION(); }
  static void SMILY_GIRLS(Play_Screen_1& play) { play.SMILY_GIRLS(); }
  static void SMILY_BOY(Play_Screen_1& play) { play.SMILY_BOY(); }
  static void smile(Play_Screen_1& play, int kind) { play.smile(kind); }
  static void impatient_animation(Play_Screen_1& play, int kind) { play.impatient_animation(kind); }
  static void START_Magnet_Method(Play_Screen_1& play) { play.START_Magnet_Method(nullptr); }
  // A served burger's coin, dropped into the next slot.
  static void drop_coin(Play_Screen_1& play) { play.drop_coin(); }
};
