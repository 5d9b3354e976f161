// The level clock and the time shop: the counter's ticks, the end decided by the score when it
// reaches 0, the time bar's drain, colours and alarm, the freeze and the extra time.
#include <string>

#include "case_names.h"
#include "gameplay/counter_groups.h"
#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;

class LevelClock : public GameplayTest {};

constexpr stage::Color3 kGreen{0, 255, 0};
constexpr stage::Color3 kYellow{255, 255, 0};
constexpr stage::Color3 kRed{255, 0, 0};

struct FirstTickCase {
  int level;
  int balance;
  bool buy_heart;
  const char* first_tick;
};
// The case's name in the test list.
void PrintTo(const FirstTickCase& c, std::ostream* out) {
  *out << "level_" << c.level << (c.buy_heart ? "_heart" : "");
}

class FirstTick : public GameplayTest, public ::testing::WithParamInterface<FirstTickCase> {};

TEST_P(FirstTick, ComesOneSecondAfterTheStartPopupHasGone) {
  const FirstTickCase& c = GetParam();
  COIN_TEMP = c.balance;
  enter(c.level);
  auto start_popup_frozen = [&] {
    return play()->popup_nodes().Start_Play_Item.get() != nullptr && stage::director().paused();
  };
  ASSERT_TRUE(advance_until(start_popup_frozen));
  if (c.buy_heart) {
    tap(play()->popup_nodes().Start_Heart_Item.get());
    ASSERT_EQ(play()->play_state().Heart_Active, 1);
    ASSERT_TRUE(advance_until(start_popup_frozen));
  }
  tap(play()->popup_nodes().Start_Play_Item.get());
  ASSERT_TRUE(advance_until([&] { return play()->is_scheduled("Timer"); }));

  Play_Screen_1* p = play();
  EXPECT_EQ(p->counter().Clock_Label->text(), "01:00");
  advance(0.9);
  EXPECT_EQ(p->counter().Clock_Label->text(), "01:00");
  advance(0.2);
  EXPECT_EQ(p->counter().Clock_Label->text(), c.first_tick);
  advance(1.0);
  EXPECT_EQ(p->play_state().Seconds_Left, c.buy_heart ? 78 : 58);
}

INSTANTIATE_TEST_SUITE_P(Table, FirstTick,
                         ::testing::Values(FirstTickCase{1, 0, false, "00:59"},
                                           FirstTickCase{60, 1500, true, "01:19"}),
                         bc_test::CaseName());

struct EndCase {
  int score_above_target;
  const char* popup;
  const char* sound;
};
// The case's name in the test list.
void PrintTo(const EndCase& c, std::ostream* out) {
  *out << c.popup << "_" << c.score_above_target << "_over_target";
}

class LevelEnd : public GameplayTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LevelEnd, IsDecidedByTheScoreWhenTheCounterReachesZero) {
  const EndCase& c = GetParam();
  start_level(1);
  Play_Screen_1* p = play();
  PlayScreenProbe::state(*p).Score = TARGET_TMP + c.score_above_target;
  PlayScreenProbe::state(*p).Seconds_Left = 2;
  advance(1.2);
  // Being at the target earlier changes nothing: play goes on until the counter ends it.
  EXPECT_EQ(p->popup_shown(), "");
  EXPECT_FALSE(stage::director().paused());
  ASSERT_TRUE(advance_until([&] { return !p->popup_shown().empty(); }, 1.5));
  EXPECT_EQ(p->popup_shown(), c.popup);
  EXPECT_EQ(p->play_state().Seconds_Left, 0);
  EXPECT_EQ(p->counter().Clock_Label->text(), "00:00");
  EXPECT_EQ(effect_count(c.sound), 1);
  EXPECT_TRUE(stage::director().paused());
  EXPECT_FALSE(p->is_scheduled("Timer"));
  EXPECT_FALSE(p->is_scheduled("Scroll_Timer"));
}

