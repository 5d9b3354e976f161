// While the browser still fetches the assets, the title's play button says so and how far, and
// leaves for the map only once everything is in. Where all assets are there from the start
// (the desktop), nothing of this shows.
#include <gtest/gtest.h>

#include <string>

#include "app/globals.h"
#include "app/progress_store.h"
#include "screens/hello_world.h"
#include "screens/level_screen.h"
#include "stage/stage.h"
#include "stage_null/harness.h"
#include "support.h"

namespace {

class TitleLoading : public ::testing::Test {
 protected:
  TitleLoading() { game::reset_globals_to_launch_values(); }
  ~TitleLoading() override {
    stage::director().assets().set_later_assets_pending(false);
    game::reset_globals_to_launch_values();
  }
  stage::testing::Harness h;
};

TEST_F(TitleLoading, ThePlayButtonShowsTheProgressAndWaitsForTheLastAsset) {
  stage::director().assets().set_loaded_fraction(0.4f);
  stage::director().run_with_scene(HelloWorld::createScene());
  HelloWorld* title = game_test::running_layer<HelloWorld>();
  ASSERT_NE(title, nullptr);
  h.advance(2.6);  // the button has slid in
  ASSERT_NE(title->nodes().Loading_Label, nullptr);
  EXPECT_EQ(title->nodes().Loading_Label->text(), "LOADING 40%");
  EXPECT_EQ(title->nodes().Loading_Label->parent(),
            title->nodes().Title_Play_Button);  // on the button itself
  EXPECT_NE(title->nodes().Title_Play_Button->color(), (stage::Color3{255, 255, 255}));  // greyed
  EXPECT_EQ(title->nodes().Title_Play_Button->image(), "MainPlay_BTN_Plain.png");  // no PLAY yet

  stage::director().assets().set_loaded_fraction(0.75f);
  h.advance(0.2);
  EXPECT_EQ(title->nodes().Loading_Label->text(), "LOADING 75%");
  h.audio().clear();
  h.tap(title->nodes().Title_Play_Button->position());
  h.advance(0.7);
  EXPECT_EQ(game_test::running_layer<HelloWorld>(), title) << "PLAY answered before the assets";
  EXPECT_TRUE(h.audio().effects().empty());

  stage::director().assets().set_loaded_fraction(1.0f);
  h.advance(0.2);
  EXPECT_EQ(title->nodes().Loading_Label, nullptr);
  EXPECT_EQ(title->nodes().Title_Play_Button->color(), (stage::Color3{255, 255, 255}));
  EXPECT_EQ(title->nodes().Title_Play_Button->image(), "MainPlay_BTN.png");
  h.tap(title->nodes().Title_Play_Button->position());
  h.advance(0.7);
  EXPECT_NE(game_test::running_layer<Level_Screen>(), nullptr);
}

TEST_F(TitleLoading, WithEveryAssetThereTheButtonIsReadyFromTheStart) {
  stage::director().run_with_scene(HelloWorld::createScene());
  HelloWorld* title = game_test::running_layer<HelloWorld>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->nodes().Loading_Label, nullptr);
  EXPECT_EQ(title->nodes().Title_Play_Button->image(), "MainPlay_BTN.png");
  h.advance(2.6);
  h.tap(title->nodes().Title_Play_Button->position());
  h.advance(0.7);
  EXPECT_NE(game_test::running_layer<Level_Screen>(), nullptr);
}

// The browser's early packages hold the map and level 1; another level tapped before the rest
// is in shows a loading sign and opens once it is, while level 1 opens at once.
TEST_F(TitleLoading, ALaterLevelWaitsOnTheMapForTheRestOfTheAssets) {
  game::unlock_level_flag(2) = 1;
  stage::director().assets().set_later_assets_pending(true);
  stage::director().run_with_scene(Level_Screen::createScene());
  auto* map = game_test::running_layer<Level_Screen>();
  ASSERT_NE(map, nullptr);
  h.advance(1.0);
  const auto button_at = [map](int level) {
    const stage::ImageButton* button = map->nodes().Level_Buttons[static_cast<std::size_t>(level)];
    return button->parent()->to_world_space(button->position());
  };
  h.tap(button_at(2));
  h.advance(1.0);
  EXPECT_EQ(game_test::running_layer<Level_Screen>(), map);
  EXPECT_EQ(map->waiting_level(), 2);

  stage::director().assets().set_later_assets_pending(false);
  h.advance(1.0);
  EXPECT_EQ(game_test::running_layer<Level_Screen>(), nullptr) << "level 2 did not open";
  EXPECT_EQ(UNLOCK_LEVELS, 2);
}

TEST_F(TitleLoading, LevelOneOpensWhileTheRestIsStillOnItsWay) {
  stage::director().assets().set_later_assets_pending(true);
  stage::director().run_with_scene(Level_Screen::createScene());
  auto* map = game_test::running_layer<Level_Screen>();
  ASSERT_NE(map, nullptr);
  h.advance(1.0);
  const stage::ImageButton* one = map->nodes().Level_Buttons[1];
  h.tap(one->parent()->to_world_space(one->position()));
  EXPECT_EQ(map->waiting_level(), 0);
  h.advance(1.0);
  EXPECT_EQ(game_test::running_layer<Level_Screen>(), nullptr);
  EXPECT_EQ(UNLOCK_LEVELS, 1);
}

}  // namespace
