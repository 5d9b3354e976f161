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
  ~TitleLoading() override { game::reset_globals_to_launch_values(); }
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
  h.tap(title->nodes().Title_Play_Button->position());
  h.advance(0.7);
  EXPECT_NE(game_test::running_layer<Level_Screen>(), nullptr);
}

TEST_F(TitleLoading, WithEveryAssetThereTheButtonIsReadyFromTheStart) {
  stage::director().run_with_scene(HelloWorld::createScene());
  HelloWorld* title = game_test::running_layer<HelloWorld>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->nodes().Loading_Label, nullptr);
  h.advance(2.6);
  h.tap(title->nodes().Title_Play_Button->position());
  h.advance(0.7);
  EXPECT_NE(game_test::running_layer<Level_Screen>(), nullptr);
}

}  // namespace
