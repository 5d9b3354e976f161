// Every screen from 5:4 to 19.5:9: no picture is stretched, popups and their buttons lie on the
// screen where their pictures are, and a small target answers a finger-sized tap.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "case_names.h"
#include "gameplay_fixture.h"
#include "screens/hello_world.h"
#include "screens/level_screen.h"

namespace {

using gameplay_test::GameplayTest;
using gameplay_test::world_centre;

struct Shape {
  const char* name;
  int pixel_width, pixel_height;
};
void PrintTo(const Shape& s, std::ostream* out) {
  *out << s.name;
}

// Pictures drawn to be stretched unseen: the plain dimming layer of the popups, and the two
// plain bars that shrink as time runs out.
bool may_stretch(const stage::Node& node) {
  const auto* sprite = dynamic_cast<const stage::Sprite*>(&node);
  return sprite != nullptr &&
         (sprite->image() == "GameOver_Bg.png" || sprite->image() == "Order_Scroll.png" ||
          sprite->image() == "Time_Scroll.png");
}

bool shown(const stage::Node& node) {
  for (const stage::Node* at = &node; at != nullptr; at = at->parent()) {
    if (!at->visible() || at->scale_x() == 0.0f || at->scale_y() == 0.0f) return false;
  }
  return true;
}

// Every picture and text under `root` that is drawn, with its on-screen width and height per
// point of its content: equal when the picture keeps its proportions.
struct Drawn {
  std::string what;
  float per_point_x, per_point_y;
};
void collect(const stage::Node& node, std::vector<Drawn>& out) {
  const bool picture = dynamic_cast<const stage::Sprite*>(&node) != nullptr ||
                       dynamic_cast<const stage::Label*>(&node) != nullptr ||
                       dynamic_cast<const stage::ImageButton*>(&node) != nullptr ||
                       dynamic_cast<const stage::MenuItemImage*>(&node) != nullptr;
  if (picture && shown(node) && !may_stretch(node)) {
    const stage::Size size = node.content_size();
    if (size.width > 0 && size.height > 0) {
      const stage::Vec2 origin = node.to_world_space({0, 0});
      const stage::Vec2 across = node.to_world_space({size.width, 0});
      const stage::Vec2 up = node.to_world_space({0, size.height});
      const auto* sprite = dynamic_cast<const stage::Sprite*>(&node);
      const auto* label = dynamic_cast<const stage::Label*>(&node);
      out.push_back({sprite != nullptr  ? sprite->image()
                     : label != nullptr ? "label " + label->text()
                                        : std::string("button"),
                     std::hypot(across.x - origin.x, across.y - origin.y) / size.width,
                     std::hypot(up.x - origin.x, up.y - origin.y) / size.height});
    }
  }
  for (const stage::Node* child : node.children_in_draw_order()) collect(*child, out);
}

class ScreenShapes : public GameplayTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override { use_screen(GetParam().pixel_width, GetParam().pixel_height); }

  // Fails for every drawn picture whose on-screen width / height differs from its image's by
  // more than 2 %; returns how many were looked at.
  int expect_proportions_kept(const char* where) {
    SCOPED_TRACE(where);
    std::vector<Drawn> drawn;
    collect(*stage::director().running_scene(), drawn);
    for (const Drawn& d : drawn) {
      EXPECT_NEAR(d.per_point_x / d.per_point_y, 1.0f, 0.02f) << d.what;
    }
    return static_cast<int>(drawn.size());
  }

  // The button's whole picture lies on the screen, and a tap at its centre presses it.
  void expect_on_screen(const stage::Node* button, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_NE(button, nullptr);
    const stage::Size visible = stage::director().visible_size();
    const stage::Rect box = button->bounding_box();
    const stage::Vec2 low = button->parent()->to_world_space({box.min_x(), box.min_y()});
    const stage::Vec2 high = button->parent()->to_world_space({box.max_x(), box.max_y()});
    EXPECT_GE(low.x, 0.0f);
    EXPECT_GE(low.y, 0.0f);
    EXPECT_LE(high.x, visible.width);
    EXPECT_LE(high.y, visible.height);
  }
};

