// The level clock and the time shop: the counter's ticks, the end decided by the score when it
// reaches 0, the time bar's drain, colours and alarm, the freeze and the extra time. The clock's
// own rules are driven through its interface on nodes of its own; the rest through a level.
#include <memory>
#include <string>

#include "app/look.h"
#include "case_names.h"
#include "fake_timers.h"
#include "gameplay/counter_groups.h"
#include "gameplay/level_clock.h"
#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;

// The tests enter a level through the fixture, overwrite its state through PlayScreenProbe so that
// the clock or bar stands just short of a threshold, then advance simulated time and let the
// level's own schedules carry it across. That way an end or a colour change comes within a second
// or two instead of after a whole level.
class LevelClock : public GameplayTest {};

constexpr stage::Color3 kGreen{0, 255, 0};
constexpr stage::Color3 kYellow{255, 255, 0};
constexpr stage::Color3 kRed{255, 0, 0};
constexpr stage::Color3 kBlack{0, 0, 0};

struct FirstTickCase {
  // Put in COIN_TEMP before the level is entered, so the coins are already there when the heart is
  // bought on the start popup.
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
  EXPECT_EQ(p->level_clock().state().Seconds_Left, c.buy_heart ? 78 : 58);
}

INSTANTIATE_TEST_SUITE_P(Table, FirstTick,
                         ::testing::Values(FirstTickCase{1, 0, false, "00:59"},
                                           FirstTickCase{60, 1500, true, "01:19"}),
                         bc_test::CaseName());

struct EndCase {
  // Added to the level's target, so 0 meets it exactly and still wins, while -1 misses by a single
  // point and loses.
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
  PlayScreenProbe::clock(*p).set_seconds_left(2);
  advance(1.2);
  // Being at the target earlier changes nothing: play goes on until the counter ends it.
  EXPECT_EQ(p->popup_shown(), "");
  EXPECT_FALSE(stage::director().paused());
  ASSERT_TRUE(advance_until([&] { return !p->popup_shown().empty(); }, 1.5));
  EXPECT_EQ(p->popup_shown(), c.popup);
  EXPECT_EQ(p->level_clock().state().Seconds_Left, 0);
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

TEST_F(LevelClock, TheTimeBarDrainsFromOneSecondAfterTheStart) {
  start_level(1);
  Play_Screen_1* p = play();
  advance(1.0);  // the bar starts 1 s after the level
  const float before = p->level_clock().state().Time_Bar_Fraction;
  advance(2.0);
  EXPECT_NEAR(before - p->level_clock().state().Time_Bar_Fraction, 2.0 * 0.016, 0.001);
  EXPECT_FLOAT_EQ(p->counter().Time_Scroll->scale_x(),
                  p->level_clock().state().Time_Bar_Fraction * p->screen().x());
  EXPECT_EQ(p->counter().Time_Scroll->color(), kGreen);
}

// The extra time bought at the shop: paid, saved and shown at once, the bar draining again.
TEST_F(LevelClock, ExtraTimeIsPaidAndAddsTimeAtOnce) {
  COIN_TEMP = 1000;
  start_level(33);  // extra time on offer, no announcement
  Play_Screen_1* p = play();
  PlayScreenProbe::clock(*p).set_seconds_left(40);
  const std::string clock = p->counter().Clock_Label->text();
  const float bar = p->level_clock().state().Time_Bar_Fraction;

  // The purchase happens when the finger goes down; look before a frame drains the bar again.
  harness().down(gameplay_test::world_of(p->counter().Shop_Xtime));
  EXPECT_EQ(p->level_clock().state().Seconds_Left, 50);
  EXPECT_EQ(p->level_clock().state().Time_Bar_Fraction, bar + 0.17f);
  EXPECT_FLOAT_EQ(p->counter().Time_Scroll->scale_x(),
                  p->level_clock().state().Time_Bar_Fraction * p->screen().x());
  harness().up(gameplay_test::world_of(p->counter().Shop_Xtime));

  EXPECT_EQ(COIN_TEMP, 500);
  EXPECT_EQ(store().stored(game::kCoinTempKey), 500);
  EXPECT_EQ(p->counter().Coin_Label->text(), "500");
  EXPECT_EQ(effect_count("Coin_Effect.mp3"), 1);
  EXPECT_EQ(p->counter().Clock_Label->text(), clock);  // shown at the next tick
  EXPECT_TRUE(p->is_scheduled("SCROLL_SIZE_METHOD"));
}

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
  const int seconds = p->level_clock().state().Seconds_Left;
  const float bar = p->level_clock().state().Time_Bar_Fraction;
  const float patience = p->customer_cycle().state().Patience_Left;
  const float patience_bar = p->order_board().state().Patience_Bar_Fraction;

