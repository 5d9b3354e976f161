// The customer cycle: who comes first, how long an unserved customer waits, who comes next and
// how often, the premium kinds, and where the rigs go. The cycle's own rules are driven through
// its interface beside a fake counter; the timings and the rigs' places through a whole level.
#include "gameplay/customer_cycle.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "fake_timers.h"
#include "gameplay_fixture.h"
#include "stage/random.h"

namespace {

// The scene around a cycle under test: it notes what the cycle asks of it, and hands out the
// random numbers the test chose, then those of a seeded source.
class FakeCounter final : public game::CustomerCycle::Counter {
 public:
  std::vector<std::string> calls;
  std::deque<std::uint32_t> draws;
  stage::Random source{1};

  void rise_to_counter(int kind) override { calls.push_back("rise " + std::to_string(kind)); }
  void slide_off(int kind) override { calls.push_back("off " + std::to_string(kind)); }
  void park_departed() override { calls.push_back("park"); }
  void end_visit() override { calls.push_back("end"); }
  std::uint32_t draw_random() override {
    if (draws.empty()) return source.next_u32();
    const std::uint32_t r = draws.front();
    draws.pop_front();
    return r;
  }
};

class CycleAlone : public ::testing::Test {
 protected:
  game_test::FakeTimers timers;
  FakeCounter counter;
  game::CustomerCycle cycle{timers, counter};
};

// The next kind is entry r mod (k - 1) of the kinds in play without the one leaving, in the
// order they joined the game; the leaver slides off, the next comes 0.5 s later.
TEST_F(CycleAlone, TheNextKindIsDrawnFromTheOthersInPlay) {
  struct Case {
    int count;
    game::CustomerKind leaving;
    std::vector<game::CustomerKind> others;
  };
  using namespace game;
  const std::vector<Case> cases = {
      {3, Girl, {Boy, Woman2}},
      {3, Woman2, {Girl, Boy}},
      {4, Man, {Girl, Boy, Woman2}},
      {5, Man3, {Girl, Boy, Woman2, Man}},
      {6, Boy, {Girl, Woman2, Man, Man3, Man2}},
      {7, Girl, {Boy, Woman2, Man, Man3, Man2, Woman}},
      {7, Woman, {Girl, Boy, Woman2, Man, Man3, Man2}},
  };
  for (const Case& c : cases) {
    for (std::uint32_t r : {0u, 1u, 2u, 5u, 4294967295u}) {
      SCOPED_TRACE(::testing::Message()
                   << c.count << " kinds, " << kind_prefix(c.leaving) << ", r = " << r);
      cycle.start_level(c.count);
      cycle.bring(c.leaving);
      counter.calls.clear();
      counter.draws = {r};
      cycle.depart();
      EXPECT_EQ(cycle.state().Customer_Kind, c.others[r % c.others.size()]);
      EXPECT_EQ(counter.calls, std::vector<std::string>{"off " + std::to_string(c.leaving)});
      EXPECT_TRUE(counter.draws.empty());
      ASSERT_TRUE(timers.scheduled("CHAR_SHOW"));
      EXPECT_EQ(timers.entry("CHAR_SHOW").seconds, 0.5f);
      EXPECT_EQ(timers.entry("PARK_CUSTOMERS").seconds, 1.0f);
    }
  }
}

TEST_F(CycleAlone, NeverTheSameKindTwiceAndAllComeEquallyOften) {
  for (int count = 3; count <= 7; ++count) {
    SCOPED_TRACE(count);
    cycle.start_level(count);
    const auto in_play = std::span(game::Kind_Pool).first(static_cast<std::size_t>(count));
    std::map<int, int> arrivals;
    for (int i = 0; i < 3000 * count; ++i) {
      const int leaving = cycle.state().Customer_Kind;
      cycle.depart();
      ASSERT_NE(cycle.state().Customer_Kind, leaving);
      ++arrivals[cycle.state().Customer_Kind];
    }
    ASSERT_EQ(arrivals.size(), static_cast<std::size_t>(count));
    for (game::CustomerKind kind : in_play) {
      EXPECT_NEAR(arrivals[kind], 3000, 200) << game::kind_prefix(kind);
    }
  }
}

// Premium from the arrival of a Man, Woman, Man2 or Man3 until the departure; a premium kind
// drawn next is not premium before it arrives.
TEST_F(CycleAlone, PremiumKindsAreTheMenAndTheWoman) {
  cycle.start_level(7);
  const std::map<game::CustomerKind, int> premium = {
      {game::Girl, 0}, {game::Boy, 0},  {game::Man, 1},   {game::Woman, 1},
      {game::Man2, 1}, {game::Man3, 1}, {game::Woman2, 0}};
  for (const auto& [kind, expected] : premium) {
    SCOPED_TRACE(game::kind_prefix(kind));
    cycle.bring(kind);
    EXPECT_EQ(cycle.state().Premium_Customer, expected);
    cycle.depart();
    EXPECT_EQ(cycle.state().Premium_Customer, 0);
  }
  cycle.bring(game::Girl);
  counter.draws = {2};  // Boy, Woman2, Man, ...: the Man
  cycle.depart();
  ASSERT_EQ(cycle.state().Customer_Kind, game::Man);
  EXPECT_EQ(cycle.state().Premium_Customer, 0);
  counter.calls.clear();
  ASSERT_TRUE(timers.fire("CHAR_SHOW"));
  EXPECT_EQ(cycle.state().Premium_Customer, 1);
  EXPECT_EQ(counter.calls, std::vector<std::string>{"rise 2"});
}

TEST_F(CycleAlone, AKindOutsideThePlayLeavesTheCounterAsItIs) {
  struct Case {
    int count;
    int kind;
  };
  for (const Case& c : {Case{3, game::Man}, Case{2, game::Girl}, Case{8, game::Boy}}) {
    SCOPED_TRACE(::testing::Message() << c.count << " kinds, kind " << c.kind);
    cycle.start_level(c.count);
    cycle.bring(c.kind);
    counter.calls.clear();
    timers.stop("CHAR_SHOW");
    counter.draws = {1};
    cycle.depart();
    EXPECT_EQ(cycle.state().Customer_Kind, c.kind);
    EXPECT_TRUE(counter.calls.empty());
    EXPECT_EQ(counter.draws.size(), 1u) << "no number drawn";
    EXPECT_TRUE(timers.scheduled("CHAR_SHOW"));
  }
  // A kind that is no kind at all moves no rig but still starts the countdown.
  timers.stop("Scroll_Timer");
  counter.calls.clear();
  cycle.bring(9);
  EXPECT_TRUE(counter.calls.empty());
  EXPECT_TRUE(timers.scheduled("Scroll_Timer"));
  EXPECT_EQ(cycle.state().Premium_Customer, 0);
}

// Only the exact zero ends a visit: 0.1 s later, the end of the visit. A countdown started
// at zero or below (left so by a freeze) runs on below zero without ending it.
TEST_F(CycleAlone, TheCountdownEndsTheVisitAtExactlyZero) {
  struct Case {
    float patience;
    int ticks;
    bool ends;
  };
  for (const Case& c : {Case{15.0f, 14, false}, Case{15.0f, 15, true}, Case{20.0f, 20, true},
                        Case{0.0f, 3, false}, Case{-2.0f, 1, false}}) {
    SCOPED_TRACE(::testing::Message() << c.patience << " s, " << c.ticks << " ticks");
    timers = game_test::FakeTimers{};
    counter.calls.clear();
    cycle.start_level(3);
    cycle.set_patience(c.patience);
    cycle.start_countdown();
    EXPECT_EQ(timers.entry("Scroll_Timer").seconds, 1.0f);
    for (int i = 0; i < c.ticks; ++i) ASSERT_TRUE(timers.fire("Scroll_Timer"));
    EXPECT_EQ(cycle.state().Patience_Left, c.patience - static_cast<float>(c.ticks));
    EXPECT_EQ(timers.scheduled("Scroll_Timer"), !c.ends);
    ASSERT_EQ(timers.scheduled("ORDER_OUT"), c.ends);
    if (!c.ends) continue;
    EXPECT_EQ(timers.entry("ORDER_OUT").seconds, 0.1f);
    EXPECT_TRUE(counter.calls.empty());
    timers.fire("ORDER_OUT");
    EXPECT_EQ(counter.calls, std::vector<std::string>{"end"});
  }
}

}  // namespace

