// The customer cycle: who comes first, how long an unserved customer waits, who comes next and
// how often, the premium kinds, and where the rigs go.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <span>
#include <vector>

#include "gameplay_fixture.h"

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
    EXPECT_EQ(play->play_state().Customer_Kind, game::Girl);
    EXPECT_EQ(play->play_state().Premium_Customer, 0);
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
  int kind = play.play_state().Customer_Kind;
  float patience = play.play_state().Patience_Left;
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
    if (play.play_state().Patience_Left < patience && visits[v].shown >= 0 && !shown_now)
      ++visits[v].ticks;
    patience = play.play_state().Patience_Left;
    if (play.play_state().Customer_Kind != kind) {
      visits[v].left = gameplay_test::now();
      kind = play.play_state().Customer_Kind;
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
  ASSERT_TRUE(advance_until([&] { return play->play_state().Customer_Kind != game::Girl; }, 30.0));
  EXPECT_EQ(play->play_state().Premium_Customer, 0);
  harness().advance(1.05);
  EXPECT_FLOAT_EQ(girl->position().x, -1024.0f * play->screen().x());
  EXPECT_FLOAT_EQ(girl->position().y, 0.0f);

  // Sent back to the counter, she rises from below the screen again.
  PlayScreenProbe::state(*play).Customer_Kind = game::Girl;
  PlayScreenProbe::CHAR_SHOW(*play);
  EXPECT_EQ(girl->position(), (stage::Vec2{0.0f, -768.0f}));
  harness().advance(0.55);
  EXPECT_EQ(girl->position(), (stage::Vec2{0.0f, 0.0f}));
}

TEST_F(CustomerCycle, PremiumKindsAreTheMenAndTheWoman) {
  Play_Screen_1* play = start_playing(70);
  ASSERT_NE(play, nullptr);
  const std::map<game::CustomerKind, int> premium = {
      {game::Girl, 0}, {game::Boy, 0},  {game::Man, 1},   {game::Woman, 1},
      {game::Man2, 1}, {game::Man3, 1}, {game::Woman2, 0}};
  for (const auto& [kind, expected] : premium) {
    SCOPED_TRACE(game::kind_prefix(kind));
    PlayScreenProbe::state(*play).Customer_Kind = kind;
    PlayScreenProbe::CHAR_SHOW(*play);
    EXPECT_EQ(play->play_state().Premium_Customer, expected);
    PlayScreenProbe::CHAR_OUT(*play);
    EXPECT_EQ(play->play_state().Premium_Customer, 0);
  }
}

// The next kind is entry r mod (k - 1) of the kinds in play without the one leaving, in the
// order they joined the game.
TEST_F(CustomerCycle, TheNextKindIsDrawnFromTheOthersInPlay) {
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
  Play_Screen_1* play = enter_level(70);
  ASSERT_NE(play, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " kinds, " << kind_prefix(c.leaving));
    PlayScreenProbe::config(*play).Customer_Kind_Count = c.count;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      stage::director().random().reseed(seed);
      stage::Random mirror(seed);
      PlayScreenProbe::state(*play).Customer_Kind = c.leaving;
      PlayScreenProbe::CHAR_OUT(*play);
      const std::uint32_t r = mirror.next_u32();
      EXPECT_EQ(play->play_state().Customer_Kind, c.others[r % (c.others.size())]);
    }
  }
}

TEST_F(CustomerCycle, NeverTheSameKindTwiceAndAllComeEquallyOften) {
  Play_Screen_1* play = enter_level(70);
  ASSERT_NE(play, nullptr);
  for (int count = 3; count <= 7; ++count) {
    SCOPED_TRACE(count);
    PlayScreenProbe::config(*play).Customer_Kind_Count = count;
    PlayScreenProbe::state(*play).Customer_Kind = game::Girl;
    const auto in_play = std::span(game::Kind_Pool).first(static_cast<std::size_t>(count));
    std::map<int, int> arrivals;
    const int departures = 3000 * count;
    for (int i = 0; i < departures; ++i) {
      const int leaving = play->play_state().Customer_Kind;
      PlayScreenProbe::CHAR_OUT(*play);
      ASSERT_NE(play->play_state().Customer_Kind, leaving);
      ++arrivals[play->play_state().Customer_Kind];
      // The slides pile up without frames; only the choice matters here. The body and the
      // hands each get a slide: left running, 75 000 of them make every later start slower.
      const auto& rig = play->counter().Customer_Rigs[static_cast<std::size_t>(leaving)];
      play->counter().Customer_Layers[static_cast<std::size_t>(leaving)]->stop_all_actions();
      if (rig.Hands != nullptr) rig.Hands->stop_all_actions();
    }
    ASSERT_EQ(arrivals.size(), static_cast<std::size_t>(count));
    for (game::CustomerKind kind : in_play) {
      EXPECT_NEAR(arrivals[kind], 3000, 200) << game::kind_prefix(kind);
    }
  }
}

TEST_F(CustomerCycle, AKindOutsideThePlayLeavesTheCounterAsItIs) {
  Play_Screen_1* play = enter_level(1);
  ASSERT_NE(play, nullptr);
  struct Case {
    int count;
    int kind;
  };
  for (const Case& c : {Case{3, game::Man}, Case{2, game::Girl}, Case{8, game::Boy}}) {
    PlayScreenProbe::config(*play).Customer_Kind_Count = c.count;
    PlayScreenProbe::state(*play).Customer_Kind = c.kind;
    PlayScreenProbe::CHAR_OUT(*play);
    EXPECT_EQ(play->play_state().Customer_Kind, c.kind);
    EXPECT_TRUE(play->is_scheduled("CHAR_SHOW"));
  }
  // A kind that is no kind at all moves no rig but still starts the countdown.
  PlayScreenProbe::state(*play).Customer_Kind = 9;
  play->unschedule("Scroll_Timer");
  PlayScreenProbe::CHAR_SHOW(*play);
  EXPECT_TRUE(play->is_scheduled("Scroll_Timer"));
  EXPECT_EQ(play->play_state().Premium_Customer, 0);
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
  const float held = p->play_state().Patience_Left;
  serve_order();

  // Every change of customer up to the end of the freeze.
  std::vector<double> changes;
  int kind = p->play_state().Customer_Kind;
  float lowest = held;
  while (gameplay_test::now() < bought + 19.9) {
    harness().frames(1);
    if (p->play_state().Customer_Kind != kind) {
      changes.push_back(gameplay_test::now() - bought);
      kind = p->play_state().Customer_Kind;
    }
    lowest = std::min(lowest, p->play_state().Patience_Left);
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
  EXPECT_EQ(p->play_state().Patience_Left, 15.0f);
  EXPECT_EQ(p->play_state().Customer_Kind, kind);
}

}  // namespace