  advance(3.0);
  EXPECT_EQ(p->level_clock().state().Seconds_Left, seconds);
  EXPECT_EQ(p->level_clock().state().Time_Bar_Fraction, bar);
  EXPECT_EQ(p->customer_cycle().state().Patience_Left, patience);
  EXPECT_EQ(p->order_board().state().Patience_Bar_Fraction, patience_bar);

  // A second freeze cannot be bought while one runs.
  tap(p->counter().Shop_Stop);
  EXPECT_EQ(COIN_TEMP, 1000);

  // Extra time during the freeze: the bar drains again at once, the counter stays frozen.
  tap(p->counter().Shop_Xtime);
  EXPECT_EQ(COIN_TEMP, 500);
  const int extended = p->level_clock().state().Seconds_Left;
  EXPECT_EQ(extended, std::min(seconds + 10, 60));
  const float refilled = p->level_clock().state().Time_Bar_Fraction;
  advance(1.0);
  EXPECT_LT(p->level_clock().state().Time_Bar_Fraction, refilled);
  EXPECT_EQ(p->level_clock().state().Seconds_Left, extended);
  EXPECT_EQ(p->customer_cycle().state().Patience_Left, patience);

  // 20 s after the freeze it ends: the customer's patience is full again and everything runs.
  ASSERT_TRUE(advance_until([&] { return p->play_state().Stop_Active == 0; }, 17.0));
  EXPECT_FALSE(p->counter().Ice_Panel_1->visible());
  EXPECT_FALSE(p->counter().Ice_Panel_2->visible());
  EXPECT_EQ(p->customer_cycle().state().Patience_Left, 15.0f);
  EXPECT_GT(p->order_board().state().Patience_Bar_Fraction, 0.99f);
  EXPECT_EQ(p->counter().Order_Scroll->color(), kGreen);
  EXPECT_EQ(p->level_clock().state().Seconds_Left, extended);
  advance(1.05);
  EXPECT_EQ(p->level_clock().state().Seconds_Left, extended - 1);
  EXPECT_EQ(p->customer_cycle().state().Patience_Left, 14.0f);
}

}  // namespace

