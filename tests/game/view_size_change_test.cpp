// The title and the map follow a change of the view's size (a phone turned, a window resized,
// full screen on or off): within a frame they are laid out for the new size and a tap lands
// where things are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/globals.h"
#include "app/progress_store.h"
#include "gameplay/play_screen.h"
#include "resizable_view.h"
#include "screens/hello_world.h"
#include "screens/level_screen.h"
#include "stage/stage.h"
#include "stage_null/harness.h"
#include "stage_null/null_backend.h"
#include "support.h"

namespace {

using game_test::ResizableView;

class ViewSizeChange : public ::testing::Test {
 protected:
  ViewSizeChange() {
    game::reset_globals_to_launch_values();
    view = game_test::install_resizable_view(355 * 2, 780 * 2);  // a phone held upright
  }
  ~ViewSizeChange() override { game::reset_globals_to_launch_values(); }

  void turn_to(int w, int h) {
    game_test::resize(*view, w, h);
    h_.frames(1);
  }

  stage::testing::Harness h_{game_test::options_without_view()};
  ResizableView* view = nullptr;
};

int count(const std::vector<std::string>& all, const std::string& one) {
  return static_cast<int>(std::count(all.begin(), all.end(), one));
}

TEST_F(ViewSizeChange, TheTitleIsLaidOutForTheNewSizeAndItsPlayButtonAnswersThere) {
  stage::director().run_with_scene(HelloWorld::createScene());
  h_.advance(3.0);  // everything is in, the title sound has played
  const HelloWorld* before = game_test::running_layer<HelloWorld>();
  turn_to(2160, 1080);

  HelloWorld* title = game_test::running_layer<HelloWorld>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title, before) << "laid out in place, not built anew";
  EXPECT_FLOAT_EQ(title->screen().visible_size().width, 1536.0f);
  // Already settled: the logo and the play button stand at their places for the new width.
  EXPECT_NEAR(title->nodes().Title_Logo->position().x, 679 * 1.5f, 0.01f);
  EXPECT_NEAR(title->nodes().Title_Logo->position().y, 529, 0.01f);
  EXPECT_NEAR(title->nodes().Title_Play_Button->position().x, 820 * 1.5f, 0.01f);
  EXPECT_NEAR(title->nodes().Title_Back_1->position().x, 768, 0.01f);
  EXPECT_EQ(count(h_.audio().effects(), "Title_Sound.mp3"), 1) << "the sound plays once only";

  h_.tap(title->nodes().Title_Play_Button->position());
  h_.advance(0.6);
  EXPECT_NE(game_test::running_layer<Level_Screen>(), nullptr);
}

// The intro goes on through a turn: the dropping title and the sliding play button arrive at
// their places on the new screen when they would have.
TEST_F(ViewSizeChange, ATurnDuringTheIntroCarriesItOnToTheNewPlaces) {
  stage::director().run_with_scene(HelloWorld::createScene());
  h_.advance(0.5);
  const HelloWorld* before = game_test::running_layer<HelloWorld>();
  turn_to(1280, 720);
  HelloWorld* title = game_test::running_layer<HelloWorld>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title, before);
  const float wide = 1280.0f / 720.0f * 0.75f;  // the visible width over the design's
  EXPECT_NEAR(title->nodes().Title_Logo->position().x, 679 * wide, 0.01f);
  EXPECT_GT(title->nodes().Title_Logo->position().y, 529.0f + 1.0f) << "still dropping";
  h_.advance(1.1);  // 1.6 s after the build: the drop is over, the slide has begun
  EXPECT_NEAR(title->nodes().Title_Logo->position().y, 529.0f, 0.01f);
  turn_to(2160, 1080);  // again, while the play button slides in
  h_.advance(1.0);
  EXPECT_NEAR(title->nodes().Title_Play_Button->position().x, 820 * 1.5f, 0.5f);
  turn_to(1280, 720);
  h_.advance(1.0);
  EXPECT_NEAR(title->nodes().Title_Play_Button->position().x, 820 * wide, 0.5f);
  EXPECT_EQ(count(h_.audio().effects(), "Title_Sound.mp3"), 1);
}

TEST_F(ViewSizeChange, TheMapIsLaidOutForTheNewSizeAndKeepsItsScrollPosition) {
  for (int level = 1; level <= 35; ++level) game::unlock_level_flag(level) = 1;
  turn_to(1280, 720);
  stage::director().run_with_scene(Level_Screen::createScene());
  h_.frames(1);
  Level_Screen* map = game_test::running_layer<Level_Screen>();
  ASSERT_NE(map, nullptr);
  map->nodes().Map_Scroll->set_offset(-1500.0f);

  turn_to(2160, 1080);
  Level_Screen* wide = game_test::running_layer<Level_Screen>();
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide, map) << "laid out in place, not built anew";
  EXPECT_FLOAT_EQ(wide->screen().visible_size().width, 1536.0f);
  EXPECT_FLOAT_EQ(wide->nodes().Map_Scroll->offset(), -1500.0f);
  EXPECT_EQ(wide->nodes().Map_Scroll->content_size(), wide->screen().visible_size());
  EXPECT_NEAR(wide->nodes().Coin_Frame->position().x, 768.0f, 0.01f);  // centred on the new width

  // Level 30's button is on screen there; a tap where it is drawn starts it.
  const stage::ImageButton* button = wide->nodes().Level_Buttons[30];
  const stage::Vec2 at = button->parent()->to_world_space(button->position());
  ASSERT_GT(at.x, 0.0f);
  ASSERT_LT(at.x, 1536.0f);
  h_.tap(at);
  EXPECT_EQ(UNLOCK_LEVELS, 30);
}

