// The order board: the order a customer wants, drawn from the ingredients on offer and shown as
// a grid of steps on the order panel, and beside it the patience bar that drains, changes colour
// and flashes in its last seconds. The board owns the order, the bar and their nodes; the
// plate, the desk and the customer's face belong to the scene, which it reaches through
// `Counter`.
#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/play_state.h"
#include "gameplay/screen_scale.h"
#include "gameplay/timers.h"
#include "stage/stage.h"

namespace game {

// The order and the bar, in the names the state record and the scripts use.
struct OrderState {
  // 1 for each ingredient in the order (the order of the taps is not judged).
  PerIngredient<std::int32_t> Order_Items{};
  std::int32_t Order_Length = 0;
  // Where the last step went on the panel's grid, in design points.
  std::int32_t Order_Cursor_X = 0;
  std::int32_t Order_Cursor_Y = 0;
  float Patience_Bar_Fraction = 0.0f;
};

// The nodes the board shows itself on; made by the counter's layout table.
struct OrderNodes {
  PerIngredient<stage::Sprite*> Order_Steps{};
  stage::Sprite* Order_Scroll = nullptr;
};

// How the customer feels as the patience bar runs down.
enum class Mood { Displeased, Impatient };

class OrderBoard {
 public:
  // What the board asks of the scene around it.
  class Counter {
   public:
    // The heart booster is on: the bar drains more slowly.
    virtual bool heart_active() const = 0;
    // A freeze runs: a new order's bar waits for the freeze's end.
    virtual bool freeze_running() const = 0;
    // A uniform 32-bit number from the game's seeded source.
    virtual std::uint32_t draw_random() = 0;
    // The bar is past the mood's threshold; called at every drain step past it, so that the
    // scene changes the face once per visit.
    virtual void customer_sours(Mood mood) = 0;
    // A new order is up: the plate grows back.
    virtual void plate_grows() = 0;
    // Half a second after a new order: the desk answers again (Show_Arrow).
    virtual void open_desk() = 0;

   protected:
    ~Counter() = default;
  };

  OrderBoard(Timers& timers, Counter& counter, const ScreenScale& screen)
      : timers_(timers), counter_(counter), screen_(screen) {}

  const OrderState& state() const { return order_; }
  bool ordered(int ingredient) const {
    return order_.Order_Items[static_cast<std::size_t>(ingredient)] == 1;
  }

  // A new level: an empty order at the grid's start and a full bar.
  void start_level();
  void show_on(const OrderNodes& nodes) { nodes_ = nodes; }
  // Draws an order onto the grid (Order_Method): ingredient 1 always, each other ingredient on
  // offer with probability one half, one draw each, in increasing number.
  void draw();
  // Puts the step of `ingredient` at the next place of the grid, `steps_before` steps in.
  void place_step(int ingredient, int steps_before);
  // The next order (ORDER_LIST): drawn, grown on the panel, its bar draining unless a freeze
  // runs, and the desk opened half a second later.
  void show_next();
  // This exact order instead of a drawn one (the steps stay where they are).
  void take(const std::vector<int>& ingredients);
  // The steps of the finished order shrink away.
  void clear();
  // The bar drains 1000 times a second (ORDER_SCROLL_SIZE_METHOD), or stops.
  void start_patience_bar();
  void stop_patience_bar();
  // One drain step: colour, flash and the customer's mood by what is left; a bar run a hair
  // below zero stands still.
  void drain_patience();
  // The bar full and green again, at rest.
  void refill_patience_bar();

 private:
  Timers& timers_;
  Counter& counter_;
  const ScreenScale& screen_;
  OrderNodes nodes_;
  OrderState order_;
};

}  // namespace game
