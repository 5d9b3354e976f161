// The level map as a player meets it on a 16:9 screen: what the buttons and the marker show for
// the levels open, which taps start a level, the drag over five screens and the way home.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/progress_store.h"
#include "gameplay/play_screen.h"
#include "screens/hello_world.h"
#include "screens/level_screen.h"
#include "stage/stage.h"
#include "stage_null/harness.h"
#include "support.h"

namespace {

constexpr float kVisibleWidth = 768.0f * 1280.0f / 720.0f;
constexpr float kScaleX = kVisibleWidth / 1024.0f;
constexpr float kScaleY = 1.0f;
// Pictures keep their proportions: one scale along both axes, the height's.
constexpr float kPicture = kScaleY;
// The map is one landscape of five design screens that keeps its proportions, positions too.
constexpr float kMapWidth = 5 * 1024.0f * kScaleY;

using game_test::wide_screen;

stage::Vec2 design(float x, float y) {
  return {x * kScaleX, y * kScaleY};
}

// A design point of the landscape inside the scroll view.
stage::Vec2 on_map(float x, float y) {
  return {x * kScaleY, y * kScaleY};
}

std::string box(int level) {
  return "Level_Box_" + std::to_string(level) + ".png";
}

// Where a node's position lies on screen, through every parent (the map's container scrolls).
stage::Vec2 on_screen(const stage::Node* node) {
  return node->parent()->to_world_space(node->position());
}

void open_levels(std::initializer_list<int> levels) {
  for (int level = 1; level <= game::kLevelCount; ++level) game::unlock_level_flag(level) = 0;
  for (const int level : levels) game::unlock_level_flag(level) = 1;
}

void open_first_levels(int count) {
  for (int level = 1; level <= game::kLevelCount; ++level) {
    game::unlock_level_flag(level) = level <= count ? 1 : 0;
  }
}

Level_Screen* show_map() {
  stage::director().run_with_scene(Level_Screen::createScene());
  return game_test::running_layer<Level_Screen>();
}

// Each case runs in a fresh director with the globals at their launch values.
class MapTest : public ::testing::Test {
 protected:
  void SetUp() override { game::reset_globals_to_launch_values(); }
  void TearDown() override { game::reset_globals_to_launch_values(); }
};

TEST_F(MapTest, BuildsBackdropHomeButtonCoinDisplayAndAFiveScreenScrollView) {
  stage::testing::Harness h(wide_screen());
  COIN_TEMP = 1234;
  Level_Screen* map = show_map();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->name(), "Level_Screen");

  EXPECT_EQ(map->nodes().Map_Backdrop->image(), "map_01_01.png");
  EXPECT_EQ(map->nodes().Map_Backdrop->parent(), map);
  EXPECT_NEAR(map->nodes().Map_Backdrop->position().x, kVisibleWidth / 2, 1e-3);
  EXPECT_FLOAT_EQ(map->nodes().Map_Backdrop->scale_x(), kPicture);

  // The fixed overlay hangs on the layer itself, above the map.
  ASSERT_NE(map->nodes().Home_Button, nullptr);
  EXPECT_EQ(map->nodes().Home_Button->parent(), map);
  EXPECT_EQ(map->nodes().Home_Button->normal_image(), "Home_BTN.png");
  EXPECT_EQ(map->nodes().Home_Button->z_order(), 100);
  EXPECT_NEAR(map->nodes().Home_Button->position().x, design(70, 70).x, 1e-3);
  EXPECT_FLOAT_EQ(map->nodes().Home_Button->scale_x(), 1.0f);  // buttons keep their image size
  EXPECT_EQ(map->nodes().Coin_Frame->image(), "START_coin_Frame.png");
  EXPECT_EQ(map->nodes().Coin_Frame->z_order(), 100);
  EXPECT_NEAR(map->nodes().Coin_Frame->position().x, design(512, 650).x, 1e-3);
  EXPECT_EQ(map->nodes().Coin_Label->parent(), map);
  EXPECT_EQ(map->nodes().Coin_Label->z_order(), 100);
  EXPECT_EQ(map->nodes().Coin_Label->font_file(), "Runners.ttf");
  EXPECT_FLOAT_EQ(map->nodes().Coin_Label->font_size(), 30.0f);
  // The number keeps its place in the frame's number area: 18 points right of its centre.
  EXPECT_NEAR(map->nodes().Coin_Label->position().x, design(512, 650).x + 18 * kPicture, 1e-3);
  EXPECT_FLOAT_EQ(map->nodes().Coin_Label->scale_x(), kPicture);
  EXPECT_EQ(map->nodes().Coin_Label->text(), "1234");

