// The item desk and the plate: taps build the burger, a full plate is served, a wrong ingredient
// spoils it, locked ingredients ignore taps, and coins and the shop answer while the desk is shut.
#include <string>
#include <vector>

#include "case_names.h"
#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;
using gameplay_test::world_of;

class DeskAndPlate : public GameplayTest {};

stage::Vec2 plate_spot(int n) {
  static const stage::Vec2 kSpots[19] = {{0, 0},     {167, 304}, {184, 270}, {241, 262}, {245, 348},
                                         {322, 346}, {387, 326}, {400, 292}, {380, 257}, {342, 238},
                                         {281, 228}, {326, 301}, {255, 306}, {300, 266}, {230, 233},
                                         {48, 322},  {482, 327}, {76, 262},  {457, 256}};
  return kSpots[n];
}

int draw_index(const stage::Node* parent, const stage::Node* child) {
  const auto& order = parent->children_in_draw_order();
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == child) return static_cast<int>(i);
  }
  return -1;
}

int children_named(const stage::Node* parent, const std::string& name) {
  int count = 0;
  for (const stage::Node* child : parent->children_in_draw_order()) count += child->name() == name;
  return count;
}

struct ServeCase {
  std::vector<int> order;
  std::vector<int> taps;
};
// The case's name in the test list.
void PrintTo(const ServeCase& c, std::ostream* out) {
  *out << "taps";
  for (int n : c.taps) *out << "_" << n;
}

class ServeInAnyOrder : public GameplayTest, public ::testing::WithParamInterface<ServeCase> {};

TEST_P(ServeInAnyOrder, AddsExactlyTheBurgerSizeToScoreAndBalance) {
  start_level(1);
  Play_Screen_1* p = play();
  ASSERT_NE(p, nullptr);
  const ServeCase& c = GetParam();
  PlayScreenProbe::orders(*p).take(c.order);
  const int k = static_cast<int>(c.order.size());
  COIN_TEMP = 40;

  for (std::size_t i = 0; i < c.taps.size(); ++i) {
    const int n = c.taps[i];
    tap_ingredient(n);
    EXPECT_EQ(effect_count("show_big.mp3"), static_cast<int>(i) + 1);
    EXPECT_EQ(p->play_state().Plate_Count, static_cast<int>(i) + 1);
    EXPECT_EQ(p->play_state().Plate_Items[static_cast<std::size_t>(n)], 1);
    // At its spot's design offset from the plate, on the plate's holder.
    const stage::Sprite* placed = p->counter().Big_Burgers[static_cast<std::size_t>(n)];
    EXPECT_EQ(placed->parent(), p->counter().Plate_Group);
    EXPECT_EQ(placed->position(), (stage::Vec2{plate_spot(n).x - 280, plate_spot(n).y - 280}))
        << "ingredient " << n;
    if (i + 1 < c.taps.size()) {
      // Not finished yet: nothing is served and the desk stays open.
      EXPECT_EQ(p->play_state().Score, 0);
      EXPECT_EQ(p->play_state().Touch_Enabled, 1);
    }
  }

  EXPECT_EQ(p->play_state().Score, k);
  EXPECT_EQ(COIN_TEMP, 40 + k);
  EXPECT_EQ(p->play_state().Served_Size, k);
  EXPECT_EQ(p->play_state().Touch_Enabled, 0);
  EXPECT_EQ(p->play_state().Coin_1_Out, 1);
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on `"0" + std::to_string(k) + "/50"`
  // at -O2, which broke plain release builds with warnings as errors.
  std::string score_text = "0";
  score_text.append(std::to_string(k)).append("/50");
  EXPECT_EQ(p->counter().Score_Label->text(), score_text);
  EXPECT_EQ(p->counter().Coin_Label->text(), std::to_string(40 + k));
  EXPECT_EQ(effect_count("vocal_1.mp3") + effect_count("vocal_2.mp3") + effect_count("vocal_3.mp3"),
            1);
  EXPECT_EQ(children_named(p, "Face_Heart.plist"), 1);
  EXPECT_GT(p->counter().Right_Sign->running_action_count(), 0u);
  // Each ingredient tapped later draws above those placed before it.
  for (std::size_t i = 1; i < c.taps.size(); ++i) {
    const stage::Node* plate = p->counter().Plate_Group;
    EXPECT_LT(draw_index(plate, p->counter().Big_Burgers[static_cast<std::size_t>(c.taps[i - 1])]),
              draw_index(plate, p->counter().Big_Burgers[static_cast<std::size_t>(c.taps[i])]));
  }

  // Half a second later the plate slides off to the left with the burger on it: every plate
  // sprite and the plate itself travel 1024 points in 0.5 s.
  ASSERT_TRUE(advance_until([&] { return effect_count("out_big.mp3") == 1; }, 0.6));
  const stage::Sprite* first = p->counter().Big_Burgers[static_cast<std::size_t>(c.taps[0])];
  const float burger_x = world_of(first).x;
  const float plate_x = world_of(p->counter().Burger_Plate).x;
  advance(0.2);
  EXPECT_NEAR(burger_x - world_of(first).x, 0.2f * 2048.0f, 2.0f);
  EXPECT_NEAR(plate_x - world_of(p->counter().Burger_Plate).x, 0.2f * 2048.0f, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Orders, ServeInAnyOrder,
                         ::testing::Values(ServeCase{{1}, {1}}, ServeCase{{1, 9}, {9, 1}},
                                           ServeCase{{1, 4, 5, 9, 13}, {13, 4, 1, 9, 5}},
                                           ServeCase{{1, 4, 5, 9, 13}, {1, 4, 5, 9, 13}},
                                           ServeCase{{1, 5, 13}, {5, 13, 1}}),
                         bc_test::CaseName());

class DrawnOrder : public GameplayTest, public ::testing::WithParamInterface<unsigned long long> {};

TEST_P(DrawnOrder, IsServedByTappingItsIngredients) {
  use_seed(GetParam());
  start_level(1);
  const std::vector<int> items = order();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front(), 1);  // every order holds ingredient 1
  serve_order();
  EXPECT_EQ(play()->play_state().Score, static_cast<int>(items.size()));
  EXPECT_EQ(COIN_TEMP, static_cast<int>(items.size()));
}

