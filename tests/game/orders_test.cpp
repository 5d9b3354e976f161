// Orders and patience: what an order can hold, where its steps go on the panel, the hint arrows
// and the opening of the desk, and the patience bar with the souring face.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/look.h"
#include "case_names.h"
#include "fake_timers.h"
#include "gameplay/order_board.h"
#include "gameplay_fixture.h"
#include "stage/random.h"

namespace {

using gameplay_test::GameplayTest;

// A new draw as ORDER_LIST makes it, without the show around it: from the grid's start.
void draw_order(Play_Screen_1& play) {
  game::OrderBoard& board = PlayScreenProbe::orders(play);
  board.start_level();
  board.draw();
}

// The panel's grid: four columns from x = 780, rows from y = 310 up, 60 points apart.
stage::Vec2 grid_point(int place) {  // place 0 = the first step
  return {780.0f + 60.0f * static_cast<float>(place % 4),
          310.0f + 60.0f * static_cast<float>(place / 4)};
}

class Orders : public GameplayTest {};

TEST_F(Orders, LevelOneOrdersHoldIngredientOneAndHalfTheRestAtRandom) {
  Play_Screen_1* play = start_playing(1);
  ASSERT_NE(play, nullptr);

  const int draws = 4000;
  std::vector<int> chosen(19, 0);
  int all_five = 0;
  for (int i = 0; i < draws; ++i) {
    draw_order(*play);
    const std::vector<int> order = gameplay_test::ordered_ingredients(*play);
    ASSERT_FALSE(order.empty());
    ASSERT_EQ(order.front(), 1);
    ASSERT_EQ(static_cast<int>(order.size()), play->order_board().state().Order_Length);
    for (int n : order) {
      ASSERT_TRUE(n == 1 || n == 4 || n == 5 || n == 9 || n == 13) << "locked " << n;
      ++chosen[static_cast<std::size_t>(n)];
    }
    if (order.size() == 5) ++all_five;
    // The steps fill the grid in increasing ingredient number; five fit in two rows.
    for (std::size_t place = 0; place < order.size(); ++place) {
      const stage::Sprite* step =
          play->counter().Order_Steps[static_cast<std::size_t>(order[place])];
      ASSERT_EQ(step->position(), grid_point(static_cast<int>(place)));
    }
  }
  EXPECT_EQ(chosen[1], draws);
  for (int n : {4, 5, 9, 13}) EXPECT_NEAR(chosen[static_cast<std::size_t>(n)], draws / 2, 150) << n;
  EXPECT_NEAR(all_five, draws / 16, 60);
}

TEST_F(Orders, GridPositionsUpToTheEighteenthStepOnEveryScreen) {
  for (const auto& options : {gameplay_test::reference_screen(), gameplay_test::wide_screen()}) {
    game::reset_globals_to_launch_values();
    restart(options);
    Play_Screen_1* play = enter_level(70);
    ASSERT_NE(play, nullptr);
    game::OrderBoard& board = PlayScreenProbe::orders(*play);
    board.start_level();
    for (int m = 0; m < 18; ++m) {
      SCOPED_TRACE(m + 1);
      board.place_step(m + 1, m);
      const stage::Vec2 design = grid_point(m);
      // On the order board, which keeps its proportions about its centre (870, 430).
      const float sx = play->screen().x(), sy = play->screen().y();
      EXPECT_EQ(play->counter().Order_Steps[static_cast<std::size_t>(m + 1)]->position(),
                (stage::Vec2{870 * sx + (design.x - 870) * sy, design.y * sy}));
    }
    // The telling places: the 17th and 18th steps open a fifth row.
    EXPECT_EQ(grid_point(16), (stage::Vec2{780, 550}));
    EXPECT_EQ(grid_point(17), (stage::Vec2{840, 550}));
  }
}

TEST_F(Orders, WithEverythingOnOfferOrdersUseAllIngredientsAndNoLockedOnes) {
  Play_Screen_1* play = enter_level(70);
  ASSERT_NE(play, nullptr);
  std::vector<int> seen(19, 0);
  for (int i = 0; i < 500; ++i) {
    draw_order(*play);
    for (int n : gameplay_test::ordered_ingredients(*play)) ++seen[static_cast<std::size_t>(n)];
  }
  for (int n = 1; n <= 18; ++n) EXPECT_GT(seen[static_cast<std::size_t>(n)], 150) << n;

  // A level that offers less never orders the rest, and never writes their entries.
  Play_Screen_1* low = enter_level(11);
  ASSERT_NE(low, nullptr);
  for (int i = 0; i < 500; ++i) {
    draw_order(*low);
    for (int n : gameplay_test::ordered_ingredients(*low)) {
      ASSERT_EQ(game::unlock_item_flag(n), 1) << n;
    }
  }
}

TEST_F(Orders, AShownOrderPopsUpAndTheDeskOpensHalfASecondLater) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    game::reset_globals_to_launch_values();
    restart();
    Play_Screen_1* play = at_start_popup(level);
    ASSERT_NE(play, nullptr);
    press_play_on_start_popup(*play);
    harness().audio().clear();
    ASSERT_TRUE(advance_until([&] { return played("show_small.mp3"); }, 3.0));
    const std::vector<int> order = gameplay_test::ordered_ingredients(*play);
    EXPECT_EQ(play->play_state().Touch_Enabled, 0);
    harness().advance(0.45);
    EXPECT_EQ(play->play_state().Touch_Enabled, 0);
    for (int n : order) {
      const stage::Sprite* step = play->counter().Order_Steps[static_cast<std::size_t>(n)];
      EXPECT_GT(step->scale_x(), 0.5f);
    }
    EXPECT_GT(play->counter().Burger_Plate->scale_x(), 0.5f);
    harness().advance(0.1);
    EXPECT_EQ(play->play_state().Touch_Enabled, 1);
    EXPECT_EQ(play->counter().Burger_Plate->scale_x(), 1.0f);
    // Level 1 points at every ordered ingredient without the booster; other levels do not.
    for (int n = 1; n <= 18; ++n) {
      const bool ordered = std::find(order.begin(), order.end(), n) != order.end();
      EXPECT_EQ(play->counter().Hint_Arrows[static_cast<std::size_t>(n)]->visible(),
                level == 1 && ordered)
          << n;
    }
  }
}

