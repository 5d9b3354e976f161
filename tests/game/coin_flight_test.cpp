// A collected coin's flight to the balance and the balance the coin panel shows: the coin takes
// a curved path, fast at first and slowing in with a small overshoot, and lands on the coin
// icon; the stored balance grows at the tap, the shown one counts up to it once the coin has
// landed, and the panel swells and settles back to its size.
#include <cmath>
#include <string>
#include <vector>

#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;
using gameplay_test::world_of;

float length(stage::Vec2 v) {
  return std::hypot(v.x, v.y);
}

class CoinFlight : public GameplayTest {
 protected:
  // Serves a one-ingredient burger and waits until its coin lies on the counter.
  void serve_and_drop() {
    ASSERT_TRUE(advance_until([&] { return play()->play_state().Touch_Enabled == 1; }, 3.0));
    set_order({1});
    tap_ingredient(1);
    advance(0.6);
    ASSERT_EQ(play()->play_state().Coin_1_Out, 1);
  }
  int shown() const { return std::stoi(play()->counter().Coin_Label->text()); }
};

TEST_F(CoinFlight, CurvesSlowsInOvershootsAndLandsOnTheIcon) {
  start_level(1);
  serve_and_drop();
  Play_Screen_1* p = play();
  const stage::Sprite* coin = p->counter().counter_coin(1);
  const stage::Vec2 from = world_of(coin);
  const stage::Vec2 to = world_of(p->counter().Coin_Icon);
  tap(coin);
  std::vector<stage::Vec2> path;
  for (int frame = 0; frame < 60 && world_of(coin).x < 10000.0f; ++frame) {
    path.push_back(world_of(coin));
    harness().frames(1);
  }
  ASSERT_GT(world_of(coin).x, 10000.0f) << "the coin was not parked";
  ASSERT_GE(path.size(), 20u);
  EXPECT_LT(length(path.back() - to), 0.5f) << "the flight does not end on the icon";

  const stage::Vec2 way = to - from;
  const float distance = length(way);
  float widest = 0.0f;
  float furthest = 0.0f;
  for (stage::Vec2 at : path) {
    const stage::Vec2 d = at - from;
    widest = std::max(widest, std::abs(d.x * way.y - d.y * way.x) / distance);
    furthest = std::max(furthest, (d.x * way.x + d.y * way.y) / distance);
  }
  EXPECT_GT(widest, 0.1f * distance) << "the path is a straight line";
  EXPECT_GT(furthest, distance + 2.0f) << "no overshoot past the icon";
  EXPECT_LT(furthest, distance * 1.05f) << "the overshoot is not small";
  // Fast start, slow end: the first frames cover far more ground than the last ones.
  const float first = length(path[2] - path[0]);
  const float last = length(path[path.size() - 1] - path[path.size() - 3]);
  EXPECT_GT(first, 4.0f * last);
}

TEST_F(CoinFlight, ShownBalanceCountsUpToTheStoredOneOnceTheCoinLands) {
  start_level(1);
  serve_and_drop();
  Play_Screen_1* p = play();
  const int before = COIN_TEMP;
  ASSERT_EQ(shown(), before);
  const stage::Sprite* panel = p->counter().Coin_Panel;
  const float rest = panel->scale_x();

  tap(p->counter().counter_coin(1));
  // Stored at once; shown unchanged while the coin is in the air.
  EXPECT_EQ(COIN_TEMP, before + 5);
  EXPECT_EQ(store().stored(game::kCoinTempKey), COIN_TEMP);
  std::vector<int> seen;
  float widest = rest;
  for (int frame = 0; frame < 90; ++frame) {
    harness().frames(1);
    if (p->counter().counter_coin(1)->position().x < 10000.0f) {
      EXPECT_EQ(shown(), before) << "counted before the coin landed, frame " << frame;
    }
    if (seen.empty() || seen.back() != shown()) seen.push_back(shown());
    widest = std::max(widest, panel->scale_x());
  }
  // Counted up one figure after another, ending on the stored balance.
  ASSERT_GE(seen.size(), 3u);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
  EXPECT_EQ(seen.back(), COIN_TEMP);
  EXPECT_GT(widest, rest * 1.1f) << "the panel did not swell";
  EXPECT_FLOAT_EQ(panel->scale_x(), rest);
}

TEST_F(CoinFlight, ASpendDuringTheFlightShowsAtOnceAndTheCountEndsOnTheBalance) {
  COIN_TEMP = 1000;
  start_level(33);  // the time shop is open
  serve_and_drop();
  Play_Screen_1* p = play();
  tap(p->counter().counter_coin(1));
  const int stored = COIN_TEMP;
  harness().frames(5);
  tap(p->counter().Shop_Xtime);
  ASSERT_EQ(COIN_TEMP, stored - 500);
  // The coin in the air is not shown yet; the spend is.
  EXPECT_EQ(shown(), COIN_TEMP - 5);
  advance(1.5);
  EXPECT_EQ(shown(), COIN_TEMP);
  EXPECT_EQ(p->play_state().Coins_In_Flight, 0);
}

}  // namespace
