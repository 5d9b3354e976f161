#include "gameplay/customer_cycle.h"

#include <algorithm>
#include <array>
#include <span>

#include "gameplay/customer_rig.h"
#include "gameplay/rules.h"

namespace game {
namespace {

bool is_premium(int kind) {
  return kind == Man || kind == Woman || kind == Man2 || kind == Man3;
}

}  // namespace

void CustomerCycle::start_level(int kinds_in_play) {
  visit_ = CustomerVisit{Girl, 0, kPatienceSeconds};
  kinds_in_play_ = kinds_in_play;
}

void CustomerCycle::arrive() {
  const int kind = visit_.Customer_Kind;
  if (kind >= 0 && kind < kCustomerKindCount) {
    if (is_premium(kind)) visit_.Premium_Customer = 1;
    counter_.rise_to_counter(kind);
  }
  // Restarts a countdown that is already running: the next tick is a full second away.
  start_countdown();
}

void CustomerCycle::bring(int kind) {
  visit_.Customer_Kind = kind;
  arrive();
}

void CustomerCycle::depart() {
  visit_.Premium_Customer = 0;
  const int count = kinds_in_play_;
  const int leaving = visit_.Customer_Kind;
  if (count >= 3 && count <= kCustomerKindCount) {
    const auto in_play = std::span(Kind_Pool).first(static_cast<std::size_t>(count));
    if (std::find(in_play.begin(), in_play.end(), leaving) != in_play.end()) {
      counter_.slide_off(leaving);
      // The others in play, in the order they joined the game; each is equally likely.
      std::array<int, kCustomerKindCount> next{};
      std::size_t others = 0;
      for (CustomerKind kind : in_play) {
        if (kind != leaving && others < next.size()) next[others++] = kind;
      }
      const std::uint32_t r = counter_.draw_random();
      visit_.Customer_Kind = next[r % static_cast<std::uint32_t>(count - 1)];
    }
  }
  timers_.once("CHAR_SHOW", 0.5f, [this](float) { arrive(); });
  // The customer who left is out of view once the slide to the left is over.
  timers_.once("PARK_CUSTOMERS", 1.0f, [this](float) { counter_.park_departed(); });
}

void CustomerCycle::tick() {
  visit_.Patience_Left -= 1.0f;
  // Only the exact zero ends the visit: a countdown left below zero by a freeze waits for the
  // refill at the end of the freeze.
  if (visit_.Patience_Left == 0.0f) {
    stop_countdown();
    timers_.once("ORDER_OUT", 0.1f, [this](float) { counter_.end_visit(); });
  }
}

void CustomerCycle::start_countdown() {
  timers_.every("Scroll_Timer", 1.0f, [this](float) { tick(); });
}

void CustomerCycle::stop_countdown() {
  timers_.stop("Scroll_Timer");
}

}  // namespace game