TEST_F(Orders, ABoughtHintPointsAtTheOrderAndTheArrowsGoWhenTheCustomerLeaves) {
  COIN_TEMP = 1000;
  Play_Screen_1* play = at_start_popup(15);
  ASSERT_NE(play, nullptr);
  tap_node(*play->popup_nodes().Start_Hint_Item.get());
  ASSERT_EQ(play->play_state().Hint_Active, 1);
  harness().advance(0.25);
  press_play_on_start_popup(*play);
  ASSERT_TRUE(advance_until([&] { return play->play_state().Touch_Enabled == 1; }, 3.0));
  for (int n : gameplay_test::ordered_ingredients(*play)) {
    EXPECT_TRUE(play->counter().Hint_Arrows[static_cast<std::size_t>(n)]->visible()) << n;
  }

  // The unserved customer leaves: arrows hidden, desk shut for a second, patience refilled.
  ASSERT_TRUE(advance_until([&] { return play->play_state().Touch_Enabled == 0; }, 20.0));
  for (const stage::Sprite* arrow : play->counter().Hint_Arrows) {
    if (arrow != nullptr) {
      EXPECT_FALSE(arrow->visible());
    }
  }
  EXPECT_EQ(play->customer_cycle().state().Patience_Left, 15.0f);
  EXPECT_EQ(play->order_board().state().Patience_Bar_Fraction, 1.0f);
  EXPECT_EQ(play->counter().Order_Scroll->color(), (stage::Color3{0, 255, 0}));
  EXPECT_EQ(play->counter().Order_Scroll->scale_y(), 1.0f);
  // The plate shrinks away in the half second before the next order.
  harness().advance(0.45);
  EXPECT_LT(play->counter().Burger_Plate->scale_x(), 0.05f);
  // The next order comes half a second after the departure and opens the desk with its arrows.
  ASSERT_TRUE(advance_until([&] { return play->play_state().Touch_Enabled == 1; }, 1.5));
  for (int n : gameplay_test::ordered_ingredients(*play)) {
    EXPECT_TRUE(play->counter().Hint_Arrows[static_cast<std::size_t>(n)]->visible()) << n;
  }
}

struct MoodCase {
  bool heart;
  double displeased_at, impatient_at;  // seconds after the order is shown
};
void PrintTo(const MoodCase& c, std::ostream* out) {
  *out << (c.heart ? "heart" : "no heart");
}
class PatienceBar : public GameplayTest, public ::testing::WithParamInterface<MoodCase> {};