namespace {

using gameplay_test::GameplayTest;

struct Visit {
  double shown = -1;  // the order appears (the customer starts to rise in the same moment)
  double left = -1;   // the next kind is drawn
  int ticks = 0;      // patience ticks after the arrival
};

class CustomerCycle : public GameplayTest {
 protected:
  // Plays on without serving and notes when the first two customers arrive and leave.
  std::array<Visit, 2> watch_two_unserved_visits(Play_Screen_1& play);
};

TEST_F(CustomerCycle, EveryLevelBeginsWithTheGirl) {
  for (int level : {1, 2, 20, 40, 55, 65, 70}) {
    SCOPED_TRACE(level);
    game::reset_globals_to_launch_values();
    restart();
    Play_Screen_1* play = start_playing(level);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->customer_cycle().state().Customer_Kind, game::Girl);
    EXPECT_EQ(play->customer_cycle().state().Premium_Customer, 0);
    EXPECT_EQ(play->counter().Customer_Layers[game::Girl]->position(), (stage::Vec2{0, 0}));
    for (int kind = 1; kind < game::kCustomerKindCount; ++kind) {
      EXPECT_EQ(play->counter().Customer_Layers[static_cast<std::size_t>(kind)]->position().y,
                -768.0f);
    }
  }
}

std::array<Visit, 2> CustomerCycle::watch_two_unserved_visits(Play_Screen_1& play) {
  std::array<Visit, 2> visits;
  std::size_t sounds_seen = effects().size();
  int kind = play.customer_cycle().state().Customer_Kind;
  float patience = play.customer_cycle().state().Patience_Left;
  std::size_t v = 0;
  for (int frame = 0; frame < 60 * 50 && v < visits.size(); ++frame) {
    harness().frames(1);
    // Each arrival comes with a new order, announced by its sound.
    const auto sounds = effects();
    bool shown_now = false;
    for (std::size_t i = sounds_seen; i < sounds.size(); ++i) {
      if (sounds[i] == "show_small.mp3") shown_now = true;
    }
    sounds_seen = sounds.size();
    if (shown_now) visits[v].shown = gameplay_test::now();
    // A tick in the pass of the arrival itself belongs to the time before it.
    if (play.customer_cycle().state().Patience_Left < patience && visits[v].shown >= 0 &&
        !shown_now)
      ++visits[v].ticks;
    patience = play.customer_cycle().state().Patience_Left;
    if (play.customer_cycle().state().Customer_Kind != kind) {
      visits[v].left = gameplay_test::now();
      kind = play.customer_cycle().state().Customer_Kind;
      ++v;
    }
  }
  return visits;
}

