// Where the counter's nodes are on the design screen and on a wide one, the lock boxes and shop
// items of a level, and the order of the scene's first callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "case_names.h"
#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;

// Checks how a level's counter scene is laid out and what it shows on entry, by entering levels
// and comparing live nodes with tables of expected values. The layout tests run once per listed
// screen size: they take a row's design point, find its group's point, and add the row's offset to
// wherever the screen puts that group. The other tests fix a level and look at lock boxes, shop
// opacity, label texts or the first popup. Where one test visits several levels, it resets the
// globals and restarts before entering the next, so nothing carries over between cases.
struct Placement {
  const char* name;
  // A getter rather than a pointer, because the table is built without a scene and the nodes can
  // only be looked up once a level has been entered.
  std::function<const stage::Node*(const Play_Screen_1&)> node;
  stage::Vec2 design;
  // The picture's own anchor as a fraction of its size, compared directly with the node's; it has
  // nothing to do with the group's anchor point.
  stage::Vec2 anchor;
  int z;
};

// The design point of the group a counter node is laid out in: groups keep their proportions
// about that point, which follows the screen's width. A node of no group is its own anchor.
stage::Vec2 group_anchor(const std::string& name, stage::Vec2 design) {
  // These are the design points of Order_Panel, Time_Panel, Target_Panel, Coin_Panel, Shop_Frame
  // and Pause_Button. Those six rows therefore have a zero offset from their group, and if one of
  // them moves in the table its point here has to move too.
  const stage::Vec2 board{870, 430}, clock{312, 668}, score{612, 668}, balance{812, 668},
      shop{967, 91}, pause{50, 660};
  // The keys must match the row names in scaled_counter_nodes letter for letter. A name that is
  // not found counts as a node of no group, which changes its expected place without any error.
  // The two ice panels belong to different groups: the second to the order board, the first to the
  // clock.
  static const std::map<std::string, stage::Vec2> groups = {
      {"Order_Panel", board},  {"Order_Scroll_Up", board}, {"Order_Scroll", board},
      {"Ice_Panel_2", board},  {"Ice_Panel_1", clock},     {"Time_Panel", clock},
      {"Time_Scroll", clock},  {"Time_Icon", clock},       {"Clock_Label", clock},
      {"Score_Label", score},  {"Target_Panel", score},    {"Target_Icon", score},
      {"Coin_Label", balance}, {"Coin_Panel", balance},    {"Coin_Icon", balance},
      {"Shop_Frame", shop},    {"Shop_Stop", shop},        {"Shop_Xtime", shop},
      {"Pause_Button", pause},
  };
  const auto found = groups.find(name);
  return found != groups.end() ? found->second : design;
}

