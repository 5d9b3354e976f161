// Coins on the counter: the three slots in turn, collection by tap (one coin a tap) or magnet,
// the worth decided at collection, the 5 s expiry and the balance saved at every collection.
#include <string>

#include "case_names.h"
#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;
using gameplay_test::intersection;
using gameplay_test::world_centre;

class CounterCoins : public GameplayTest {
 protected:
  // Serves a one-ingredient burger as soon as the desk is open.
  void serve_one() {
    ASSERT_TRUE(advance_until([&] { return play()->play_state().Touch_Enabled == 1; }, 3.0));
    set_order({1});
    tap_ingredient(1);
    ASSERT_EQ(play()->play_state().Touch_Enabled, 0) << "the burger was not served";
  }
};

TEST_F(CounterCoins, SlotsAreUsedInTurnWhetherOrNotCoinsWereCollected) {
  start_level(1);
  Play_Screen_1* p = play();
  const stage::Vec2 spots[] = {{640, 260}, {600, 235}, {685, 235}, {640, 260}};
  const int slots[] = {1, 2, 3, 1};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    serve_one();
    const int slot = slots[i];
    EXPECT_EQ(p->play_state().Next_Coin_Slot, slot % 3);
    EXPECT_EQ(p->counter().counter_coin(slot)->position(), p->design(spots[i].x, spots[i].y));
    EXPECT_EQ(p->counter().counter_coin(slot)->opacity(), 255);
    EXPECT_EQ(slot == 1   ? p->play_state().Coin_1_Out
              : slot == 2 ? p->play_state().Coin_2_Out
                          : p->play_state().Coin_3_Out,
              1);
    // The Girl is no premium customer: her second coin stays parked.
    EXPECT_EQ(p->counter().second_coin(slot)->position(), p->design(50000, 50000));
  }
}

TEST_F(CounterCoins, PremiumCustomerDropsASecondCoinBesideTheFirst) {
  start_level(1);
  Play_Screen_1* p = play();
  PlayScreenProbe::customers(*p).bring(game::Man);  // a premium customer
  serve_one();
  EXPECT_EQ(p->counter().second_coin(1)->position(), p->design(640, 280));
  advance(0.6);
  EXPECT_FLOAT_EQ(p->counter().second_coin(1)->scale_x(), p->screen().x());
}

// Two coins touch, but their touch areas do not overlap: a tap on the line between them goes to
// one coin only (the first slot), and the other waits for a tap of its own.
TEST_F(CounterCoins, ATapBetweenTwoCoinsCollectsOneAndEachFliesToTheBalance) {
  start_level(1);
  Play_Screen_1* p = play();
  serve_one();
  serve_one();
  advance(0.6);  // both coins have grown to full size
  ASSERT_EQ(p->play_state().Coin_1_Out + p->play_state().Coin_2_Out, 2);
  const auto common = intersection(p->counter().counter_coin(1)->bounding_box(),
                                   p->counter().counter_coin(2)->bounding_box());
  ASSERT_TRUE(common.has_value()) << "coins 1 and 2 do not touch";
  const stage::Rect both = *common;

  const int balance = COIN_TEMP;
  const int score = p->play_state().Score;
  audio().clear();
  tap(stage::Vec2{both.x + both.width / 2, both.y + both.height / 2});
  EXPECT_EQ(p->play_state().Coin_1_Out, 0);
  EXPECT_EQ(p->play_state().Coin_2_Out, 1);
  EXPECT_EQ(COIN_TEMP, balance + 5);
  EXPECT_EQ(p->play_state().Score, score + 10);
  EXPECT_EQ(effect_count("Coin_Effect.mp3"), 1);
  tap(world_centre(*p->counter().counter_coin(2)));
  EXPECT_EQ(p->play_state().Coin_2_Out, 0);
  EXPECT_EQ(COIN_TEMP, balance + 10);

  // Both fly to the coin icon and are parked off screen when they arrive.
  advance(0.25);
  EXPECT_LT(p->counter().counter_coin(1)->position().x,
            p->counter().Coin_Icon->position().x + 1.0f);
  EXPECT_GT(p->counter().counter_coin(1)->position().y, 260.0f);
  advance(0.35);
  EXPECT_EQ(p->counter().counter_coin(1)->position(), p->design(50000, 50000));
  EXPECT_EQ(p->counter().counter_coin(2)->position(), p->design(50000, 50000));
}