// A level is never restarted or lost by a turn of the phone: the scene, its clock and its order
// stay, and a tap still lands on what is drawn where it is drawn.
TEST_F(ViewSizeChange, ALevelInPlayKeepsItsStateAndItsTapsLandWhereThingsAreDrawn) {
  turn_to(1280, 720);
  UNLOCK_LEVELS = 1;
  stage::director().run_with_scene(Play_Screen_1::createScene());
  Play_Screen_1* play = game_test::running_layer<Play_Screen_1>();
  ASSERT_NE(play, nullptr);
  h_.advance(1.5);  // the start popup is open
  const stage::MenuItemImage* go = play->popup_nodes().Start_Play_Item.get();
  ASSERT_NE(go, nullptr);
  h_.tap(go->parent()->to_world_space(go->position()));
  h_.advance(3.0);  // the first order is up, the desk takes taps
  ASSERT_EQ(play->play_state().Touch_Enabled, 1);
  const int seconds = play->level_clock().state().Seconds_Left;
  int ordered = 0;
  for (int n = 1; n <= 18 && ordered == 0; ++n) {
    if (play->order_board().state().Order_Items[static_cast<std::size_t>(n)] == 1) ordered = n;
  }
  ASSERT_GT(ordered, 0);

  turn_to(2160, 1080);
  EXPECT_EQ(game_test::running_layer<Play_Screen_1>(), play) << "the level was rebuilt";
  EXPECT_EQ(play->level_clock().state().Seconds_Left, seconds);
  EXPECT_EQ(play->content_size(), (stage::Size{1536, 768}));
  // Laid out in place for the new width, as a level built for it would be.
  const auto& c = play->counter();
  EXPECT_NEAR(c.Order_Panel->position().x, 870 * 1.5f, 0.01f);
  // The clock keeps its place between the pause button and the score, 15 points + 70 (the pause
  // button) + a third of the room left from the screen's left edge.
  const float room = 1536 - 15 - 157 - 85 - 570;
  EXPECT_NEAR(c.Time_Scroll->position().x, 85 + room / 3 + 210 + (125 - 312), 0.01f);
  EXPECT_NEAR(c.Background->position().x, 768, 0.01f);
  EXPECT_NEAR(c.Desk_Items[17]->position().x, 860 * 1.5f, 0.01f);
  const stage::Node* chest = c.Customer_Rigs[game::Girl].Chest;
  EXPECT_NEAR(chest->parent()->to_world_space(chest->position()).x, 550 * 1.5f, 0.01f);
  EXPECT_NEAR(c.Hint_Arrows[1]->position().x, 60 * 1.5f, 0.01f);
  const stage::Sprite* item = play->counter().Desk_Items[static_cast<std::size_t>(ordered)];
  const stage::Rect box = item->bounding_box();
  h_.tap(play->to_world_space({box.x + box.width / 2, box.y + box.height / 2}));
  EXPECT_EQ(play->play_state().Plate_Items[static_cast<std::size_t>(ordered)], 1);
  h_.advance(1.0);
  EXPECT_EQ(play->level_clock().state().Seconds_Left, seconds - 1);  // the clock goes on

  // The rest of the order, tapped where the desk now is: the next customer comes up to the
  // counter's new place.
  const int served_kind = play->customer_cycle().state().Customer_Kind;
  for (int n = 1; n <= 18; ++n) {
    if (play->order_board().state().Order_Items[static_cast<std::size_t>(n)] == 1 &&
        play->play_state().Plate_Items[static_cast<std::size_t>(n)] == 0) {
      const stage::Rect b = c.Desk_Items[static_cast<std::size_t>(n)]->bounding_box();
      h_.tap(play->to_world_space({b.x + b.width / 2, b.y + b.height / 2}));
    }
  }
  h_.advance(3.0);
  const int next_kind = play->customer_cycle().state().Customer_Kind;
  ASSERT_NE(next_kind, served_kind) << "the order was not served";
  const stage::Node* next_chest = c.Customer_Rigs[static_cast<std::size_t>(next_kind)].Chest;
  EXPECT_NEAR(next_chest->parent()->to_world_space(next_chest->position()).x, 550 * 1.5f, 0.01f);
}

}  // namespace
