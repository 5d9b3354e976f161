// The end of a level: stars by score, the next level unlocked and saved, the advertisement asked
// for by home only, the ways out of the scene, and a balance that survives the process.
#include <string>

#include "case_names.h"
#include "gameplay_fixture.h"
#include "screens/hello_world.h"

namespace {

using gameplay_test::GameplayTest;
using gameplay_test::world_of;

class LevelResults : public GameplayTest {
 protected:
  // Plays level `level` to the end of its clock with `score` points.
  void finish_level(int level, int score) {
    start_level(level);
    PlayScreenProbe::state(*play()).Score = score;
    PlayScreenProbe::clock(*play()).set_seconds_left(1);
    ASSERT_TRUE(advance_until([&] { return !play()->popup_shown().empty(); }, 2.0));
  }
  // Waits for the scene change a popup button asked for.
  bool scene_replaced(const stage::Scene* before) {
    return advance_until(
        [&] {
          return stage::director().running_scene() != before && !stage::director().in_transition();
        },
        2.0);
  }
};

struct StarsCase {
  int score;
  const char* popup;
  int stars;
};
// The case's name in the test list.
void PrintTo(const StarsCase& c, std::ostream* out) {
  *out << "score_" << c.score;
}

class ResultStars : public LevelResults, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(ResultStars, FollowTheScoreOnLevelOne) {
  const StarsCase& c = GetParam();
  finish_level(1, c.score);
  Play_Screen_1* p = play();
  EXPECT_EQ(p->popup_shown(), c.popup);
  // The state record reports the same stars as the popup shows.
  stage::StateWriter record;
  p->report_state(record);
  const std::string json = record.json();
  const std::size_t at = json.find("\"stars\":");
  ASSERT_NE(at, std::string::npos) << json;
  EXPECT_EQ(std::stoi(json.substr(at + 8)), c.stars) << json;
  if (std::string(c.popup) == "over") {
    EXPECT_EQ(p->popup_nodes().Over_Target_Label.get()->text(), "49/50");
    EXPECT_EQ(p->popup_nodes().Over_Target_Label.get()->color(), (stage::Color3{255, 0, 0}));
    EXPECT_EQ(p->popup_nodes().Over_Panel.get()->image(), "GameOver_Frame.png");
    EXPECT_EQ(p->popup_nodes().Complete_Star_1.get(), nullptr);
    EXPECT_EQ(UNLOCK_LEVEL_2, 0);
    return;
  }
  EXPECT_EQ(p->popup_nodes().Complete_Target_Label.get()->text(),
            std::to_string(c.score) + " / 50");
  EXPECT_EQ(p->popup_nodes().Complete_Panel.get()->image(), "LC_Frame.png");
  advance(1.5);  // the popup has opened and the stars have landed
  stage::Sprite* stars[] = {p->popup_nodes().Complete_Star_1.get(),
                            p->popup_nodes().Complete_Star_2.get(),
                            p->popup_nodes().Complete_Star_3.get()};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    if (i < c.stars) {
      ASSERT_NE(stars[i], nullptr);
      EXPECT_EQ(stars[i]->image(), "LC_Star_" + std::to_string(i + 1) + ".png");
      EXPECT_TRUE(gameplay_test::near(world_of(stars[i]),
                                      p->design(412.0f + 100.0f * static_cast<float>(i), 450)));
    } else {
      EXPECT_EQ(stars[i], nullptr);
    }
  }
}

// The scores sit on both sides of each step: 49 loses and 50 wins one star, 79 still has one and
// 80 two, 119 still has two and 120 three.
INSTANTIATE_TEST_SUITE_P(Table, ResultStars,
                         ::testing::Values(StarsCase{49, "over", 0}, StarsCase{50, "complete", 1},
                                           StarsCase{79, "complete", 1},
                                           StarsCase{80, "complete", 2},
                                           StarsCase{119, "complete", 2},
                                           StarsCase{120, "complete", 3}),
                         bc_test::CaseName());