  ASSERT_NE(map->nodes().Map_Scroll, nullptr);
  EXPECT_EQ(map->nodes().Map_Scroll->parent(), map);
  EXPECT_EQ(map->nodes().Map_Scroll->content_size(), map->screen().visible_size());
  EXPECT_EQ(map->nodes().Map_Scroll->inner_size(), (stage::Size{kMapWidth, 768.0f}));
  EXPECT_FLOAT_EQ(map->nodes().Map_Scroll->offset(), 0.0f);  // opens at its left end
  const auto& order = map->children_in_draw_order();
  EXPECT_LT(std::find(order.begin(), order.end(), map->nodes().Map_Backdrop),
            std::find(order.begin(), order.end(), map->nodes().Map_Scroll));
}

TEST_F(MapTest, CoinLabelShowsTheBalanceAtBuildTimeAsAPlainNumberAndIsNotUpdated) {
  for (const int balance : {0, 7, 98765, -3}) {
    SCOPED_TRACE(balance);
    stage::testing::Harness h(wide_screen());
    COIN_TEMP = balance;
    Level_Screen* map = show_map();
    EXPECT_EQ(map->nodes().Coin_Label->text(), std::to_string(balance));
    COIN_TEMP = balance + 100;
    h.advance(1.0);
    EXPECT_EQ(map->nodes().Coin_Label->text(), std::to_string(balance));
  }
}

TEST_F(MapTest, MapPiecesFountainAndTreesAnimateForever) {
  stage::testing::Harness h(wide_screen());
  Level_Screen* map = show_map();
  stage::Node* container = map->nodes().Map_Scroll->container();
  for (int piece = 1; piece <= 5; ++piece) {
    SCOPED_TRACE(piece);
    stage::Sprite* sprite = map->nodes().Map_Pieces[static_cast<std::size_t>(piece - 1)];
    EXPECT_EQ(sprite->parent(), container);
    EXPECT_EQ(sprite->image(), "map_0" + std::to_string(piece) + "_01.png");
    EXPECT_EQ(sprite->anchor(), (stage::Vec2{0, 0}));
    EXPECT_NEAR(sprite->position().x, on_map(1024.0f * static_cast<float>(piece - 1), 0).x, 1e-2);
    EXPECT_FLOAT_EQ(sprite->scale_x(), kPicture);
  }
  EXPECT_EQ(map->nodes().Map_Fountain->image(), "fountain_01.png");
  EXPECT_NEAR(map->nodes().Map_Fountain->position().x, on_map(2154, 417).x, 1e-2);
  for (stage::Sprite* tree : map->nodes().Map_Trees) {
    EXPECT_EQ(tree->image(), "Tree_1.png");
    EXPECT_EQ(tree->anchor(), (stage::Vec2{0.5f, 0.1f}));
    EXPECT_FLOAT_EQ(tree->rotation(), -2.5f);
  }

  h.advance(0.05);
  EXPECT_EQ(map->nodes().Map_Fountain->image(), "fountain_01.png");
  h.advance(0.1);  // 0.15 s
  EXPECT_EQ(map->nodes().Map_Fountain->image(), "fountain_02.png");
  h.advance(0.9);  // 1.05 s
  EXPECT_EQ(map->nodes().Map_Pieces[0]->image(), "map_01_02.png");
  EXPECT_EQ(map->nodes().Map_Pieces[4]->image(), "map_05_02.png");
  EXPECT_NEAR(map->nodes().Map_Trees[0]->rotation(), 2.5f, 0.3f);  // +5 in 1.0 s
  h.advance(1.0);  // 2.05 s: two loops of two frames keep alternating
  EXPECT_EQ(map->nodes().Map_Pieces[0]->image(), "map_01_01.png");
  EXPECT_NEAR(map->nodes().Map_Trees[0]->rotation(), -2.5f, 0.3f);  // and back
  h.advance(2.0);                                                   // 4.05 s: the loop never ends
  EXPECT_EQ(map->nodes().Map_Pieces[2]->image(), "map_03_01.png");
  h.advance(1.0);
  EXPECT_EQ(map->nodes().Map_Pieces[2]->image(), "map_03_02.png");

  // The seventh tree sways the other way, 1.5 s each way: at 5.05 s it is 0.55 s into its
  // second sway, back from -7.5 degrees.
  EXPECT_NEAR(map->nodes().Map_Trees[6]->rotation(), -7.5f + 5.0f * 0.55f / 1.5f, 0.3f);
}

