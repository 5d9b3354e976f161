// The backdrops (the title's two layers, the wall, the counter and the top bar) cover the whole
// screen on the widest shapes too: drawn wide enough to keep their proportions up to 2.53:1,
// widened just enough beyond that, and again after the view grows wider during play.
#include <string>
#include <vector>

#include "case_names.h"
#include "gameplay_fixture.h"
#include "resizable_view.h"
#include "screens/hello_world.h"

namespace {

using gameplay_test::GameplayTest;

struct WideShape {
  const char* name;
  int pixel_width, pixel_height;
  bool within_art;  // the pictures are drawn this wide: no widening
};
void PrintTo(const WideShape& s, std::ostream* out) {
  *out << s.name;
}

// The backdrop's box spans the visible width, edge to edge, and is widened only where allowed.
void expect_covers(const stage::Sprite* backdrop, bool within_art) {
  ASSERT_NE(backdrop, nullptr);
  SCOPED_TRACE(backdrop->image());
  const stage::Size visible = stage::director().visible_size();
  const stage::Rect box = backdrop->bounding_box();
  EXPECT_LE(box.min_x(), 0.0f);
  EXPECT_GE(box.max_x(), visible.width);
  if (within_art) {
    EXPECT_FLOAT_EQ(backdrop->scale_x(), backdrop->scale_y()) << "stretched";
  } else {
    // Widened no more than it takes to cover.
    EXPECT_NEAR(box.width, visible.width, 0.5f);
  }
}

class WideBackdrops : public GameplayTest, public ::testing::WithParamInterface<WideShape> {
 protected:
  void SetUp() override { use_screen(GetParam().pixel_width, GetParam().pixel_height); }
};

TEST_P(WideBackdrops, TheTitleAndTheCounterCoverTheScreen) {
  harness();
  stage::director().run_with_scene(HelloWorld::createScene());
  advance(0.1);
  HelloWorld* title = game_test::running_layer<HelloWorld>();
  ASSERT_NE(title, nullptr);
  expect_covers(title->nodes().Title_Back_1, GetParam().within_art);
  expect_covers(title->nodes().Title_Back_2, GetParam().within_art);

  Play_Screen_1* p = enter(1);
  ASSERT_NE(p, nullptr);
  for (const stage::Sprite* backdrop :
       {p->counter().Background, p->counter().Desk_Panel, p->counter().Up_Panel}) {
    expect_covers(backdrop, GetParam().within_art);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, WideBackdrops,
                         ::testing::Values(WideShape{"2400x1080", 2400, 1080, true},
                                           WideShape{"2592x1080", 2592, 1080, true},
                                           WideShape{"3200x1440", 3200, 1440, true},
                                           WideShape{"3440x1440", 3440, 1440, true},
                                           WideShape{"32x9", 3840, 1080, false}),
                         bc_test::CaseName());

class WideningDuringPlay : public GameplayTest {};

TEST_F(WideningDuringPlay, TheCounterStillCoversTheScreenAfterTheViewGrowsWider) {
  use_options(game_test::options_without_view());
  harness();
  game_test::ResizableView* view = game_test::install_resizable_view(1280, 720);
  Play_Screen_1* p = enter(1);
  ASSERT_NE(p, nullptr);
  for (const auto& [w, h, within_art] : std::vector<std::tuple<int, int, bool>>{
           {2592, 1080, true}, {3840, 1080, false}, {1280, 720, true}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    game_test::resize(*view, w, h);
    advance(0.1);
    ASSERT_EQ(play(), p);
    for (const stage::Sprite* backdrop :
         {p->counter().Background, p->counter().Desk_Panel, p->counter().Up_Panel}) {
      expect_covers(backdrop, within_art);
    }
  }
}

}  // namespace