INSTANTIATE_TEST_SUITE_P(Table, LevelEnd,
                         ::testing::Values(EndCase{0, "complete", "win.mp3"},
                                           EndCase{-1, "over", "lose.mp3"},
                                           EndCase{25, "complete", "win.mp3"}),
                         bc_test::CaseName());

TEST_F(LevelClock, TimeBarDrainsChangesColourAndRaisesTheAlarm) {
  start_level(1);
  Play_Screen_1* p = play();
  advance(1.0);  // the bar starts 1 s after the level
  const float before = p->play_state().Time_Bar_Fraction;
  advance(2.0);
  EXPECT_NEAR(before - p->play_state().Time_Bar_Fraction, 2.0 * 0.016, 0.001);
  EXPECT_FLOAT_EQ(p->counter().Time_Scroll->scale_x(),
                  p->play_state().Time_Bar_Fraction * p->screen().x());
  EXPECT_EQ(p->counter().Time_Scroll->color(), kGreen);

  PlayScreenProbe::state(*p).Time_Bar_Fraction = 0.5005f;
  advance(0.1);
  EXPECT_EQ(p->counter().Time_Scroll->color(), kYellow);
  PlayScreenProbe::state(*p).Time_Bar_Fraction = 0.2005f;
  advance(0.1);
  EXPECT_EQ(p->counter().Time_Scroll->color(), kRed);
  EXPECT_EQ(p->play_state().Time_Alarm_Shown, 0);

  PlayScreenProbe::state(*p).Time_Bar_Fraction = 0.1005f;
  advance(0.1);
  EXPECT_EQ(p->play_state().Time_Alarm_Shown, 1);
  EXPECT_EQ(p->counter().Time_Circle->position(),
            p->screen().point_in(game::groups::kClock, {125, 675}));
  EXPECT_EQ(p->counter().Time_Circle->running_action_count(), 1u);
  EXPECT_EQ(p->counter().Time_Scroll->color(), kRed);  // unchanged in the last tenth
  const float angle = p->counter().Time_Circle->rotation();
  advance(0.5);
  EXPECT_NEAR(p->counter().Time_Circle->rotation() - angle, 90.0f, 2.0f);

  // Just below 0 the bar stops and keeps its length.
  PlayScreenProbe::state(*p).Time_Bar_Fraction = 0.00002f;
  advance(0.1);
  const float stopped = p->play_state().Time_Bar_Fraction;
  EXPECT_LT(stopped, 0.0f);
  EXPECT_GT(stopped, -0.0001f);
  advance(0.5);
  EXPECT_EQ(p->play_state().Time_Bar_Fraction, stopped);
  EXPECT_FLOAT_EQ(p->counter().Time_Scroll->scale_x(), stopped * p->screen().x());
}

TEST_F(LevelClock, TimeBarDrainsMoreSlowlyWithTheHeart) {
  start_level(1);
  Play_Screen_1* p = play();
  PlayScreenProbe::state(*p).Heart_Active = 1;
  advance(1.0);
  const float before = p->play_state().Time_Bar_Fraction;
  advance(2.0);
  EXPECT_NEAR(before - p->play_state().Time_Bar_Fraction, 2.0 * 0.013, 0.001);
}

struct ExtraTimeCase {
  bool heart;
  int seconds_before;
  float bar_before;
  int seconds_after;
  float bar_after;
};
// The case's name in the test list.
void PrintTo(const ExtraTimeCase& c, std::ostream* out) {
  *out << (c.heart ? "heart_" : "") << c.seconds_before << "_seconds_left";
}

class ExtraTime : public GameplayTest, public ::testing::WithParamInterface<ExtraTimeCase> {};