TEST_F(LevelResults, CompletePopupShowsBalanceAndFreezesTheScene) {
  COIN_TEMP = 230;
  finish_level(1, 57);
  Play_Screen_1* p = play();
  EXPECT_EQ(p->popup_nodes().Complete_Coin_Label.get()->text(), "230");
  EXPECT_EQ(p->popup_nodes().Complete_Coin_Label.get()->font_file(), "Runners.ttf");
  EXPECT_EQ(gameplay_test::layer_z(*p->popup_nodes().Complete_Backdrop.get()), 50);
  EXPECT_EQ(gameplay_test::layer_z(*p->popup_nodes().Complete_Menu.get()), 51);
  EXPECT_EQ(effect_count("win.mp3"), 1);
  EXPECT_TRUE(stage::director().paused());
  // The counter's own handler no longer hears taps; only the popup's buttons answer.
  const int plate = p->play_state().Plate_Count;
  tap_ingredient(1);
  EXPECT_EQ(p->play_state().Plate_Count, plate);
}

TEST_F(LevelResults, CompletingLevelOneUnlocksAndSavesLevelTwoAndNextStartsIt) {
  finish_level(1, 50);
  EXPECT_EQ(UNLOCK_LEVEL_2, 1);
  EXPECT_EQ(store().stored("UNLOCK_LEVEL_2_KEY"), 1);
  // The level number moves on when the popup opens, before any button is pressed. Next then starts
  // the level it already names, seen below as level 2's target of 60.
  EXPECT_EQ(UNLOCK_LEVELS, 2);

  // Taken before the tap, since scene_replaced needs the old scene to compare with.
  const stage::Scene* before = stage::director().running_scene();
  // Drops the sounds made so far, so that the count below covers this press alone.
  audio().clear();
  tap(play()->popup_nodes().Complete_Next_Item.get());
  EXPECT_EQ(effect_count("Button.mp3"), 1);
  ASSERT_TRUE(scene_replaced(before));
  ASSERT_NE(play(), nullptr);
  EXPECT_EQ(TARGET_TMP, 60);
  EXPECT_EQ(play()->play_state().Score, 0);
  // The pause belongs to the director, not to the scene, so leaving the popup has to lift it or
  // the new level would start frozen.
  EXPECT_FALSE(stage::director().paused());
}

TEST_F(LevelResults, CompletingLevelSixtyNineOpensTheLastLevel) {
  // The last unlock: the road to level 70 must not end one level early.
  finish_level(69, 1000);
  EXPECT_EQ(play()->popup_shown(), "complete");
  EXPECT_EQ(UNLOCK_LEVEL_70, 1);
  EXPECT_EQ(store().stored("UNLOCK_LEVEL_70_KEY"), 1);
  EXPECT_EQ(UNLOCK_LEVELS, 70);
  const stage::Scene* before = stage::director().running_scene();
  tap(play()->popup_nodes().Complete_Next_Item.get());
  ASSERT_TRUE(scene_replaced(before));
  ASSERT_NE(play(), nullptr);
  EXPECT_EQ(UNLOCK_LEVELS, 70);
  EXPECT_EQ(play()->play_state().Score, 0);
}

TEST_F(LevelResults, LevelSeventyUnlocksNothingAndNextLeadsToTheTitle) {
  finish_level(70, 300);
  // The number in memory still goes one past the last level, to 71, but no unlock key is stored
  // for it.
  EXPECT_EQ(UNLOCK_LEVELS, 71);
  EXPECT_FALSE(store().stored("UNLOCK_LEVEL_71_KEY").has_value());
  const stage::Scene* before = stage::director().running_scene();
  tap(play()->popup_nodes().Complete_Next_Item.get());
  ASSERT_TRUE(scene_replaced(before));
  EXPECT_NE(game_test::running_layer<HelloWorld>(), nullptr);
}

enum class Way { Home, Next, Restart };