TEST_F(MapTest, ButtonsShowTheirLevelWhenOpenAndTheLockBoxOtherwise) {
  for (const int open : {1, 12, 70}) {
    SCOPED_TRACE("open levels: " + std::to_string(open));
    stage::testing::Harness h(wide_screen());
    open_first_levels(open);
    Level_Screen* map = show_map();
    for (int level = 1; level <= 70; ++level) {
      stage::ImageButton* button = map->nodes().Level_Buttons[static_cast<std::size_t>(level)];
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->parent(), map->nodes().Map_Scroll->container());
      EXPECT_EQ(button->normal_image(), level <= open ? box(level) : "Lock_Box.png") << level;
      EXPECT_FLOAT_EQ(button->scale_x(), 1.0f);
    }
  }
}

TEST_F(MapTest, ButtonsFollowThePathAcrossTheFiveScreens) {
  stage::testing::Harness h(wide_screen());
  Level_Screen* map = show_map();
  const std::vector<std::pair<int, stage::Vec2>> samples = {
      {1, {455, 525}}, {10, {746, 222}}, {12, {986, 231}}, {35, {2506, 279}}, {70, {4525, 471}}};
  for (const auto& [level, at] : samples) {
    const stage::Vec2 p = map->nodes().Level_Buttons[static_cast<std::size_t>(level)]->position();
    EXPECT_NEAR(p.x, on_map(at.x, at.y).x, 1e-2) << level;
    EXPECT_NEAR(p.y, on_map(at.x, at.y).y, 1e-2) << level;
  }
}

struct MarkerCase {
  const char* what;
  std::vector<int> open;
  int marker_level;  // 0: no level marked
};

TEST_F(MapTest, MarkerPulsesOverTheHighestOpenLevelBelowSeventy) {
  std::vector<int> all(70), all_but_last(69);
  for (int i = 0; i < 70; ++i) all[static_cast<std::size_t>(i)] = i + 1;
  for (int i = 0; i < 69; ++i) all_but_last[static_cast<std::size_t>(i)] = i + 1;
  std::vector<int> first_twelve(all.begin(), all.begin() + 12);
  const std::vector<MarkerCase> cases = {
      {"first run", {1}, 1},
      {"after level 12 was unlocked", first_twelve, 12},
      {"with a gap", {1, 2, 3, 9}, 9},
      {"all but the last", all_but_last, 69},
  };
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(c.what);
    stage::testing::Harness h(wide_screen());
    open_levels({});
    for (const int level : c.open) game::unlock_level_flag(level) = 1;
    Level_Screen* map = show_map();
    stage::Sprite* marker = map->nodes().Level_Marker;
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(map->marker_level(), c.marker_level);
    EXPECT_EQ(marker->image(), box(c.marker_level));
    EXPECT_EQ(marker->position(),
              map->nodes().Level_Buttons[static_cast<std::size_t>(c.marker_level)]->position());
    // Added after every button, so it draws above them.
    const auto& order = map->nodes().Map_Scroll->container()->children_in_draw_order();
    EXPECT_EQ(order.back(), marker);

    // Between the picture's scale and 1.1 times it, 0.5 s each way, the same along both axes
    // at every moment: the marker stays round over the round button.
    EXPECT_FLOAT_EQ(marker->scale_x(), kPicture);
    for (const double step : {0.25, 0.25, 0.5, 0.5, 0.1}) {
      h.advance(step);
      EXPECT_FLOAT_EQ(marker->scale_x(), marker->scale_y());
    }
    EXPECT_GT(marker->scale_x(), kPicture);
    EXPECT_LT(marker->scale_x(), 1.1f * kPicture);
  }
}