TEST_F(CustomerCycle, TheFirstCustomerWaitsFourteenSecondsTheNextFifteen) {
  struct Case {
    bool heart;
    int first_ticks, later_ticks;
  };
  for (const Case& c : {Case{false, 14, 15}, Case{true, 19, 20}}) {
    SCOPED_TRACE(c.heart ? "heart" : "no heart");
    game::reset_globals_to_launch_values();
    COIN_TEMP = 1500;
    restart();
    Play_Screen_1* play = press_play_at(60, c.heart);
    ASSERT_NE(play, nullptr);

    const auto [first, second] = watch_two_unserved_visits(*play);
    ASSERT_GT(second.left, 0.0);
    EXPECT_EQ(first.ticks, c.first_ticks);
    EXPECT_EQ(second.ticks, c.later_ticks);
    // The visit ends 0.1 s after the last tick, the next kind is drawn one pass later, and the
    // next customer comes half a second after that.
    EXPECT_NEAR(first.left - first.shown, c.first_ticks + 0.1, 0.05);
    EXPECT_NEAR(second.shown - first.left, 0.5, 0.05);
    EXPECT_NEAR(second.left - second.shown, c.later_ticks + 0.1, 0.05);
  }
}

TEST_F(CustomerCycle, ALeavingCustomerSlidesOffTheWideScreenAndComesBackFromBelow) {
  use_options(gameplay_test::wide_screen());
  Play_Screen_1* play = start_playing(2);
  ASSERT_NE(play, nullptr);
  stage::Layer* girl = play->counter().Customer_Layers[game::Girl];
  ASSERT_TRUE(advance_until(
      [&] { return play->customer_cycle().state().Customer_Kind != game::Girl; }, 30.0));
  EXPECT_EQ(play->customer_cycle().state().Premium_Customer, 0);
  harness().advance(1.05);
  EXPECT_FLOAT_EQ(girl->position().x, -1024.0f * play->screen().x());
  EXPECT_FLOAT_EQ(girl->position().y, 0.0f);

  // When her turn comes again, she rises from below the screen, not from where she left.
  ASSERT_TRUE(advance_until(
      [&] { return play->customer_cycle().state().Customer_Kind == game::Girl; }, 120.0));
  ASSERT_TRUE(advance_until([&] { return girl->position().x == 0.0f; }, 1.0));
  EXPECT_LT(girl->position().y, -700.0f);
  harness().advance(0.55);
  EXPECT_EQ(girl->position(), (stage::Vec2{0.0f, 0.0f}));
}

}  // namespace