TEST_P(ExtraTime, AddsTenSecondsUpToTheCap) {
  const ExtraTimeCase& c = GetParam();
  COIN_TEMP = 1000;
  start_level(33);  // extra time on offer, no announcement
  Play_Screen_1* p = play();
  PlayScreenProbe::state(*p).Heart_Active = c.heart ? 1 : 0;
  PlayScreenProbe::state(*p).Seconds_Left = c.seconds_before;
  PlayScreenProbe::state(*p).Time_Bar_Fraction = c.bar_before;
  const std::string clock = p->counter().Clock_Label->text();

  // The purchase happens when the finger goes down; look before a frame drains the bar again.
  harness().down(gameplay_test::world_of(p->counter().Shop_Xtime));
  EXPECT_EQ(p->play_state().Seconds_Left, c.seconds_after);
  EXPECT_NEAR(p->play_state().Time_Bar_Fraction, c.bar_after, 1e-6);
  EXPECT_FLOAT_EQ(p->counter().Time_Scroll->scale_x(),
                  p->play_state().Time_Bar_Fraction * p->screen().x());
  harness().up(gameplay_test::world_of(p->counter().Shop_Xtime));

  EXPECT_EQ(COIN_TEMP, 500);
  EXPECT_EQ(store().stored(game::kCoinTempKey), 500);
  EXPECT_EQ(p->counter().Coin_Label->text(), "500");
  EXPECT_EQ(effect_count("Coin_Effect.mp3"), 1);
  EXPECT_EQ(p->counter().Clock_Label->text(), clock);  // shown at the next tick
  EXPECT_TRUE(p->is_scheduled("SCROLL_SIZE_METHOD"));
}

INSTANTIATE_TEST_SUITE_P(Table, ExtraTime,
                         ::testing::Values(ExtraTimeCase{false, 50, 0.8f, 60, 0.97f},
                                           ExtraTimeCase{false, 51, 0.8f, 60, 1.0f},
                                           ExtraTimeCase{false, 40, 0.85f, 50, 1.02f},
                                           ExtraTimeCase{true, 70, 0.8f, 80, 0.97f},
                                           ExtraTimeCase{true, 71, 0.8f, 80, 1.0f}),
                         bc_test::CaseName());

TEST_F(LevelClock, FreezeHoldsClockAndPatienceAndExtraTimeDrainsTheBarAgain) {
  COIN_TEMP = 1500;
  start_level(33);
  Play_Screen_1* p = play();
  advance(1.2);  // the bars are draining

  tap(p->counter().Shop_Stop);
  ASSERT_EQ(p->play_state().Stop_Active, 1);
  EXPECT_EQ(COIN_TEMP, 1000);
  EXPECT_EQ(store().stored(game::kCoinTempKey), 1000);
  EXPECT_TRUE(p->counter().Ice_Panel_1->visible());
  EXPECT_TRUE(p->counter().Ice_Panel_2->visible());
  const int seconds = p->play_state().Seconds_Left;
  const float bar = p->play_state().Time_Bar_Fraction;
  const float patience = p->customer_cycle().state().Patience_Left;
  const float patience_bar = p->play_state().Patience_Bar_Fraction;

  advance(3.0);
  EXPECT_EQ(p->play_state().Seconds_Left, seconds);
  EXPECT_EQ(p->play_state().Time_Bar_Fraction, bar);
  EXPECT_EQ(p->customer_cycle().state().Patience_Left, patience);
  EXPECT_EQ(p->play_state().Patience_Bar_Fraction, patience_bar);

  // A second freeze cannot be bought while one runs.
  tap(p->counter().Shop_Stop);
  EXPECT_EQ(COIN_TEMP, 1000);

  // Extra time during the freeze: the bar drains again at once, the counter stays frozen.
  tap(p->counter().Shop_Xtime);
  EXPECT_EQ(COIN_TEMP, 500);
  const int extended = p->play_state().Seconds_Left;
  EXPECT_EQ(extended, std::min(seconds + 10, 60));
  const float refilled = p->play_state().Time_Bar_Fraction;
  advance(1.0);
  EXPECT_LT(p->play_state().Time_Bar_Fraction, refilled);
  EXPECT_EQ(p->play_state().Seconds_Left, extended);
  EXPECT_EQ(p->customer_cycle().state().Patience_Left, patience);

  // 20 s after the freeze it ends: the customer's patience is full again and everything runs.
  ASSERT_TRUE(advance_until([&] { return p->play_state().Stop_Active == 0; }, 17.0));
  EXPECT_FALSE(p->counter().Ice_Panel_1->visible());
  EXPECT_FALSE(p->counter().Ice_Panel_2->visible());
  EXPECT_EQ(p->customer_cycle().state().Patience_Left, 15.0f);
  EXPECT_GT(p->play_state().Patience_Bar_Fraction, 0.99f);
  EXPECT_EQ(p->counter().Order_Scroll->color(), kGreen);
  EXPECT_EQ(p->play_state().Seconds_Left, extended);
  advance(1.05);
  EXPECT_EQ(p->play_state().Seconds_Left, extended - 1);
  EXPECT_EQ(p->customer_cycle().state().Patience_Left, 14.0f);
}

}  // namespace