// The counter nodes placed by the layout rule: positions follow the width, pictures keep their
// proportions.
std::vector<Placement> scaled_counter_nodes() {
  const stage::Vec2 centre{0.5f, 0.5f};
  const stage::Vec2 top_bar{0.5f, 0.4f};
  // Desk slots fill columns 100 points apart, odd numbers at y 126 and even ones at y 43: slot 17
  // is in the ninth column, 60 + 8 * 100 = 860. Locked_Boxes[2] can stand in this table only
  // because level 1 locks slot 2; the box of an open slot is parked far away.
  return {
      {"Background", [](auto& p) { return p.counter().Background; }, {512, 384}, centre, 0},
      {"Desk_Panel", [](auto& p) { return p.counter().Desk_Panel; }, {512, 384}, centre, 1},
      {"Order_Panel", [](auto& p) { return p.counter().Order_Panel; }, {870, 430}, centre, 1},
      {"Order_Scroll_Up",
       [](auto& p) { return p.counter().Order_Scroll_Up; },
       {706, 428},
       centre,
       1},
      {"Order_Scroll",
       [](auto& p) { return p.counter().Order_Scroll; },
       {706, 283},
       {0.5f, 0.0f},
       1},
      {"Ice_Panel_2", [](auto& p) { return p.counter().Ice_Panel_2; }, {707, 413}, centre, 3},
      {"Ice_Panel_1", [](auto& p) { return p.counter().Ice_Panel_1; }, {322, 675}, centre, 3},
      {"Up_Panel", [](auto& p) { return p.counter().Up_Panel; }, {512, 768}, {0.5f, 1.0f}, 1},
      {"Time_Panel", [](auto& p) { return p.counter().Time_Panel; }, {312, 668}, top_bar, 1},
      {"Time_Scroll", [](auto& p) { return p.counter().Time_Scroll; }, {125, 674}, {0.0f, 0.5f}, 1},
      {"Time_Icon", [](auto& p) { return p.counter().Time_Icon; }, {125, 668}, top_bar, 1},
      {"Clock_Label", [](auto& p) { return p.counter().Clock_Label; }, {328, 668}, centre, 4},
      {"Score_Label", [](auto& p) { return p.counter().Score_Label; }, {628, 668}, centre, 2},
      {"Coin_Label", [](auto& p) { return p.counter().Coin_Label; }, {825, 668}, centre, 2},
      {"Shop_Frame", [](auto& p) { return p.counter().Shop_Frame; }, {967, 91}, centre, 1},
      {"Shop_Stop", [](auto& p) { return p.counter().Shop_Stop; }, {966, 132}, centre, 1},
      {"Shop_Xtime", [](auto& p) { return p.counter().Shop_Xtime; }, {966, 50}, centre, 1},
      {"Target_Panel", [](auto& p) { return p.counter().Target_Panel; }, {612, 668}, top_bar, 1},
      {"Target_Icon", [](auto& p) { return p.counter().Target_Icon; }, {555, 668}, top_bar, 1},
      {"Coin_Panel", [](auto& p) { return p.counter().Coin_Panel; }, {812, 668}, top_bar, 1},
      {"Coin_Icon", [](auto& p) { return p.counter().Coin_Icon; }, {755, 668}, top_bar, 1},
      {"Pause_Button", [](auto& p) { return p.counter().Pause_Button; }, {50, 660}, centre, 5},
      {"Desk_Items[1]", [](auto& p) { return p.counter().Desk_Items[1]; }, {60, 126}, centre, 1},
      {"Desk_Items[2]", [](auto& p) { return p.counter().Desk_Items[2]; }, {60, 43}, centre, 1},
      {"Desk_Items[3]", [](auto& p) { return p.counter().Desk_Items[3]; }, {160, 126}, centre, 1},
      {"Desk_Items[17]", [](auto& p) { return p.counter().Desk_Items[17]; }, {860, 126}, centre, 1},
      {"Desk_Items[18]", [](auto& p) { return p.counter().Desk_Items[18]; }, {860, 43}, centre, 1},
      {"Item_Boxes[18]", [](auto& p) { return p.counter().Item_Boxes[18]; }, {860, 43}, centre, 1},
      {"Hint_Arrows[3]",
       [](auto& p) { return p.counter().Hint_Arrows[3]; },
       {160, 126},
       {0.5f, 0.0f},
       5},
      {"Locked_Boxes[2]", [](auto& p) { return p.counter().Locked_Boxes[2]; }, {60, 43}, centre, 2},
  };
}

struct Screen {
  const char* name;
  int pixel_width;
  int pixel_height;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Screen;
// without it a failing case would be printed as raw bytes.
void PrintTo(const Screen& s, std::ostream* out) {
  *out << s.name;
}

// The fixture serves both kinds of test. GetParam() is valid only in the TEST_P bodies; calling it
// from a TEST_F aborts.
class CounterLayout : public GameplayTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(CounterLayout, NodesSitAtTheirScaledDesignPoints) {
  use_options(gameplay_test::screen(GetParam().pixel_width, GetParam().pixel_height));
  Play_Screen_1* play = enter_level(1);
  ASSERT_NE(play, nullptr);

  // The fixed-height fit: y never scales; positions spread with the width, and every picture
  // keeps its proportions (one scale along both axes), grouped pieces staying together.
  const float sx = play->screen().x();
  // 0.75 is the design screen's 768 / 1024, so 4:3 gives 1, 16:9 gives 1.333, 2:1 gives 1.5 and
  // 5:4 gives 0.9375. The test stops here on a mismatch, since the positions below depend on this
  // factor.
  ASSERT_NEAR(sx, 0.75 * GetParam().pixel_width / GetParam().pixel_height, 1e-5);
  ASSERT_FLOAT_EQ(play->screen().y(), 1.0f);

  for (const Placement& row : scaled_counter_nodes()) {
    SCOPED_TRACE(row.name);
    const stage::Node* node = row.node(*play);
    ASSERT_NE(node, nullptr);
    // Being a direct child of the scene makes position() comparable with screen coordinates; under
    // another parent it would be relative to that parent.
    EXPECT_EQ(node->parent(), play);
    const stage::Vec2 group = group_anchor(row.name, row.design);
    // Groups of the top bar and the time shop are placed from the screen's edges
    // (counter_frame.cpp); every piece keeps its design offset from its group's anchor.
    const stage::Vec2 at = play->screen().anchor_point(group);
    // Only the group's point follows the width, not the offset. Time_Icon has design x 125 in the
    // clock group at 312, so it is expected 187 points left of the group's point on a wide screen
    // just as on the design screen.
    EXPECT_FLOAT_EQ(node->position().x, at.x + (row.design.x - group.x));
    EXPECT_FLOAT_EQ(node->position().y, at.y + (row.design.y - group.y));
    EXPECT_FLOAT_EQ(node->scale_x(), 1.0f);
    EXPECT_FLOAT_EQ(node->scale_y(), 1.0f);
    EXPECT_EQ(node->anchor(), row.anchor);
    EXPECT_EQ(node->z_order(), row.z);
  }