INSTANTIATE_TEST_SUITE_P(Seeds, DrawnOrder, ::testing::Values(3ull, 11ull, 17ull),
                         bc_test::CaseName());

TEST_F(DeskAndPlate, SecondTapOnAPlacedIngredientChangesNothing) {
  start_level(1);
  set_order({1, 4});
  tap_ingredient(1);
  tap_ingredient(1);
  EXPECT_EQ(play()->play_state().Plate_Count, 1);
  EXPECT_EQ(effect_count("show_big.mp3"), 1);
  EXPECT_EQ(effect_count("wrong.mp3"), 0);
  EXPECT_EQ(play()->play_state().Score, 0);
  EXPECT_EQ(play()->play_state().Touch_Enabled, 1);
}

TEST_F(DeskAndPlate, WrongIngredientEmptiesThePlateAndKeepsTheOrder) {
  start_level(1);
  set_order({1, 4, 9});
  tap_ingredient(1);
  tap_ingredient(4);
  tap_ingredient(5);  // on offer, not ordered

  Play_Screen_1* p = play();
  EXPECT_EQ(effect_count("wrong.mp3"), 1);
  EXPECT_GT(p->counter().Wrong_Sign->running_action_count(), 0u);
  EXPECT_EQ(p->play_state().Plate_Count, 0);
  for (int n = 1; n <= 18; ++n)
    EXPECT_EQ(p->play_state().Plate_Items[static_cast<std::size_t>(n)], 0);
  EXPECT_EQ(p->counter().Big_Burgers[1]->position(), (stage::Vec2{50000, 50000}));
  EXPECT_EQ(p->counter().Big_Burgers[4]->position(), (stage::Vec2{50000, 50000}));
  EXPECT_EQ(order(), (std::vector<int>{1, 4, 9}));
  EXPECT_EQ(p->play_state().Score, 0);
  EXPECT_EQ(COIN_TEMP, 0);
  EXPECT_EQ(p->play_state().Touch_Enabled, 1);

  // With the plate already empty the same happens and it stays empty.
  tap_ingredient(13);
  EXPECT_EQ(effect_count("wrong.mp3"), 2);
  EXPECT_EQ(p->play_state().Plate_Count, 0);

  // The player starts the burger again and serves it.
  for (int n : {9, 4, 1}) tap_ingredient(n);
  EXPECT_EQ(p->play_state().Score, 3);
}