namespace {

constexpr stage::Color3 kBlack{0, 0, 0};

class LastSeconds : public GameplayTest {
 protected:
  // Runs the clock until its next tick and reports how many ticks were heard on the way.
  int ticks_until_next_second() {
    const int seconds = play()->play_state().Seconds_Left;
    audio().clear();
    EXPECT_TRUE(advance_until([&] { return play()->play_state().Seconds_Left != seconds; }, 1.1));
    return effect_count("Tick.mp3");
  }
};

TEST_F(LastSeconds, TickFromTenSecondsLeftRedFromFive) {
  start_level(1);
  Play_Screen_1* p = play();
  PlayScreenProbe::state(*p).Score = TARGET_TMP;  // the level ends well, not that it matters
  PlayScreenProbe::state(*p).Seconds_Left = 13;
  ticks_until_next_second();  // the clock's own phase: now at 12
  const stage::Sprite* panel = p->counter().Time_Panel;
  const float rest = panel->scale_x();
  for (int left = 11; left >= 1; --left) {
    SCOPED_TRACE(left);
    EXPECT_EQ(ticks_until_next_second(), left <= 10 ? 1 : 0);
    ASSERT_EQ(p->play_state().Seconds_Left, left);
    EXPECT_EQ(p->counter().Clock_Label->color(), left <= 5 ? kRed : kBlack);
    // The panel swells with each tick and is back at its size before the next.
    if (left <= 10) {
      advance(0.1);
      EXPECT_GT(panel->scale_x(), rest * 1.02f);
      advance(0.3);
    }
    EXPECT_FLOAT_EQ(panel->scale_x(), rest);
  }
  // No tick at zero: the level ends.
  EXPECT_EQ(ticks_until_next_second(), 0);
  EXPECT_EQ(p->play_state().Seconds_Left, 0);
}

TEST_F(LastSeconds, FreezeStopsTheTickingAndExtraTimeEndsIt) {
  COIN_TEMP = 1500;
  start_level(33);  // both time items on offer
  Play_Screen_1* p = play();
  PlayScreenProbe::state(*p).Seconds_Left = 9;
  EXPECT_EQ(ticks_until_next_second(), 1);
  EXPECT_EQ(p->play_state().Seconds_Left, 8);

  tap(p->counter().Shop_Stop);
  ASSERT_EQ(p->play_state().Stop_Active, 1);
  audio().clear();
  advance(5.0);
  EXPECT_EQ(effect_count("Tick.mp3"), 0) << "ticking through the freeze";
  EXPECT_EQ(p->play_state().Seconds_Left, 8);

  // Extra time lifts the clock out of its last seconds: no tick after the freeze either.
  PlayScreenProbe::state(*p).Seconds_Left = 4;
  p->counter().Clock_Label->set_color(kRed);
  tap(p->counter().Shop_Xtime);
  ASSERT_EQ(p->play_state().Seconds_Left, 14);
  EXPECT_EQ(p->counter().Clock_Label->color(), kBlack);
  ASSERT_TRUE(advance_until([&] { return p->play_state().Stop_Active == 0; }, 16.0));
  audio().clear();
  advance(3.5);
  EXPECT_EQ(p->play_state().Seconds_Left, 11);
  EXPECT_EQ(effect_count("Tick.mp3"), 0);
}

}  // namespace
