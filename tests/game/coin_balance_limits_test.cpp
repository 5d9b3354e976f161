// The coin balance at the edges of its 32 bits: serving and collecting at the top keep it there
// (the screen and the store show 2147483647, never a wrapped negative number).
#include <cstdint>
#include <limits>

#include "app/coin_balance.h"
#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(CoinBalanceSum, SaturatesAtBothLimits) {
  struct Case {
    std::int32_t balance;
    std::int64_t change;
    std::int32_t expected;
  };
  const Case cases[] = {
      {kMax, 5, kMax},      {kMax - 3, 10, kMax}, {kMax - 10, 10, kMax}, {kMin, -500, kMin},
      {kMin + 2, -5, kMin}, {100, -500, -400},    {kMax, -kMax, 0},      {0, 0, 0},
      {kMin, kMax, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::saturated_sum(c.balance, c.change), c.expected)
        << c.balance << " + " << c.change;
  }
}

class CoinBalanceAtTheTop : public GameplayTest {};

TEST_F(CoinBalanceAtTheTop, ServingAndCollectingKeepTheLargestBalance) {
  start_level(1);
  Play_Screen_1* p = play();
  COIN_TEMP = kMax - 1;
  set_order({1});
  tap_ingredient(1);
  ASSERT_EQ(p->play_state().Coin_1_Out, 1) << "the burger was not served";
  EXPECT_EQ(COIN_TEMP, kMax);
  EXPECT_EQ(p->counter().Coin_Label->text(), "2147483647");

  advance(0.6);
  tap(p->counter().counter_coin(1));
  ASSERT_EQ(p->play_state().Coin_1_Out, 0) << "the coin was not collected";
  EXPECT_EQ(COIN_TEMP, kMax);
  EXPECT_EQ(store().stored(game::kCoinTempKey), kMax);
  EXPECT_EQ(p->counter().Coin_Label->text(), "2147483647");
}

}  // namespace