// The map opens where the player left off: the highest open level is on screen, centred as far
// as the map's ends allow.
TEST_F(MapTest, OpensScrolledSoTheHighestOpenLevelIsOnScreen) {
  const struct {
    int open;
    float offset;  // expected scroll offset
  } cases[] = {
      {1, 0.0f},                                      // near the left end: stays there
      {35, kVisibleWidth / 2 - on_map(2506, 279).x},  // centred
      {70, kVisibleWidth - kMapWidth},                // the right end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("open levels: " + std::to_string(c.open));
    stage::testing::Harness h(wide_screen());
    open_first_levels(c.open);
    Level_Screen* map = show_map();
    EXPECT_NEAR(map->nodes().Map_Scroll->offset(), c.offset, 0.01f);
    const stage::Vec2 newest =
        on_screen(map->nodes().Level_Buttons[static_cast<std::size_t>(c.open)]);
    EXPECT_GT(newest.x, 0.0f);
    EXPECT_LT(newest.x, kVisibleWidth);
    if (c.open < 70) {
      EXPECT_EQ(on_screen(map->nodes().Level_Marker), newest);
    }
  }
}

TEST_F(MapTest, WithEveryLevelOpenNoMarkerIsSeen) {
  stage::testing::Harness h(wide_screen());
  open_first_levels(70);
  Level_Screen* map = show_map();
  stage::Sprite* marker = map->nodes().Level_Marker;
  EXPECT_EQ(map->marker_level(), 0);
  EXPECT_EQ(marker->image(), "Level_Box_70.png");
  EXPECT_EQ(marker->position(), (stage::Vec2{500000.0f, 500000.0f}));
  EXPECT_EQ(marker->running_action_count(), 0u);
  h.advance(1.0);
  EXPECT_FLOAT_EQ(marker->scale_x(), kPicture);
  // Nowhere on the map, wherever it is scrolled.
  const stage::Rect map_area{0, 0, map->nodes().Map_Scroll->inner_size().width,
                             map->nodes().Map_Scroll->inner_size().height};
  const stage::Rect seen = marker->bounding_box();
  EXPECT_GT(seen.min_x(), map_area.max_x());
  EXPECT_GT(seen.min_y(), map_area.max_y());
}

// A store that lost every level key opens nothing, level 1 included: the marker is left where
// it was made, on level 1's image, and does not pulse.
TEST_F(MapTest, WithNoLevelOpenTheMarkerIsNeitherMovedNorPulsing) {
  stage::testing::Harness h(wide_screen());
  open_levels({});
  Level_Screen* map = show_map();
  EXPECT_EQ(map->marker_level(), 0);
  EXPECT_EQ(map->nodes().Level_Marker->image(), "Level_Box_1.png");
  EXPECT_EQ(map->nodes().Level_Marker->position(), (stage::Vec2{0, 0}));
  EXPECT_EQ(map->nodes().Level_Marker->running_action_count(), 0u);
}

struct LevelTapCase {
  const char* what;
  std::vector<int> open;
  int tapped;
  int music;
  bool starts;
};

