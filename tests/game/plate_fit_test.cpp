// The plate with the burger on it stays on the screen and clear of the customer's arms on every
// screen shape: where the room beside the customer is narrow (4:3, 5:4) the plate shrinks and
// moves left while its ingredients keep at least their desk icons' size, on the tray; elsewhere
// the plate keeps its design place.
#include "case_names.h"
#include "gameplay_fixture.h"
#include "play_probe.h"

namespace {

using gameplay_test::GameplayTest;

struct Shape {
  const char* name;
  int pixel_width, pixel_height;
};
void PrintTo(const Shape& s, std::ostream* out) {
  *out << s.name;
}

// The tray is opaque over the left 568 of its picture's 600 points (assets/art/counter.py); the
// rest of the picture is clear.
constexpr float kTrayShare = 568.0f / 600.0f;

struct Span {
  float left, right;
};
// A node's drawn box, left and right edge in world points.
Span world_span(const stage::Node& node) {
  const stage::Rect box = node.bounding_box();
  const stage::Node* parent = node.parent();
  return {parent->to_world_space({box.min_x(), box.min_y()}).x,
          parent->to_world_space({box.max_x(), box.max_y()}).x};
}

class PlateFit : public GameplayTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override { use_screen(GetParam().pixel_width, GetParam().pixel_height); }

  // The tray's opaque part, left and right edge in world points.
  Span tray(const Play_Screen_1& p) const {
    const Span picture = world_span(*p.counter().Burger_Plate);
    return {picture.left, picture.left + (picture.right - picture.left) * kTrayShare};
  }
  // Fails for any customer kind whose left arm or hand reaches over the tray's right end.
  void expect_arms_clear_of(const Play_Screen_1& p, Span tray, const char* mood) {
    for (int kind = 0; kind < game::kCustomerKindCount; ++kind) {
      const game::CustomerRig& rig = p.counter().Customer_Rigs[static_cast<std::size_t>(kind)];
      for (const stage::Sprite* part : {rig.Left_Shoulder, rig.Left_Hand}) {
        EXPECT_GE(world_span(*part).left, tray.right)
            << game::kind_prefix(kind) << " " << mood << " " << part->image();
      }
    }
  }
};

TEST_P(PlateFit, TheFullPlateLiesOnTheScreenAndClearOfEveryCustomersArms) {
  Play_Screen_1* p = start_playing(70);  // every ingredient on offer
  ASSERT_NE(p, nullptr);
  advance(0.6);  // the plate has grown in
  // Every ingredient but the middle one (10) on the plate, so the burger is not served yet.
  set_order({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    if (n != 10) tap_ingredient(n);
  }
  advance(0.5);
  ASSERT_EQ(p->play_state().Plate_Count, game::kIngredientCount - 1);

  const stage::Size visible = stage::director().visible_size();
  const Span plate = tray(*p);
  EXPECT_GE(plate.left, 0.0f) << "the tray runs off the left edge";
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    if (n == 10) continue;
    const Span piece = world_span(*p->counter().Big_Burgers[static_cast<std::size_t>(n)]);
    EXPECT_GE(piece.left, plate.left) << "ingredient " << n;
    EXPECT_LE(piece.right, plate.right) << "ingredient " << n;
  }
  EXPECT_LE(plate.right, visible.width);
  // The burger is never drawn smaller than its plate (it grows where the plate shrinks).
  EXPECT_GE(gameplay_test::world_scale_x(*p->counter().Big_Burgers[5]),
            gameplay_test::world_scale_x(*p->counter().Burger_Plate));

  expect_arms_clear_of(*p, plate, "idle");
  for (int kind = 0; kind < game::kCustomerKindCount; ++kind) {
    PlayScreenProbe::impatient_animation(*p, kind);
  }
  expect_arms_clear_of(*p, plate, "impatient");
}

INSTANTIATE_TEST_SUITE_P(Screens, PlateFit,
                         ::testing::Values(Shape{"5x4", 1280, 1024}, Shape{"4x3", 1024, 768},
                                           Shape{"16x10", 1280, 800}, Shape{"16x9", 1280, 720},
                                           Shape{"2x1", 2160, 1080}, Shape{"19.5x9", 2340, 1080},
                                           Shape{"2.4x1", 2592, 1080}),
                         bc_test::CaseName());

// Where the plate has room it stands where the design puts it, at full size.
TEST(PlateFitRoom, OnWideScreensThePlateKeepsItsDesignPlaceAndSize) {
  for (const Shape& shape : {Shape{"2x1", 2160, 1080}, Shape{"19.5x9", 2340, 1080}}) {
    SCOPED_TRACE(shape.name);
    game::reset_globals_to_launch_values();
    stage::testing::Harness h(game_test::screen(shape.pixel_width, shape.pixel_height));
    UNLOCK_LEVELS = 1;
    stage::director().run_with_scene(Play_Screen_1::createScene());
    const Play_Screen_1* p = game_test::running_layer<Play_Screen_1>();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->counter().Plate_Group->position().x, 280.0f * p->screen().x());
    EXPECT_FLOAT_EQ(p->counter().Plate_Group->scale_x(), p->screen().uniform());
  }
}

}  // namespace