TEST_P(PatienceBar, TurnsYellowThenRedAndSoursTheFaceOnce) {
  const MoodCase& c = GetParam();
  COIN_TEMP = 1500;
  use_options(gameplay_test::wide_screen());
  Play_Screen_1* play = press_play_at(60, c.heart);
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(advance_until([&] { return played("show_small.mp3"); }, 3.0));
  const double shown = gameplay_test::now();
  const game::CustomerRig& girl = play->counter().Customer_Rigs[game::Girl];
  ASSERT_EQ(play->customer_cycle().state().Customer_Kind, game::Girl);

  const stage::Color3 green{0, 255, 0}, yellow{255, 255, 0}, red{255, 0, 0};
  double yellow_at = -1, red_at = -1, mouth_2_at = -1, mouth_3_at = -1;
  int mouth_changes = 0;
  std::string mouth = girl.Mouth->image();
  while (gameplay_test::now() - shown < c.impatient_at + 0.5) {
    harness().frames(1);
    const double t = gameplay_test::now() - shown;
    const stage::Color3 colour = play->counter().Order_Scroll->color();
    if (colour == yellow && yellow_at < 0) yellow_at = t;
    if (colour == red && red_at < 0) red_at = t;
    if (girl.Mouth->image() != mouth) {
      ++mouth_changes;
      mouth = girl.Mouth->image();
      if (mouth == "Girl_mouth_2.png") mouth_2_at = t;
      if (mouth == "Girl_mouth_3.png") mouth_3_at = t;
    }
    // The bar's length follows the fraction on the screen's vertical scale only.
    ASSERT_FLOAT_EQ(play->counter().Order_Scroll->scale_y(),
                    play->order_board().state().Patience_Bar_Fraction * play->screen().y());
    ASSERT_FLOAT_EQ(play->counter().Order_Scroll->scale_x(), play->screen().y());
    if (t < c.displeased_at - 0.1) {
      ASSERT_EQ(colour, green) << t;
    }
  }
  EXPECT_NEAR(yellow_at, c.displeased_at, 0.05);
  EXPECT_NEAR(mouth_2_at, c.displeased_at, 0.05);
  EXPECT_NEAR(red_at, c.impatient_at, 0.05);
  EXPECT_NEAR(mouth_3_at, c.impatient_at, 0.05);
  EXPECT_EQ(mouth_changes, 2);
  EXPECT_EQ(girl.White_Eyes->image(), "Girl_White_Eyes_2.png");
  EXPECT_EQ(girl.Eyelash->image(), "Girl_Eyelash_2.png");
  EXPECT_TRUE(girl.Left_Ear_Emitter->visible());
  EXPECT_EQ(girl.Blink_Blocked, 1);
  EXPECT_EQ(girl.Right_Shoulder->rotation(), -40.0f);
}

INSTANTIATE_TEST_SUITE_P(Boosters, PatienceBar,
                         ::testing::Values(MoodCase{false, 7.69, 12.31},
                                           MoodCase{true, 10.0, 16.0}),
                         bc_test::CaseName());

}  // namespace

namespace {

// The order board alone: its nodes hang on a scratch node of a null director, its timers are
// fake, and the scene around it is a note of what the board asked of it.
class BoardAlone : public ::testing::Test, public game::OrderBoard::Counter {
 protected:
  BoardAlone() {
    for (int n = 1; n <= game::kIngredientCount; ++n) {
      nodes.Order_Steps[static_cast<std::size_t>(n)] =
          root->make_child<stage::Sprite>(0, "Order_Step_" + std::to_string(n) + ".png");
    }
    nodes.Order_Scroll = root->make_child<stage::Sprite>(0, "Order_Scroll.png");
    board.show_on(nodes);
    board.start_level();
  }
  bool heart_active() const override { return heart; }
  bool freeze_running() const override { return frozen; }
  std::uint32_t draw_random() override { return source.next_u32(); }
  void customer_sours(game::Mood mood) override {
    ++(mood == game::Mood::Impatient ? impatient_calls : displeased_calls);
  }
  void plate_grows() override { ++plates; }
  void open_desk() override { ++desks; }
  // Drain steps until the bar is at `fraction` or less.
  void drain_to(float fraction) {
    for (int i = 0; i < 100000 && board.state().Patience_Bar_Fraction > fraction; ++i) {
      board.drain_patience();
    }
  }
  stage::Color3 bar_colour() const { return nodes.Order_Scroll->color(); }