TEST_F(MapTest, OnlyOpenLevelsStartAndLevelOneAlwaysDoes) {
  const std::vector<LevelTapCase> cases = {
      {"first run, level 1", {1}, 1, 1, true},
      {"first run, level 2 is locked", {1}, 2, 1, false},
      {"first run, level 9 is locked", {1}, 9, 1, false},
      {"level 12 open", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 12, 1, true},
      {"level 12 open, sound off", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 12, 0, true},
      {"level 13 just beyond", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 13, 1, false},
      {"level 1 locked in the store still starts", {2}, 1, 1, true},
      {"sound off, level 1", {1}, 1, 0, true},
  };
  for (const LevelTapCase& c : cases) {
    SCOPED_TRACE(c.what);
    stage::testing::Harness h(wide_screen());
    game::reset_globals_to_launch_values();
    open_levels({});
    for (const int level : c.open) game::unlock_level_flag(level) = 1;
    MUSIC = c.music;
    UNLOCK_LEVELS = 33;  // whatever was played before
    Level_Screen* map = show_map();
    h.advance(0.5);

    h.tap(on_screen(map->nodes().Level_Buttons[static_cast<std::size_t>(c.tapped)]));

    EXPECT_EQ(UNLOCK_LEVELS, c.starts ? c.tapped : 33);  // set before the scene changes
    // A locked level says a soft no.
    const std::vector<std::string> heard =
        c.music != 1 ? std::vector<std::string>{}
                     : std::vector<std::string>{c.starts ? "win.mp3" : "Soft_No.mp3"};
    EXPECT_EQ(h.audio().effects(), heard);
    h.advance(0.6);
    if (c.starts) {
      EXPECT_NE(game_test::running_layer<Play_Screen_1>(), nullptr);
    } else {
      EXPECT_EQ(game_test::running_layer<Level_Screen>(), map);
    }
  }
}

// Drags the map by `dx` in small moves, one frame apart, as a finger would.
void drag(stage::testing::Harness& h, stage::Vec2 from, float dx, const Level_Screen* map,
          std::vector<float>& offsets_seen) {
  constexpr int kSteps = 12;
  h.down(from);
  h.frames(1);
  for (int i = 1; i <= kSteps; ++i) {
    h.move({from.x + dx * static_cast<float>(i) / kSteps, from.y});
    h.frames(1);
    offsets_seen.push_back(map->nodes().Map_Scroll->offset());
  }
  h.up({from.x + dx, from.y});
  for (int i = 0; i < 120; ++i) {  // two seconds of glide
    h.frames(1);
    offsets_seen.push_back(map->nodes().Map_Scroll->offset());
  }
}

TEST_F(MapTest, DraggingStopsAtBothEndsWithoutBounceWhileHomeAndCoinsStayPut) {
  stage::testing::Harness h(wide_screen());
  open_first_levels(70);
  Level_Screen* map = show_map();
  const float left_end = 0.0f, right_end = kVisibleWidth - kMapWidth;
  const stage::Vec2 home = on_screen(map->nodes().Home_Button);
  const stage::Vec2 coins = on_screen(map->nodes().Coin_Label);
  const stage::Vec2 frame = on_screen(map->nodes().Coin_Frame);
  std::vector<float> offsets;

  // With every level open the map opens at its right end, at level 70; back to the left end.
  EXPECT_FLOAT_EQ(map->nodes().Map_Scroll->offset(), right_end);
  for (int i = 0; i < 6; ++i) drag(h, {100, 300}, +1200, map, offsets);
  EXPECT_FLOAT_EQ(map->nodes().Map_Scroll->offset(), left_end);

  // Dragging right at the left end goes nowhere.
  drag(h, {400, 300}, +600, map, offsets);
  EXPECT_FLOAT_EQ(map->nodes().Map_Scroll->offset(), left_end);

  // Five long drags to the left reach the right end and stop there. The first starts on level
  // 1's button: a drag is not a tap, so no level starts.
  drag(h, on_screen(map->nodes().Level_Buttons[1]), -1000, map, offsets);
  EXPECT_LT(map->nodes().Map_Scroll->offset(), left_end);
  for (int i = 0; i < 5; ++i) drag(h, {1300, 300}, -1200, map, offsets);
  EXPECT_FLOAT_EQ(map->nodes().Map_Scroll->offset(), right_end);
  EXPECT_EQ(game_test::running_layer<Level_Screen>(), map);
  EXPECT_TRUE(h.audio().effects().empty());

  // The fixed overlay has not moved, and the offset never left the map's ends.
  EXPECT_EQ(on_screen(map->nodes().Home_Button), home);
  EXPECT_EQ(on_screen(map->nodes().Coin_Label), coins);
  EXPECT_EQ(on_screen(map->nodes().Coin_Frame), frame);
  for (const float offset : offsets) {
    ASSERT_LE(offset, left_end);
    ASSERT_GE(offset, right_end);
  }

  // Back to the left end.
  for (int i = 0; i < 6; ++i) drag(h, {100, 300}, +1200, map, offsets);
  EXPECT_FLOAT_EQ(map->nodes().Map_Scroll->offset(), left_end);
  for (const float offset : offsets) {
    ASSERT_LE(offset, left_end);
    ASSERT_GE(offset, right_end);
  }
}