  // Parked nodes wait far off screen at scale 0; the alarm circle keeps its natural scale.
  for (const stage::Node* parked : {static_cast<const stage::Node*>(play->counter().Order_Steps[7]),
                                    static_cast<const stage::Node*>(play->counter().Big_Burgers[7]),
                                    static_cast<const stage::Node*>(play->counter().Coins[5])}) {
    EXPECT_GT(parked->position().x, 10000.0f);
    EXPECT_EQ(parked->scale_x(), 0.0f);
    EXPECT_EQ(parked->scale_y(), 0.0f);
  }
  EXPECT_GT(play->counter().Time_Circle->position().x, 10000.0f);
  EXPECT_EQ(play->counter().Time_Circle->scale_x(), 1.0f);
  EXPECT_EQ(play->counter().Time_Circle->color(), (stage::Color3{255, 0, 0}));
  // The plate hangs at its holder's anchor; the holder stands at design (280, 280) where the
  // plate has room beside the customer (from 16:9 on its place moves left, from 4:3 it shrinks
  // too: plate_fit_test.cpp).
  EXPECT_EQ(play->counter().Burger_Plate->parent(), play->counter().Plate_Group);
  // A zero offset means that moving or scaling Plate_Group carries the plate along.
  EXPECT_EQ(play->counter().Burger_Plate->position(), (stage::Vec2{0, 0}));
  // Of the listed screens only 2:1 (1.5) and 19.5:9 (1.625) get here; at 2:1 the holder is
  // expected at 280 * 1.5 = 420. The height below is checked on the narrower screens too.
  if (sx >= 1.5f) {
    EXPECT_FLOAT_EQ(play->counter().Plate_Group->position().x, 280.0f * sx);
    EXPECT_FLOAT_EQ(play->counter().Plate_Group->scale_x(), 1.0f);
  }
  EXPECT_FLOAT_EQ(play->counter().Plate_Group->position().y, 280.0f);
  // The plate stands at its place from the start and is hidden by its zero scale, not by being
  // parked off screen.
  EXPECT_EQ(play->counter().Burger_Plate->scale_y(), 0.0f);
  EXPECT_EQ(play->counter().Burger_Plate->scale_x(), 0.0f);
  EXPECT_EQ(play->counter().Order_Scroll->color(), (stage::Color3{0, 255, 0}));
  EXPECT_EQ(play->counter().Time_Scroll->color(), (stage::Color3{0, 255, 0}));
  EXPECT_FALSE(play->counter().Ice_Panel_1->visible());
  EXPECT_FALSE(play->counter().Hint_Arrows[1]->visible());
  EXPECT_EQ(play->counter().Clock_Label->text(), "01:00");
  EXPECT_EQ(play->counter().Clock_Label->font_file(), "Runners.ttf");
  EXPECT_EQ(play->counter().Clock_Label->font_size(), 30.0f);
  EXPECT_EQ(play->counter().Clock_Label->color(), (stage::Color3{0, 0, 0}));