TEST_F(DeskAndPlate, LockedIngredientIsIgnoredAndEndsTheDeskScan) {
  start_level(1);  // ingredient 2 is locked on level 1
  set_order({1, 4});
  Play_Screen_1* p = play();
  audio().clear();

  // It only says no.
  tap_ingredient(2);
  EXPECT_EQ(audio().effects(), std::vector<std::string>{"Soft_No.mp3"});
  EXPECT_EQ(p->play_state().Plate_Count, 0);
  audio().clear();

  // Ingredient 4 moved under the same finger: the locked 2 is tested first and ends the scan.
  p->counter().Desk_Items[4]->set_position(p->counter().Desk_Items[2]->position());
  tap_ingredient(2);
  EXPECT_EQ(audio().effects(), std::vector<std::string>{"Soft_No.mp3"});
  EXPECT_EQ(p->play_state().Plate_Items[4], 0);

  // An ingredient on offer under the same finger as a higher one: only the lower is handled.
  p->counter().Desk_Items[4]->set_position(p->counter().Desk_Items[1]->position());
  tap_ingredient(1);
  EXPECT_EQ(p->play_state().Plate_Items[1], 1);
  EXPECT_EQ(p->play_state().Plate_Items[4], 0);
}

TEST_F(DeskAndPlate, CoinsAndTimeShopAnswerWhileTheDeskIsShut) {
  start_level(33);  // freeze and extra time on offer, coin score tier 2
  Play_Screen_1* p = play();
  set_order({1});
  tap_ingredient(1);  // served: the desk shuts
  ASSERT_EQ(p->play_state().Touch_Enabled, 0);
  ASSERT_EQ(p->play_state().Coin_1_Out, 1);

  // Below 500 coins the shop ignores taps.
  COIN_TEMP = 499;
  const int seconds = p->level_clock().state().Seconds_Left;
  tap(p->counter().Shop_Xtime);
  EXPECT_EQ(COIN_TEMP, 499);
  EXPECT_EQ(p->level_clock().state().Seconds_Left, seconds);

  COIN_TEMP = 1000;
  advance(0.5);  // let the coin finish growing
  tap(p->counter().counter_coin(1));
  EXPECT_EQ(p->play_state().Coin_1_Out, 0);
  EXPECT_EQ(COIN_TEMP, 1005);
  EXPECT_EQ(p->play_state().Score, 1 + 20);

  tap(p->counter().Shop_Xtime);
  EXPECT_EQ(COIN_TEMP, 505);
  EXPECT_EQ(store().stored(game::kCoinTempKey), 505);

  // The desk and the pause button do not answer until the next order opens them: a wrong
  // ingredient would otherwise throw the served burger away.
  ASSERT_EQ(p->play_state().Touch_Enabled, 0);
  audio().clear();
  tap_ingredient(4);
  tap(p->counter().Pause_Button);
  EXPECT_EQ(p->play_state().Plate_Count, 1);
  EXPECT_TRUE(audio().effects().empty());
  advance(0.3);
  EXPECT_EQ(p->popup_shown(), "");
}