TEST_F(MapTest, AtTheRightEndTheLastLevelsButtonIsWhereItShowsAndStartsIt) {
  stage::testing::Harness h(wide_screen());
  open_first_levels(70);
  Level_Screen* map = show_map();
  std::vector<float> offsets;
  for (int i = 0; i < 6; ++i) drag(h, {1300, 300}, -1200, map, offsets);
  const stage::Vec2 last = on_screen(map->nodes().Level_Buttons[70]);
  ASSERT_GT(last.x, 0.0f);
  ASSERT_LT(last.x, kVisibleWidth);  // on screen now

  h.tap(last);
  EXPECT_EQ(UNLOCK_LEVELS, 70);
  h.advance(0.6);
  EXPECT_NE(game_test::running_layer<Play_Screen_1>(), nullptr);
}

TEST_F(MapTest, HomeButtonLeadsBackToANewTitleThatPlaysItsSoundAgain) {
  for (const int music : {1, 0}) {
    SCOPED_TRACE("MUSIC = " + std::to_string(music));
    stage::testing::Harness h(wide_screen());
    MUSIC = music;
    Level_Screen* map = show_map();
    h.advance(0.5);
    h.tap(on_screen(map->nodes().Home_Button));
    EXPECT_EQ(h.audio().effects(),
              music == 1 ? std::vector<std::string>{"Button.mp3"} : std::vector<std::string>{});
    h.advance(0.3);
    EXPECT_TRUE(stage::director().in_transition());
    h.advance(0.3);
    HelloWorld* title = game_test::running_layer<HelloWorld>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->state().Title_Sound_Played, 0);
    h.advance(1.5);
    EXPECT_EQ(title->state().Title_Sound_Played, 1);
    const std::vector<std::string> both = {"Button.mp3", "Title_Sound.mp3"};
    EXPECT_EQ(h.audio().effects(), music == 1 ? both : std::vector<std::string>{});
  }
}

TEST_F(MapTest, StateRecordCarriesBalanceOpenLevelsMarkerAndScrollOffset) {
  stage::testing::Harness h(wide_screen());
  open_levels({1, 2, 3, 7});
  COIN_TEMP = 42;
  Level_Screen* map = show_map();
  stage::StateWriter out;
  map->report_state(out);
  const std::string body = out.body();
  EXPECT_NE(body.find("\"COIN_TEMP\":42"), std::string::npos) << body;
  EXPECT_NE(body.find("\"Unlocked_Levels\":[1,2,3,7]"), std::string::npos) << body;
  EXPECT_NE(body.find("\"Marker_Level\":7"), std::string::npos) << body;
  EXPECT_NE(body.find("\"Scroll_Offset\":0"), std::string::npos) << body;
}

}  // namespace