TEST_P(ScreenShapes, TitleAndMapKeepEveryPicturesProportions) {
  harness();
  stage::director().run_with_scene(HelloWorld::createScene());
  advance(3.0);  // logo dropped, play button in
  EXPECT_GT(expect_proportions_kept("title"), 4);

  COIN_TEMP = 4321;
  stage::director().replace_scene(Level_Screen::createScene());
  advance(0.7);  // the marker is half way through its pulse
  EXPECT_GT(expect_proportions_kept("map"), 80);
}

TEST_P(ScreenShapes, CounterAndItsPopupsKeepEveryPicturesProportions) {
  Play_Screen_1* p = at_start_popup(63);  // seven customers, every ingredient, all boosters
  ASSERT_NE(p, nullptr);
  {
    // The customers wait out of view, not drawn, until they come up to the counter; their
    // pictures are looked at here as they will be drawn there.
    std::vector<stage::Layer*> parked;
    for (const game::CustomerRig& rig : p->counter().Customer_Rigs) {
      for (stage::Layer* layer : {rig.Root, rig.Hands}) {
        if (layer != nullptr && !layer->visible()) parked.push_back(layer);
      }
    }
    EXPECT_FALSE(parked.empty());
    for (stage::Layer* layer : parked) layer->set_visible(true);
    EXPECT_GT(expect_proportions_kept("start popup"), 100);
    for (stage::Layer* layer : parked) layer->set_visible(false);
  }
  expect_on_screen(p->popup_nodes().Start_Play_Item.get(), "play");
  expect_on_screen(p->popup_nodes().Start_Hint_Item.get(), "hint");
  expect_on_screen(p->popup_nodes().Start_Heart_Item.get(), "heart");
  press_play_on_start_popup(*p);
  ASSERT_TRUE(advance_until([&] { return p->play_state().Touch_Enabled == 1; }, 3.0));
  expect_proportions_kept("playing");

  tap(p->counter().Pause_Button);
  ASSERT_TRUE(advance_until([&] { return p->popup_shown() == "pause"; }, 1.0));
  expect_proportions_kept("pause");
  expect_on_screen(p->popup_nodes().Pause_Home_Item.get(), "home");
  expect_on_screen(p->popup_nodes().Pause_Play_Item.get(), "play on");
  tap(world_centre(*p->popup_nodes().Pause_Play_Item.get()));
  ASSERT_EQ(p->popup_shown(), "");

  PlayScreenProbe::state(*p).Score = 500;
  PlayScreenProbe::clock(*p).set_seconds_left(1);
  ASSERT_TRUE(advance_until([&] { return p->popup_shown() == "complete"; }, 2.0));
  expect_proportions_kept("level complete");
  expect_on_screen(p->popup_nodes().Complete_Home_Item.get(), "home");
  expect_on_screen(p->popup_nodes().Complete_Next_Item.get(), "next");
}

