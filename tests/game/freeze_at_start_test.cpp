// A freeze bought in the moment between the start popup's play press and the first order: it is
// paid for, so it must hold the clock, the time bar and the first customer's patience for its
// whole 20 s, counted from the moment they would have started running.
#include "case_names.h"
#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;

class FreezeAtStart : public GameplayTest, public ::testing::WithParamInterface<double> {};

TEST_P(FreezeAtStart, HoldsClockBarAndPatienceForTwentySecondsFromTheStart) {
  const double bought_after = GetParam();
  COIN_TEMP = 1000;
  enter(8);  // the first level that offers the freeze
  ASSERT_TRUE(open_start_popup(*play()));
  Play_Screen_1* p = play();
  press_play_on_start_popup(*p);
  const double pressed = gameplay_test::now();
  ASSERT_TRUE(advance_until([&] { return gameplay_test::now() >= pressed + bought_after; }));

  tap(p->counter().Shop_Stop);
  ASSERT_EQ(p->play_state().Stop_Active, 1);
  EXPECT_EQ(COIN_TEMP, 500);

  // The level would start 1.5 s after the press; ten seconds later nothing has moved.
  advance(pressed + 10.0 - gameplay_test::now());
  EXPECT_EQ(p->level_clock().state().Seconds_Left, 60);
  EXPECT_EQ(p->counter().Clock_Label->text(), "01:00");
  EXPECT_EQ(p->level_clock().state().Time_Bar_Fraction, 1.0f);
  EXPECT_EQ(p->customer_cycle().state().Patience_Left, 15.0f);
  EXPECT_EQ(p->order_board().state().Patience_Bar_Fraction, 1.0f);
  EXPECT_TRUE(p->counter().Ice_Panel_1->visible());
  EXPECT_EQ(p->order_board().state().Order_Length > 0, true)
      << "the first order is shown meanwhile";

  // The 20 s run from the start, not from the purchase.
  const double start = pressed + 1.5;
  advance(start + 19.8 - gameplay_test::now());
  EXPECT_EQ(p->play_state().Stop_Active, 1);
  ASSERT_TRUE(advance_until([&] { return p->play_state().Stop_Active == 0; }, 0.5));
  EXPECT_FALSE(p->counter().Ice_Panel_1->visible());
  advance(1.05);
  EXPECT_EQ(p->level_clock().state().Seconds_Left, 59);
  EXPECT_EQ(p->customer_cycle().state().Patience_Left, 14.0f);
  EXPECT_LT(p->level_clock().state().Time_Bar_Fraction, 1.0f);
  EXPECT_LT(p->order_board().state().Patience_Bar_Fraction, 1.0f);
}

// While the popup still shrinks, just after it has gone, and just before the first order.
INSTANTIATE_TEST_SUITE_P(BoughtAfterThePress, FreezeAtStart, ::testing::Values(0.3, 0.6, 1.0, 1.4),
                         bc_test::CaseName());

}  // namespace
