// What serving and judging look like: a served burger's points rise from the plate as "+N" and
// fade while the score panel swells; a wrong ingredient shakes the plate, which settles where it
// stood; the patience bar flashes in the customer's last three seconds.
#include <set>
#include <string>

#include "case_names.h"
#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;

class ServingFeel : public GameplayTest {};

TEST_F(ServingFeel, PointsRiseFromThePlateAndTheScorePanelSwells) {
  start_level(1);
  Play_Screen_1* p = play();
  set_order({1, 4});
  const float panel_rest = p->counter().Target_Panel->scale_x();
  serve_order();
  const stage::Label* points = p->counter().Points_Won;
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(points->text(), "+2");
  EXPECT_GT(points->position().y, p->counter().Plate_Group->position().y);
  float last_y = points->position().y;
  float widest = panel_rest;
  bool faded = false;
  for (int i = 0; i < 70; ++i) {
    harness().frames(1);
    if (points->position().x > 10000.0f) break;
    EXPECT_GE(points->position().y, last_y);
    last_y = points->position().y;
    faded = faded || points->opacity() < 255;
    widest = std::max(widest, p->counter().Target_Panel->scale_x());
  }
  EXPECT_TRUE(faded);
  EXPECT_GT(points->position().x, 10000.0f) << "the points were not put away";
  EXPECT_GT(widest, panel_rest * 1.1f) << "the score panel did not swell";
  EXPECT_FLOAT_EQ(p->counter().Target_Panel->scale_x(), panel_rest);
}

TEST_F(ServingFeel, AWrongIngredientShakesThePlateWhichSettlesWhereItStood) {
  start_level(1);
  Play_Screen_1* p = play();
  set_order({1});
  const stage::Node* plate = p->counter().Plate_Group;
  const stage::Vec2 rest = plate->position();
  audio().clear();
  tap_ingredient(4);
  EXPECT_EQ(effect_count("wrong.mp3"), 1);
  float widest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    harness().frames(1);
    widest = std::max(widest, std::abs(plate->position().x - rest.x));
    EXPECT_EQ(plate->position().y, rest.y);
  }
  EXPECT_GT(widest, 3.0f);
  EXPECT_EQ(plate->position(), rest);
}

TEST_F(ServingFeel, TappedPicturesLookPressedInTheFrameOfTheTouchAndComeBack) {
  start_level(1);
  Play_Screen_1* p = play();
  set_order({1, 4});
  const stage::Sprite* item = p->counter().Desk_Items[1];
  const stage::Sprite* pause = p->counter().Pause_Button;
  harness().down(gameplay_test::world_of(item));
  EXPECT_LT(item->color().r, 255) << "no pressed look while the finger is down";
  harness().frames(1);
  harness().up(gameplay_test::world_of(item));
  EXPECT_LT(item->color().r, 255);
  advance(0.3);
  EXPECT_EQ(item->color(), (stage::Color3{255, 255, 255}));

  tap(pause);
  EXPECT_LT(pause->color().r, 255);
  advance(0.5);
  EXPECT_EQ(pause->color(), (stage::Color3{255, 255, 255}));
}

struct FlashCase {
  const char* name;
  bool heart;
  float bar;  // what is left of the patience bar
  bool flashes;
};
void PrintTo(const FlashCase& c, std::ostream* out) {
  *out << c.name;
}

class PatienceFlash : public ServingFeel, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(PatienceFlash, OnlyInTheLastThreeSeconds) {
  const FlashCase& c = GetParam();
  start_level(1);
  Play_Screen_1* p = play();
  PlayScreenProbe::state(*p).Heart_Active = c.heart ? 1 : 0;
  PlayScreenProbe::state(*p).Patience_Bar_Fraction = c.bar;
  std::set<std::string> colours;
  for (int i = 0; i < 30; ++i) {
    harness().frames(1);
    const stage::Color3 k = p->counter().Order_Scroll->color();
    colours.insert(std::to_string(k.r) + "," + std::to_string(k.g) + "," + std::to_string(k.b));
  }
  EXPECT_TRUE(colours.count("255,0,0")) << "never red";
  EXPECT_EQ(colours.size() > 1, c.flashes);
}

INSTANTIATE_TEST_SUITE_P(Table, PatienceFlash,
                         ::testing::Values(FlashCase{"last_seconds", false, 0.18f, true},
                                           FlashCase{"heart_last_seconds", true, 0.14f, true},
                                           FlashCase{"heart_red_before", true, 0.195f, false}),
                         bc_test::CaseName());

}  // namespace