struct WorthCase {
  int premium;
  int tier;
  int coins;
  int score;
};
// The case's name in the test list.
void PrintTo(const WorthCase& c, std::ostream* out) {
  *out << (c.premium ? "premium" : "plain") << "_tier_" << c.tier;
}

class CoinWorth : public CounterCoins, public ::testing::WithParamInterface<WorthCase> {};

TEST_P(CoinWorth, IsDecidedAtCollectionByPremiumAndTier) {
  const WorthCase& c = GetParam();
  start_level(1);
  Play_Screen_1* p = play();
  serve_one();
  // Whoever stands at the counter when the coin is collected decides its worth.
  if (c.premium != 0) PlayScreenProbe::customers(*p).bring(game::Man);
  PlayScreenProbe::config(*p).Coin_Score_Tier = c.tier;
  const int balance = COIN_TEMP;  // holds the burger's size, not yet saved
  const int score = p->play_state().Score;
  store().clear_events();
  tap(p->counter().counter_coin(1));
  EXPECT_EQ(COIN_TEMP - balance, c.coins);
  EXPECT_EQ(p->play_state().Score - score, c.score);
  // The collection saves the whole balance at once, the served burger's share included.
  EXPECT_EQ(store().stored(game::kCoinTempKey), COIN_TEMP);
  ASSERT_FALSE(store().events().empty());
  EXPECT_EQ(store().events().back().kind, stage::MemoryStore::Event::Kind::Flush);
  // The panel shows the coin only once it has flown there.
  EXPECT_EQ(p->counter().Coin_Label->text(), std::to_string(balance));
  advance(1.0);
  EXPECT_EQ(p->counter().Coin_Label->text(), std::to_string(COIN_TEMP));
}

INSTANTIATE_TEST_SUITE_P(Table, CoinWorth,
                         ::testing::Values(WorthCase{0, 0, 5, 10}, WorthCase{0, 1, 5, 15},
                                           WorthCase{0, 4, 5, 30}, WorthCase{1, 0, 10, 20},
                                           WorthCase{1, 2, 10, 30}, WorthCase{1, 4, 10, 40},
                                           WorthCase{0, 5, 5, 0}, WorthCase{1, -1, 10, 0}),
                         bc_test::CaseName());

TEST_F(CounterCoins, MagnetCollectsEveryCoinHalfASecondAfterTheServe) {
  start_level(1);
  Play_Screen_1* p = play();
  serve_one();  // an older coin, left lying
  PlayScreenProbe::state(*p).Magnet_Active = 1;
  serve_one();
  ASSERT_EQ(p->play_state().Coin_1_Out + p->play_state().Coin_2_Out, 2);
  const int balance = COIN_TEMP;
  advance(0.4);
  EXPECT_EQ(p->play_state().Coin_2_Out, 1);
  advance(0.2);
  EXPECT_EQ(p->play_state().Coin_1_Out + p->play_state().Coin_2_Out, 0);
  EXPECT_EQ(COIN_TEMP, balance + 10);
  EXPECT_EQ(store().stored(game::kCoinTempKey), COIN_TEMP);
}

TEST_F(CounterCoins, UncollectedCoinFadesAfterFiveSecondsAndAddsNothing) {
  start_level(1);
  Play_Screen_1* p = play();
  serve_one();
  const int balance = COIN_TEMP;
  const int score = p->play_state().Score;
  advance(4.85);
  EXPECT_EQ(p->play_state().Coin_1_Out, 1);
  advance(0.3);
  EXPECT_EQ(p->play_state().Coin_1_Out, 0);
  advance(0.6);
  EXPECT_EQ(p->counter().counter_coin(1)->opacity(), 0);
  // The faded coin stays where it lay, but a tap on it collects nothing.
  EXPECT_EQ(p->counter().counter_coin(1)->position(), p->design(640, 260));
  tap(p->counter().counter_coin(1));
  EXPECT_EQ(COIN_TEMP, balance);
  EXPECT_EQ(p->play_state().Score, score);
  EXPECT_EQ(effect_count("Coin_Effect.mp3"), 0);
}

}  // namespace