struct WayOutCase {
  int score;  // level 1: 50 completes, 10 loses
  Way way;
  // Counted on top of the one request the popup itself makes: 1 expects a total of 2 after the
  // press, 0 a total of 1.
  int ads_after_press;
};
// The case's name in the test list.
void PrintTo(const WayOutCase& c, std::ostream* out) {
  // Indexed by the value of Way, so the names must stay in the order of the enum.
  const char* const ways[] = {"home", "next", "restart"};
  *out << "score_" << c.score << "_" << ways[static_cast<int>(c.way)];
}

class ResultWayOut : public LevelResults, public ::testing::WithParamInterface<WayOutCase> {};

TEST_P(ResultWayOut, OnlyHomeAsksForAnAdvertisement) {
  const WayOutCase& c = GetParam();
  COIN_TEMP = 77;
  start_level(1);
  int* ads = count_ad_requests();
  PlayScreenProbe::state(*play()).Score = c.score;
  PlayScreenProbe::clock(*play()).set_seconds_left(1);
  ASSERT_TRUE(advance_until([&] { return !play()->popup_shown().empty(); }, 2.0));
  EXPECT_EQ(*ads, 1) << "the result popup asks once";

  Play_Screen_1* p = play();
  const bool complete = p->popup_shown() == "complete";
  stage::MenuItemImage* button = c.way == Way::Home
                                     ? (complete ? p->popup_nodes().Complete_Home_Item.get()
                                                 : p->popup_nodes().Over_Home_Item.get())
                                 : c.way == Way::Next ? p->popup_nodes().Complete_Next_Item.get()
                                                      : p->popup_nodes().Over_Restart_Item.get();
  ASSERT_NE(button, nullptr);
  const stage::Scene* before = stage::director().running_scene();
  const int level_before = UNLOCK_LEVELS;
  tap(button);
  EXPECT_EQ(*ads, 1 + c.ads_after_press);
  ASSERT_TRUE(scene_replaced(before));
  EXPECT_FALSE(stage::director().paused());
  EXPECT_EQ(COIN_TEMP, 77);  // the balance is kept whatever the way out
  if (c.way == Way::Home) {
    EXPECT_NE(game_test::running_layer<HelloWorld>(), nullptr);
  } else {
    ASSERT_NE(play(), nullptr);
    EXPECT_EQ(UNLOCK_LEVELS, level_before);  // restart: the same level; next: already advanced
    EXPECT_EQ(TARGET_TMP, c.way == Way::Restart ? 50 : 60);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ResultWayOut,
                         ::testing::Values(WayOutCase{50, Way::Home, 1},
                                           WayOutCase{50, Way::Next, 0},
                                           WayOutCase{10, Way::Home, 1},
                                           WayOutCase{10, Way::Restart, 0}),
                         bc_test::CaseName());

class BalanceAfterLevel : public LevelResults, public ::testing::WithParamInterface<int> {};

TEST_P(BalanceAfterLevel, SurvivesARestartOfTheProcess) {
  // A launch on an empty store, as the application does it.
  harness();
  game::seed_store_if_first_run();
  game::load_progress();
  COIN_TEMP = 20;
  game::save_coin_balance();

  start_level(1);
  set_order({1, 4, 9});
  for (int n : {1, 4, 9}) tap_ingredient(n);
  ASSERT_EQ(COIN_TEMP, 23);
  // Served burgers raise the balance in memory only; no coin is collected before the end.
  EXPECT_EQ(store().stored(game::kCoinTempKey), 20);
  PlayScreenProbe::state(*play()).Score = GetParam();
  PlayScreenProbe::clock(*play()).set_seconds_left(1);
  ASSERT_TRUE(advance_until([&] { return !play()->popup_shown().empty(); }, 2.0));
  EXPECT_EQ(store().stored(game::kCoinTempKey), 23);

  // The process ends and starts again on the same store.
  game::reset_globals_to_launch_values();
  ASSERT_EQ(COIN_TEMP, 0);
  game::seed_store_if_first_run();
  game::load_progress();
  EXPECT_EQ(COIN_TEMP, 23);
}

INSTANTIATE_TEST_SUITE_P(CompleteAndOver, BalanceAfterLevel, ::testing::Values(50, 10),
                         bc_test::CaseName());

}  // namespace