namespace {

// A burger served during a freeze brings the next customer, whose countdown runs on from the
// patience the freeze held; when it reaches zero still inside the freeze, that customer leaves
// and the next one's countdown goes below zero. Only the exact zero ends a visit, so the
// customer then stays until the freeze ends and refills the patience.
TEST_F(CustomerCycle, ACountdownBelowZeroInAFreezeWaitsForTheRefill) {
  COIN_TEMP = 500;
  start_level(8);  // the first level that offers the freeze
  Play_Screen_1* p = play();
  ASSERT_NE(p, nullptr);
  tap(p->counter().Shop_Stop);
  ASSERT_EQ(p->play_state().Stop_Active, 1);
  const double bought = gameplay_test::now();
  const float held = p->customer_cycle().state().Patience_Left;
  serve_order();

  // Every change of customer up to the end of the freeze.
  std::vector<double> changes;
  int kind = p->customer_cycle().state().Customer_Kind;
  float lowest = held;
  while (gameplay_test::now() < bought + 19.9) {
    harness().frames(1);
    if (p->customer_cycle().state().Customer_Kind != kind) {
      changes.push_back(gameplay_test::now() - bought);
      kind = p->customer_cycle().state().Customer_Kind;
    }
    lowest = std::min(lowest, p->customer_cycle().state().Patience_Left);
  }
  // The served customer leaves; the next one comes half a second later and leaves when the held
  // patience has run out (0.1 s after the last tick); the third waits below zero.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_LT(changes[0], 1.5);
  EXPECT_NEAR(changes[1], changes[0] + 0.5 + held + 0.1, 0.05);
  EXPECT_LT(lowest, -1.0f);
  EXPECT_EQ(p->play_state().Stop_Active, 1);

  // The freeze ends: full patience again, and the countdown starts over from it.
  ASSERT_TRUE(advance_until([&] { return p->play_state().Stop_Active == 0; }, 0.5));
  EXPECT_EQ(p->customer_cycle().state().Patience_Left, 15.0f);
  EXPECT_EQ(p->customer_cycle().state().Customer_Kind, kind);
}

}  // namespace