  stage::testing::Harness harness{game_test::reference_screen()};
  std::unique_ptr<stage::Node> root = std::make_unique<stage::Node>();
  game::OrderNodes nodes;
  game::ScreenScale screen{{1024.0f, 768.0f}};
  game_test::FakeTimers timers;
  stage::Random source{7};
  bool heart = false;
  bool frozen = false;
  int displeased_calls = 0, impatient_calls = 0, plates = 0, desks = 0;
  game::OrderBoard board{timers, *this, screen};
};

// A new order grows the plate back, drains its bar unless a freeze runs, and opens the desk
// half a second later.
TEST_F(BoardAlone, ANewOrderDrainsItsBarUnlessFrozenAndOpensTheDesk) {
  for (bool freeze : {false, true}) {
    SCOPED_TRACE(freeze ? "frozen" : "running");
    timers = game_test::FakeTimers{};
    frozen = freeze;
    desks = 0;
    board.show_next();
    EXPECT_GE(board.state().Order_Length, 1);
    EXPECT_TRUE(board.ordered(1));
    EXPECT_EQ(timers.scheduled("ORDER_SCROLL_SIZE_METHOD"), !freeze);
    ASSERT_TRUE(timers.scheduled("Show_Arrow"));
    EXPECT_EQ(timers.entry("Show_Arrow").seconds, 0.5f);
    EXPECT_EQ(desks, 0);
    timers.fire("Show_Arrow");
    EXPECT_EQ(desks, 1);
  }
  EXPECT_EQ(plates, 2);
}

// Green, then yellow with a displeased customer from half the bar, then red with an impatient
// one from a fifth; the board asks at every step past a threshold (the scene changes the face
// once), and a bar run a hair below zero stands still.
TEST_F(BoardAlone, TheBarSoursTheCustomerAndStandsStillBelowZero) {
  drain_to(0.5001f);
  EXPECT_EQ(bar_colour(), game::kGreen);
  EXPECT_EQ(displeased_calls, 0);
  drain_to(0.49f);
  EXPECT_EQ(bar_colour(), game::kYellow);
  EXPECT_GT(displeased_calls, 1);
  EXPECT_EQ(impatient_calls, 0);
  drain_to(0.2f);
  EXPECT_EQ(bar_colour(), game::kRed);
  EXPECT_EQ(impatient_calls, 1);
  EXPECT_FLOAT_EQ(nodes.Order_Scroll->scale_y(), board.state().Patience_Bar_Fraction * screen.y());

  drain_to(0.0f);
  const float below = board.state().Patience_Bar_Fraction;
  ASSERT_LT(below, 0.0f);
  nodes.Order_Scroll->set_color({1, 2, 3});
  board.drain_patience();
  EXPECT_EQ(board.state().Patience_Bar_Fraction, below);
  EXPECT_EQ(bar_colour(), (stage::Color3{1, 2, 3}));
  EXPECT_FLOAT_EQ(nodes.Order_Scroll->scale_y(), below * screen.y());

  board.refill_patience_bar();
  EXPECT_EQ(board.state().Patience_Bar_Fraction, 1.0f);
  EXPECT_EQ(bar_colour(), game::kGreen);
}

// The red bar flashes only in the last three seconds of the patience (at the heart's slower
// drain too): half a second of drain steps from what is left.
TEST_F(BoardAlone, TheRedBarFlashesOnlyInTheLastThreeSeconds) {
  struct Case {
    bool heart;
    float bar;
    bool flashes;
  };
  for (const Case& c :
       {Case{false, 0.18f, true}, Case{true, 0.14f, true}, Case{true, 0.195f, false}}) {
    SCOPED_TRACE(::testing::Message() << (c.heart ? "heart, " : "") << c.bar);
    heart = c.heart;
    board.refill_patience_bar();
    drain_to(c.bar);
    std::set<std::string> colours;
    for (int i = 0; i < 500; ++i) {
      board.drain_patience();
      const stage::Color3 k = bar_colour();
      colours.insert(std::to_string(k.r) + "," + std::to_string(k.g) + "," + std::to_string(k.b));
    }
    EXPECT_TRUE(colours.count("255,0,0")) << "never red";
    EXPECT_EQ(colours.size() > 1, c.flashes);
  }
}

}  // namespace