TEST_F(DeskAndPlate, TargetEffectIsShownOnceWhenTheScoreReachesTheTarget) {
  start_level(1);
  Play_Screen_1* p = play();
  PlayScreenProbe::state(*p).Score = 48;
  set_order({1});
  tap_ingredient(1);
  EXPECT_EQ(children_named(p, "Star_Clear.plist"), 0);  // 49 of 50
  ASSERT_TRUE(advance_until([&] { return p->play_state().Touch_Enabled == 1; }, 3.0));
  set_order({1});
  tap_ingredient(1);
  ASSERT_EQ(children_named(p, "Star_Clear.plist"), 1);  // 50 of 50
  for (const stage::Node* child : p->children_in_draw_order()) {
    if (child->name() == "Star_Clear.plist") {
      EXPECT_EQ(child->position(), p->counter().Score_Label->position());
      EXPECT_EQ(child->z_order(), 10);
    }
  }
  EXPECT_EQ(p->play_state().Target_Effect_Pending, 0);
  // Play goes on past the target; the effect does not come again.
  ASSERT_TRUE(advance_until([&] { return p->play_state().Touch_Enabled == 1; }, 3.0));
  const int stars_before = children_named(p, "Star_Clear.plist");  // a burst may have ended
  set_order({1});
  tap_ingredient(1);
  EXPECT_EQ(p->play_state().Score, 51);
  EXPECT_EQ(children_named(p, "Star_Clear.plist"), stars_before);
  EXPECT_EQ(p->counter().Score_Label->text(), "51/50");
}

// Two thumbs: each finger that goes down on the desk is its own tap, in the order the fingers
// went down, while the first is still held.
TEST_F(DeskAndPlate, ASecondFingerOnTheDeskCountsInTheOrderTheFingersWentDown) {
  start_level(1);
  Play_Screen_1* p = play();
  const auto desk = [p](int n) {
    return world_of(p->counter().Desk_Items[static_cast<std::size_t>(n)]);
  };
  for (const auto& [first, second] : {std::pair{1, 4}, std::pair{4, 1}}) {
    set_order({1, 4, 9});
    stage::director().touch_down(desk(first), 2);  // finger numbers do not decide the order
    harness().frames(1);
    stage::director().touch_down(desk(second), 1);
    harness().frames(1);
    EXPECT_EQ(p->play_state().Plate_Count, 2) << "the second thumb's ingredient is kept";
    const stage::Node* plate = p->counter().Plate_Group;
    EXPECT_LT(draw_index(plate, p->counter().Big_Burgers[static_cast<std::size_t>(first)]),
              draw_index(plate, p->counter().Big_Burgers[static_cast<std::size_t>(second)]))
        << "the later finger's ingredient lands on top";
    stage::director().touch_up(desk(first), 2);
    stage::director().touch_up(desk(second), 1);
    tap_ingredient(9);  // served
    ASSERT_TRUE(advance_until([&] { return p->play_state().Touch_Enabled == 1; }, 6.0));
  }
  EXPECT_EQ(effect_count("show_big.mp3"), 6);
}

TEST_F(DeskAndPlate, ASecondFingerOnAWrongIngredientSpoilsTheBurgerAsOneFingerWould) {
  start_level(1);
  Play_Screen_1* p = play();
  set_order({1, 4});
  stage::director().touch_down(world_of(p->counter().Desk_Items[1]), 1);
  stage::director().touch_down(world_of(p->counter().Desk_Items[5]), 2);
  EXPECT_EQ(effect_count("wrong.mp3"), 1);
  EXPECT_EQ(p->play_state().Plate_Count, 0);
  EXPECT_EQ(p->play_state().Plate_Items[1], 0);
  stage::director().touch_cancel();
}

TEST_F(DeskAndPlate, ASecondFingerOnThePauseButtonIsIgnored) {
  start_level(1);
  Play_Screen_1* p = play();
  stage::director().touch_down(world_of(p->counter().Desk_Items[1]), 1);
  stage::director().touch_down(world_of(p->counter().Pause_Button), 2);
  stage::director().touch_up(world_of(p->counter().Pause_Button), 2);
  advance(0.5);
  EXPECT_EQ(p->popup_shown(), "");
  stage::director().touch_up(world_of(p->counter().Desk_Items[1]), 1);
  tap(p->counter().Pause_Button);  // alone, the same tap pauses
  advance(0.5);
  EXPECT_EQ(p->popup_shown(), "pause");
}

}  // namespace
