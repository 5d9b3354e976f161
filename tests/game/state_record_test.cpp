// The gameplay fields of the headless runner's state record, as a script reads them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/screen_report.h"
#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;

// Takes one level 44 scene from its start popup, through buying the magnet and pressing play, to
// the first ingredient on the plate. At each stage the scene writes its fields into a fresh
// StateWriter, and the test looks for fragments of the resulting JSON. The matching is purely
// textual, so spacing and the order of array elements count.
std::string state_of(const Play_Screen_1& play) {
  stage::StateWriter out;
  play.report_state(out);
  return out.json();
}

bool has(const std::string& json, const std::string& field) {
  return json.find(field) != std::string::npos;
}

// Each field, written as the record writes it, stands somewhere in `json`.
void expect_fields(const std::string& json, std::initializer_list<std::string> fields) {
  for (const std::string& field : fields) EXPECT_TRUE(has(json, field)) << field << " in " << json;
}

class PlayState : public GameplayTest {};

TEST_F(PlayState, ReportsLevelPopupOrderAndBoosters) {
  COIN_TEMP = 900;
  Play_Screen_1* play = at_start_popup(44);
  ASSERT_NE(play, nullptr);

  std::string json = state_of(*play);
  expect_fields(
      json, {R"("level":44)", R"("target":152)", R"("popup":"start")", R"("Magnet_Available":true)",
             R"("Magnet_Active":false)", R"("Heart_Available":false)", R"("COIN_TEMP":900)",
             R"("coin_slots":[-1,-1,-1,-1,-1,-1])", R"("result":"")"});
  // The runner adds "paused" to every state record; the scene's own fields must not repeat it.
  EXPECT_FALSE(has(json, R"("paused")")) << json;
  EXPECT_TRUE(stage::director().paused());

  tap_node(*play->popup_nodes().Start_Magnet_Item.get());
  harness().advance(0.25);
  press_play_on_start_popup(*play);
  ASSERT_TRUE(advance_until([&] { return play->play_state().Touch_Enabled == 1; }, 3.0));

  json = state_of(*play);
  EXPECT_FALSE(stage::director().paused());
  std::string order = R"("order":[)";
  for (int n : gameplay_test::ordered_ingredients(*play)) order += std::to_string(n) + ",";
  order.back() = ']';
  expect_fields(json, {R"("popup":"")", R"("Magnet_Active":true)", R"("COIN_TEMP":100)",
                       R"("Touch_Enabled":true)", R"("Customer_Kind":0)", R"("plate":[])",
                       R"("Plate_Count":0)", order});

  const std::vector<int> ordered = gameplay_test::ordered_ingredients(*play);
  ASSERT_GE(ordered.size(), 2u);
  tap_desk(*play, ordered.front());
  json = state_of(*play);
  expect_fields(json,
                {R"("plate":[)" + std::to_string(ordered.front()) + "]", R"("Plate_Count":1)"});
}

// The layout fields: what takes a tap now, the top bar's panels and the ingredients' boxes.
TEST_F(PlayState, ReportsTouchAreasTopBarAndIngredientBoxes) {
  Play_Screen_1* play = at_start_popup(1);
  ASSERT_NE(play, nullptr);
  auto names = [](const std::vector<game::NamedBox>& boxes) {
    std::vector<std::string> all;
    for (const game::NamedBox& b : boxes) all.push_back(b.name);
    return all;
  };
  // Under the start popup only its buttons take taps.
  EXPECT_EQ(names(play->layout_report().touch_areas()),
            (std::vector<std::string>{"popup_play", "popup_hint", "popup_magnet", "popup_heart"}));

  press_play_on_start_popup(*play);
  ASSERT_TRUE(advance_until([&] { return play->play_state().Touch_Enabled == 1; }, 3.0));
  game::ScreenReport report = play->layout_report();
  std::vector<std::string> expected = {"pause"};
  std::vector<std::string> desk;
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    if (game::unlock_item_flag(n) == 1) expected.push_back("desk_" + std::to_string(n));
    desk.push_back(std::to_string(n));
  }
  EXPECT_EQ(names(report.touch_areas()), expected);
  EXPECT_EQ(names(report.boxes("desk_boxes")), desk);
  EXPECT_EQ(names(report.boxes("top_bar")),
            (std::vector<std::string>{"pause", "clock", "score", "coins"}));
  EXPECT_TRUE(report.boxes("plate_boxes").empty());
  // The score, the balance and the clock (drawn above its frost, so last) are the texts of the
  // counter.
  ASSERT_EQ(report.texts().size(), 3u);
  EXPECT_EQ(report.texts()[0].text, "00/50");
  EXPECT_FLOAT_EQ(report.texts()[0].size, 30.0f);

  // A tap in the middle of a desk area reaches that ingredient; it shows on the plate.
  const int first = gameplay_test::ordered_ingredients(*play).front();
  const std::string name = "desk_" + std::to_string(first);
  for (const game::NamedBox& area : report.touch_areas()) {
    if (area.name == name) {
      tap(stage::Vec2{area.box.x + area.box.width / 2, area.box.y + area.box.height / 2});
    }
  }
  harness().advance(0.6);
  report = play->layout_report();
  ASSERT_EQ(names(report.boxes("plate_boxes")), std::vector<std::string>{std::to_string(first)});
  const std::string json = state_of(*play);
  expect_fields(json, {R"("touch_areas":[{"name":"pause","box":[)",
                       R"("plate_boxes":[{"name":")" + std::to_string(first)});
}

}  // namespace