  // Every customer waits below the screen in an unscaled root layer.
  for (const stage::Layer* root : play->counter().Customer_Layers) {
    EXPECT_EQ(root->position(), (stage::Vec2{0.0f, -768.0f}));
    EXPECT_EQ(root->scale_x(), 1.0f);
    EXPECT_EQ(root->z_order(), 0);
  }
}

TEST_P(CounterLayout, HintArrowsBobFivePointsOnEveryScreen) {
  use_options(gameplay_test::screen(GetParam().pixel_width, GetParam().pixel_height));
  Play_Screen_1* play = enter_level(2);
  ASSERT_NE(play, nullptr);
  const stage::Vec2 start = play->counter().Hint_Arrows[9]->position();
  harness().advance(0.5);
  EXPECT_FLOAT_EQ(play->counter().Hint_Arrows[9]->position().x, start.x);
  EXPECT_NEAR(play->counter().Hint_Arrows[9]->position().y, start.y - 5.0f, 0.01f);
  harness().advance(0.5);
  // Measured from the start, not from the last check: in this second half second the arrow climbs
  // 10 points, from 5 below to 5 above. The distance is the same on wide screens, as y is not
  // scaled.
  EXPECT_NEAR(play->counter().Hint_Arrows[9]->position().y, start.y + 5.0f, 0.01f);
}

// The 5:4 entry is the only one narrower than the design screen, so it alone tests positions that
// close up instead of spreading.
INSTANTIATE_TEST_SUITE_P(Screens, CounterLayout,
                         ::testing::Values(Screen{"4x3", 1024, 768}, Screen{"16x9", 1280, 720},
                                           Screen{"2x1", 2160, 1080}, Screen{"19.5x9", 2340, 1080},
                                           Screen{"5x4", 1280, 1024}),
                         bc_test::CaseName());

TEST_F(CounterLayout, LockBoxesCoverWhatTheLevelDoesNotOffer) {
  struct Case {
    int level;
    // Must be in ascending order: the slots found are collected from 1 to 18 and the two vectors
    // are compared element by element.
    std::vector<int> locked;
  };
  // Level 1 leaves slots 1, 4, 5, 9 and 13 open, the five missing from its list; levels 66 and 70
  // lock none.
  for (const Case& c :
       {Case{1, {2, 3, 6, 7, 8, 10, 11, 12, 14, 15, 16, 17, 18}}, Case{66, {}}, Case{70, {}}}) {
    SCOPED_TRACE(c.level);
    game::reset_globals_to_launch_values();
    restart();
    Play_Screen_1* play = enter_level(c.level);
    ASSERT_NE(play, nullptr);
    std::vector<int> covered;
    for (int n = 1; n <= 18; ++n) {
      const stage::Vec2 at = play->counter().Locked_Boxes[static_cast<std::size_t>(n)]->position();
      // A box has two permitted places, exactly on its slot or exactly at the parking point. One
      // that is slightly off its slot fails the check below and also drops out of the covered
      // list.
      if (at == Play_Screen_1::desk_slot(n)) {
        covered.push_back(n);
      } else {
        EXPECT_EQ(at, (stage::Vec2{50000, 50000})) << "slot " << n;
      }
    }
    EXPECT_EQ(covered, c.locked);
  }
}

TEST_F(CounterLayout, TimeShopItemsLightUpWhenOffered) {
  struct Case {
    int level;
    int stop_opacity, xtime_opacity;
  };
  // The pairs 7 and 8, and 30 and 31, sit on either side of the level where an item becomes
  // available: opacity 50 while it is not offered, 255 from then on.
  for (const Case& c : {Case{7, 50, 50}, Case{8, 255, 50}, Case{30, 255, 50}, Case{31, 255, 255},
                        Case{70, 255, 255}}) {
    SCOPED_TRACE(c.level);
    game::reset_globals_to_launch_values();
    restart();
    Play_Screen_1* play = enter_level(c.level);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->counter().Shop_Stop->opacity(), c.stop_opacity);
    EXPECT_EQ(play->counter().Shop_Xtime->opacity(), c.xtime_opacity);
  }
}

TEST_F(CounterLayout, LabelsShowTheBalanceAndTheTarget) {
  // Set before the level is entered, because the label is read straight afterwards with no time
  // advanced.
  COIN_TEMP = 1234;
  Play_Screen_1* play = enter_level(70);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->counter().Coin_Label->text(), "1234");
  // The score so far, shown with two digits even at zero, then the target of level 70.
  EXPECT_EQ(play->counter().Score_Label->text(), "00/204");
  EXPECT_EQ(play->name(), "Play_Screen_1");
}

TEST_F(CounterLayout, AnnouncementLevelsOpenTheAnnouncementOthersTheStartPopup) {
  // Levels 3 and 5 surround the announcement level 4, so a popup chosen one level too early or too
  // late shows up.
  for (const auto& [level, popup] : std::vector<std::pair<int, std::string>>{
           {3, "start"}, {4, "unlock"}, {5, "start"}, {66, "unlock"}, {70, "start"}}) {
    SCOPED_TRACE(level);
    game::reset_globals_to_launch_values();
    restart();
    Play_Screen_1* play = enter_level(level);
    ASSERT_NE(play, nullptr);
    // The two steps bracket the opening: nothing may be shown at 0.45 s, and the right popup must
    // be up by 0.55 s.
    harness().advance(0.45);
    EXPECT_EQ(play->popup_shown(), "");
    harness().advance(0.1);
    EXPECT_EQ(play->popup_shown(), popup);
  }
}

}  // namespace