namespace {

class LastSeconds : public GameplayTest {
 protected:
  // Runs the clock until its next tick and reports how many ticks were heard on the way.
  int ticks_until_next_second() {
    const int seconds = play()->level_clock().state().Seconds_Left;
    audio().clear();
    EXPECT_TRUE(
        advance_until([&] { return play()->level_clock().state().Seconds_Left != seconds; }, 1.1));
    return effect_count("Tick.mp3");
  }
};

TEST_F(LastSeconds, TickFromTenSecondsLeftRedFromFive) {
  start_level(1);
  Play_Screen_1* p = play();
  PlayScreenProbe::state(*p).Score = TARGET_TMP;  // the level ends well, not that it matters
  PlayScreenProbe::clock(*p).set_seconds_left(13);
  ticks_until_next_second();  // the clock's own phase: now at 12
  const stage::Sprite* panel = p->counter().Time_Panel;
  const float rest = panel->scale_x();
  for (int left = 11; left >= 1; --left) {
    SCOPED_TRACE(left);
    EXPECT_EQ(ticks_until_next_second(), left <= 10 ? 1 : 0);
    ASSERT_EQ(p->level_clock().state().Seconds_Left, left);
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
  EXPECT_EQ(p->level_clock().state().Seconds_Left, 0);
}

TEST_F(LastSeconds, FreezeStopsTheTickingAndExtraTimeEndsIt) {
  COIN_TEMP = 1500;
  start_level(33);  // both time items on offer
  Play_Screen_1* p = play();
  PlayScreenProbe::clock(*p).set_seconds_left(9);
  EXPECT_EQ(ticks_until_next_second(), 1);
  EXPECT_EQ(p->level_clock().state().Seconds_Left, 8);

  tap(p->counter().Shop_Stop);
  ASSERT_EQ(p->play_state().Stop_Active, 1);
  audio().clear();
  advance(5.0);
  EXPECT_EQ(effect_count("Tick.mp3"), 0) << "ticking through the freeze";
  EXPECT_EQ(p->level_clock().state().Seconds_Left, 8);

  // Extra time lifts the clock out of its last seconds: no tick after the freeze either.
  PlayScreenProbe::clock(*p).set_seconds_left(4);
  p->counter().Clock_Label->set_color(kRed);
  tap(p->counter().Shop_Xtime);
  ASSERT_EQ(p->level_clock().state().Seconds_Left, 14);
  EXPECT_EQ(p->counter().Clock_Label->color(), kBlack);
  ASSERT_TRUE(advance_until([&] { return p->play_state().Stop_Active == 0; }, 16.0));
  audio().clear();
  advance(3.5);
  EXPECT_EQ(p->level_clock().state().Seconds_Left, 11);
  EXPECT_EQ(effect_count("Tick.mp3"), 0);
}

}  // namespace

namespace {

// The clock alone: its nodes hang on a scratch node of a null director, its timers are fake,
// and the scene around it is a heart switch and a count of the level's ends.
class ClockAlone : public ::testing::Test, public game::LevelClock::Level {
 protected:
  ClockAlone() {
    clock.start_level();
    clock.show_on({label, panel, bar, alarm});
  }
  bool heart_active() const override { return heart; }
  void time_up() override { ++ends; }
  // Drain steps until the bar is at `fraction` or less; how many it took.
  int drain_to(float fraction) {
    int steps = 0;
    while (clock.state().Time_Bar_Fraction > fraction && steps < 200000) {
      clock.drain_bar();
      ++steps;
    }
    return steps;
  }