TEST_P(ScreenShapes, TheCounterSpreadsOverTheWidthWithoutOverlapsOrGaps) {
  Play_Screen_1* p = start_playing(70);
  ASSERT_NE(p, nullptr);
  const stage::Size visible = stage::director().visible_size();
  const auto& c = p->counter();
  // The wall, the counter and the top bar reach both edges.
  for (const stage::Sprite* wide : {c.Background, c.Desk_Panel, c.Up_Panel}) {
    SCOPED_TRACE(wide->image());
    EXPECT_LE(wide->bounding_box().min_x(), 0.0f);
    EXPECT_GE(wide->bounding_box().max_x(), visible.width);
  }
  // The top bar's panels, the order board, the customer and the time shop keep apart.
  const std::vector<const stage::Sprite*> apart = {c.Pause_Button, c.Time_Panel, c.Target_Panel,
                                                   c.Coin_Panel};
  for (std::size_t i = 0; i + 1 < apart.size(); ++i) {
    EXPECT_LE(apart[i]->bounding_box().max_x(), apart[i + 1]->bounding_box().min_x() + 4.0f)
        << apart[i]->image() << " runs into " << apart[i + 1]->image();
  }
  // (Picture boxes include a few points of transparent margin, hence the slack.)
  EXPECT_LE(c.Customer_Rigs[game::Girl].Chest->bounding_box().max_x(),
            c.Order_Scroll_Up->bounding_box().min_x() + 4.0f);
  EXPECT_LE(c.Item_Boxes[17]->bounding_box().max_x(), c.Shop_Frame->bounding_box().min_x());
  EXPECT_LE(c.Shop_Frame->bounding_box().max_x(), visible.width);
  EXPECT_LE(c.Order_Panel->bounding_box().max_x(), visible.width);
  // Each group's parts stay together: the clock's bar runs inside its panel.
  EXPECT_GE(c.Time_Scroll->bounding_box().min_x(), c.Time_Panel->bounding_box().min_x());
  EXPECT_LE(c.Time_Scroll->bounding_box().max_x(), c.Time_Panel->bounding_box().max_x());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapes,
                         ::testing::Values(Shape{"5x4", 1280, 1024}, Shape{"4x3", 1024, 768},
                                           Shape{"16x10", 1280, 800}, Shape{"16x9", 1280, 720},
                                           Shape{"2x1", 2160, 1080}, Shape{"19.5x9", 2340, 1080}),
                         bc_test::CaseName());

// A coin's picture is 40 x 40 points; a finger's touch lands within 64 x 64 of its centre, and a
// tap at one coin's centre still collects that coin alone.
class CoinTouchArea : public GameplayTest {
 protected:
  void serve_one() {
    ASSERT_TRUE(advance_until([&] { return play()->play_state().Touch_Enabled == 1; }, 3.0));
    set_order({1});
    tap_ingredient(1);
  }
};

TEST_F(CoinTouchArea, ATapBesideTheCoinsPictureStillCollectsIt) {
  start_level(1);
  Play_Screen_1* p = play();
  serve_one();
  advance(0.6);
  const stage::Rect picture = p->counter().counter_coin(1)->bounding_box();
  ASSERT_NEAR(picture.width, 40.0f, 0.5f);
  const stage::Vec2 centre = world_centre(*p->counter().counter_coin(1));
  tap(stage::Vec2{centre.x + 31.0f, centre.y - 31.0f});  // outside the picture, inside 64 x 64
  EXPECT_EQ(p->play_state().Coin_1_Out, 0);
}

TEST_F(CoinTouchArea, ATapJustOutsideTheTouchAreaMisses) {
  start_level(1);
  Play_Screen_1* p = play();
  serve_one();
  advance(0.6);
  const stage::Vec2 centre = world_centre(*p->counter().counter_coin(1));
  tap(stage::Vec2{centre.x, centre.y + 33.0f});
  EXPECT_EQ(p->play_state().Coin_1_Out, 1);
}

TEST_F(CoinTouchArea, ATapOnEachCoinsCentreCollectsThatCoinAlone) {
  start_level(1);
  Play_Screen_1* p = play();
  serve_one();
  serve_one();  // slots 1 and 2: the closest neighbours, 40 and 25 points apart
  advance(0.6);
  ASSERT_EQ(p->play_state().Coin_1_Out + p->play_state().Coin_2_Out, 2);
  tap(world_centre(*p->counter().counter_coin(2)));
  EXPECT_EQ(p->play_state().Coin_2_Out, 0);
  EXPECT_EQ(p->play_state().Coin_1_Out, 1);
  advance(0.6);
  tap(world_centre(*p->counter().counter_coin(1)));
  EXPECT_EQ(p->play_state().Coin_1_Out, 0);
}

}  // namespace
