// The gameplay fields of the headless runner's state record, as a script reads them.
#include <gtest/gtest.h>

#include <string>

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

class PlayState : public GameplayTest {};

TEST_F(PlayState, ReportsLevelPopupOrderAndBoosters) {
  // Set before the level is entered, so the popup opens with these coins; the magnet tapped below
  // costs 800 of them, leaving the 100 checked later.
  COIN_TEMP = 900;
  Play_Screen_1* play = at_start_popup(44);
  ASSERT_NE(play, nullptr);

  std::string json = state_of(*play);
  EXPECT_TRUE(has(json, R"("level":44)")) << json;
  EXPECT_TRUE(has(json, R"("target":152)")) << json;
  EXPECT_TRUE(has(json, R"("popup":"start")")) << json;
  // The runner adds "paused" to every state record; the scene's own fields must not repeat it.
  EXPECT_FALSE(has(json, R"("paused")")) << json;
  EXPECT_TRUE(stage::director().paused());
  EXPECT_TRUE(has(json, R"("Magnet_Available":true)")) << json;
  EXPECT_TRUE(has(json, R"("Magnet_Active":false)")) << json;
  EXPECT_TRUE(has(json, R"("Heart_Available":false)")) << json;
  EXPECT_TRUE(has(json, R"("COIN_TEMP":900)")) << json;
  EXPECT_TRUE(has(json, R"("coin_slots":[-1,-1,-1,-1,-1,-1])")) << json;
  EXPECT_TRUE(has(json, R"("result":"")")) << json;

  tap_node(*play->popup_nodes().Start_Magnet_Item.get());
  harness().advance(0.25);
  press_play_on_start_popup(*play);
  ASSERT_TRUE(advance_until([&] { return play->play_state().Touch_Enabled == 1; }, 3.0));

  json = state_of(*play);
  EXPECT_TRUE(has(json, R"("popup":"")")) << json;
  EXPECT_FALSE(stage::director().paused());
  EXPECT_TRUE(has(json, R"("Magnet_Active":true)")) << json;
  EXPECT_TRUE(has(json, R"("COIN_TEMP":100)")) << json;
  EXPECT_TRUE(has(json, R"("Touch_Enabled":true)")) << json;
  EXPECT_TRUE(has(json, R"("Customer_Kind":0)")) << json;
  EXPECT_TRUE(has(json, R"("plate":[])")) << json;
  EXPECT_TRUE(has(json, R"("Plate_Count":0)")) << json;
  // Each number brings a trailing comma and the last one becomes the bracket: 3 and 7 give [3,7,
  // and then [3,7].
  std::string order = R"("order":[)";
  for (int n : gameplay_test::ordered_ingredients(*play)) order += std::to_string(n) + ",";
  order.back() = ']';
  EXPECT_TRUE(has(json, order)) << json;

  const std::vector<int> ordered = gameplay_test::ordered_ingredients(*play);
  // With two or more ingredients, one tap leaves the order unfinished, so the plate still holds
  // that ingredient when the record is read.
  ASSERT_GE(ordered.size(), 2u);
  tap_desk(*play, ordered.front());
  json = state_of(*play);
  EXPECT_TRUE(has(json, R"("plate":[)" + std::to_string(ordered.front()) + "]")) << json;
  EXPECT_TRUE(has(json, R"("Plate_Count":1)")) << json;
}

}  // namespace