  stage::testing::Harness harness{game_test::reference_screen()};
  std::unique_ptr<stage::Node> root = std::make_unique<stage::Node>();
  stage::Label* label = root->make_child<stage::Label>(0, "01:00", game::kFontFile, 30.0f);
  stage::Sprite* panel = root->make_child<stage::Sprite>(0, "Time_Panel.png");
  stage::Sprite* bar = root->make_child<stage::Sprite>(0, "Time_Scroll.png");
  stage::Sprite* alarm = root->make_child<stage::Sprite>(0, "Time_Circle.png");
  game::ScreenScale screen{{1024.0f, 768.0f}};
  game_test::FakeTimers timers;
  bool heart = false;
  int ends = 0;
  game::LevelClock clock{timers, *this, screen};
};

TEST_F(ClockAlone, TheCounterShowsItsFiguresTurnsRedAndEndsTheLevelAtZero) {
  clock.start();
  ASSERT_TRUE(timers.scheduled("Timer"));
  EXPECT_EQ(timers.entry("Timer").seconds, 1.0f);
  clock.set_seconds_left(62);
  ASSERT_TRUE(timers.fire("Timer"));
  EXPECT_EQ(label->text(), "01:01");
  clock.set_seconds_left(7);
  for (int left = 6; left >= 0; --left) {
    SCOPED_TRACE(left);
    ASSERT_TRUE(timers.fire("Timer"));
    EXPECT_EQ(clock.state().Seconds_Left, left);
    EXPECT_EQ(label->text(), "00:0" + std::to_string(left));
    EXPECT_EQ(label->color(), left >= 1 && left <= 5 ? kRed : kBlack);
    EXPECT_EQ(ends, left == 0 ? 1 : 0);
  }
  EXPECT_FALSE(timers.scheduled("Timer")) << "the clock goes on after zero";
}

TEST_F(ClockAlone, TheBarChangesColourRaisesTheAlarmAndStopsBelowZero) {
  clock.start_bar();
  EXPECT_EQ(timers.entry("SCROLL_SIZE_METHOD").seconds, 0.001f);
  // 0.016 of the bar a second, 0.013 with the heart (the float bar rounds a little each step).
  EXPECT_NEAR(drain_to(0.5f), 0.5 / 0.000016, 150.0);
  EXPECT_EQ(bar->color(), kYellow);
  EXPECT_FLOAT_EQ(bar->scale_x(), clock.state().Time_Bar_Fraction * screen.x());
  heart = true;
  EXPECT_NEAR(drain_to(0.2f), 0.3 / 0.000013, 150.0);
  EXPECT_EQ(bar->color(), kRed);
  heart = false;
  drain_to(0.1001f);
  EXPECT_EQ(clock.state().Time_Alarm_Shown, 0);
  EXPECT_EQ(alarm->running_action_count(), 0u);
  drain_to(0.1f);
  EXPECT_EQ(clock.state().Time_Alarm_Shown, 1);
  EXPECT_EQ(alarm->position(), screen.point_in(game::groups::kClock, {125, 675}));
  EXPECT_EQ(alarm->running_action_count(), 1u);
  drain_to(0.05f);
  EXPECT_EQ(alarm->running_action_count(), 1u) << "the alarm is raised once";
  EXPECT_EQ(bar->color(), kRed);  // unchanged in the last tenth

  // Just below 0 the bar stops and keeps its length.
  drain_to(0.0f);
  const float stopped = clock.state().Time_Bar_Fraction;
  EXPECT_LT(stopped, 0.0f);
  EXPECT_GT(stopped, -0.0001f);
  for (int i = 0; i < 100; ++i) clock.drain_bar();
  EXPECT_EQ(clock.state().Time_Bar_Fraction, stopped);
  EXPECT_FLOAT_EQ(bar->scale_x(), stopped * screen.x());
}

TEST_F(ClockAlone, ExtraTimeAddsTenSecondsUpToTheCap) {
  struct Case {
    bool heart;
    int seconds_before;
    float bar_before;
    int seconds_after;
    bool bar_full;
  };
  for (const Case& c : {Case{false, 50, 0.8f, 60, false}, Case{false, 51, 0.8f, 60, true},
                        Case{false, 40, 0.85f, 50, false}, Case{true, 70, 0.8f, 80, false},
                        Case{true, 71, 0.8f, 80, true}}) {
    SCOPED_TRACE(::testing::Message() << (c.heart ? "heart, " : "") << c.seconds_before);
    clock.start_level();
    heart = c.heart;
    clock.set_seconds_left(c.seconds_before);
    drain_to(c.bar_before);
    const float before = clock.state().Time_Bar_Fraction;
    clock.add_time();
    EXPECT_EQ(clock.state().Seconds_Left, c.seconds_after);
    // Not clamped: 0.85 + 0.17 gives a bar slightly longer than full.
    EXPECT_EQ(clock.state().Time_Bar_Fraction, c.bar_full ? 1.0f : before + 0.17f);
    EXPECT_FLOAT_EQ(bar->scale_x(), clock.state().Time_Bar_Fraction * screen.x());
  }
  // Lifted out of the last seconds, the figures are black again at once.
  clock.set_seconds_left(4);
  clock.show_urgency();
  ASSERT_EQ(label->color(), kRed);
  clock.add_time();
  EXPECT_EQ(label->color(), kBlack);
}

}  // namespace
