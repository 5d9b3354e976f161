// What serving and judging look like: a served burger's points rise from the plate as "+N" and
// fade while the score panel swells; a wrong ingredient shakes the plate, which settles where it
// stood; the patience bar flashes in the customer's last three seconds; the pictures the fingers
// rest on look pressed; a right ingredient pops onto the plate; the smile's hearts start above the
// head.
#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "app/screen_report.h"
#include "case_names.h"
#include "gameplay_fixture.h"
#include "png_alpha.h"

namespace {

using gameplay_test::GameplayTest;
using gameplay_test::world_of;

constexpr stage::Color3 kWhite{255, 255, 255};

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

bool looks_pressed(const stage::Node* node) {
  return node->color().r < 255;
}

// A right ingredient pops onto the plate: from well under its size, up past it and back onto it
// within a fifth of a second.
TEST_F(ServingFeel, ARightIngredientPopsOntoThePlateWithABounce) {
  start_level(1);
  Play_Screen_1* p = play();
  set_order({1, 4});
  const stage::Sprite* piece = p->counter().Big_Burgers[1];
  tap_ingredient(1);
  const float first = piece->scale_x();
  float peak = first;
  float full = 0.0f;
  for (int i = 0; i < 20; ++i) {
    harness().frames(1);
    peak = std::max(peak, piece->scale_x());
    if (i == 12) full = piece->scale_x();  // a fifth of a second on
  }
  ASSERT_GT(full, 0.0f);
  EXPECT_EQ(piece->scale_x(), full) << "still moving after a fifth of a second";
  EXPECT_LT(first, 0.8f * full) << "no pop: it came in at its size";
  EXPECT_GT(first, 0.5f * full);
  EXPECT_NEAR(peak, 1.1f * full, 0.02f * full);
}

// Each thumb's ingredient stays pressed for as long as that finger rests on it, over many
// frames, and comes back when that finger lifts or slides off; a picture two fingers rest on
// waits for both. What the touch does happens at the touch-down, as before.
TEST_F(ServingFeel, EachFingersPictureStaysPressedWhileItRests) {
  start_level(1);
  Play_Screen_1* p = play();
  set_order({1, 4, 9});
  const stage::Sprite* one = p->counter().Desk_Items[1];
  const stage::Sprite* four = p->counter().Desk_Items[4];
  stage::director().touch_down(world_of(one), 1);
  stage::director().touch_down(world_of(four), 2);
  EXPECT_EQ(p->play_state().Plate_Count, 2) << "the taps waited for the release";
  for (int i = 0; i < 30; ++i) {
    harness().frames(1);
    ASSERT_TRUE(looks_pressed(one) && looks_pressed(four)) << "let go after " << i << " frames";
  }
  stage::director().touch_up(world_of(four), 2);
  EXPECT_EQ(four->color(), kWhite);
  EXPECT_TRUE(looks_pressed(one)) << "the other thumb's ingredient let go too";

  stage::director().touch_down(world_of(one), 2);  // a second finger on the same picture
  stage::director().touch_move(world_of(p->counter().Desk_Items[9]), 1);  // slides off
  EXPECT_TRUE(looks_pressed(one)) << "one finger still rests on it";
  stage::director().touch_up(world_of(one), 2);
  EXPECT_EQ(one->color(), kWhite);
  EXPECT_EQ(p->counter().Desk_Items[9]->color(), kWhite)
      << "sliding onto a picture does not press it";
  stage::director().touch_up(world_of(p->counter().Desk_Items[9]), 1);
  EXPECT_EQ(p->play_state().Plate_Count, 2);

  stage::director().touch_down(world_of(four), 1);
  stage::director().touch_cancel();  // the window lost the finger
  EXPECT_EQ(four->color(), kWhite);
}

// The pause button and the time shop's items hold their look too; a popup that freezes the
// counter lets go of them, as the frozen counter hears no touch end.
TEST_F(ServingFeel, PauseAndShopPicturesStayPressedUntilReleaseOrAFreeze) {
  COIN_TEMP = 1500;
  start_level(33);
  Play_Screen_1* p = play();
  const stage::Sprite* stop = p->counter().Shop_Stop;
  stage::director().touch_down(world_of(stop), 1);
  EXPECT_EQ(p->play_state().Stop_Active, 1);
  advance(0.5);
  EXPECT_TRUE(looks_pressed(stop));
  stage::director().touch_up(world_of(stop), 1);
  EXPECT_EQ(stop->color(), kWhite);

  const stage::Sprite* pause = p->counter().Pause_Button;
  stage::director().touch_down(world_of(pause), 1);
  EXPECT_TRUE(looks_pressed(pause));
  advance(0.5);
  EXPECT_EQ(p->popup_shown(), "pause");
  EXPECT_EQ(pause->color(), kWhite) << "still pressed under the pause popup";
  stage::director().touch_up(world_of(pause), 1);
  EXPECT_EQ(pause->color(), kWhite);
}

// Where the topmost visible pixel of `sprite`'s picture lies, in world points (its picture
// drawn over its bounding box).
float top_of_visible(const stage::Sprite& sprite) {
  const std::optional<bc_test::AlphaImage> picture =
      bc_test::read_png_alpha(std::string(BC_ASSET_DIR) + "/1x/" + sprite.image());
  EXPECT_TRUE(picture.has_value()) << sprite.image();
  if (!picture) return 0.0f;
  const int row = picture->top_row(32);
  const stage::Rect box = game::world_box(sprite);
  return box.y +
         box.height * (1.0f - static_cast<float>(row) / static_cast<float>(picture->height));
}

// The smile's hearts start above the head of every kind of customer: higher than every visible
// pixel of the eyes, the eyebrows, the nose and the mouth, and of the head itself (face or hair),
// yet just above it, over the middle of the face and below the top bar.
TEST_F(ServingFeel, TheSmilesHeartsStartAboveTheHeadOfEveryKind) {
  Play_Screen_1* p = start_playing(70);
  ASSERT_NE(p, nullptr);
  const float top_bar_bottom = game::world_box(*p->counter().Time_Panel).y;
  for (int kind = 0; kind < game::kCustomerKindCount; ++kind) {
    SCOPED_TRACE(game::kind_prefix(kind));
    PlayScreenProbe::customers(*p).bring(kind);
    advance(0.6);  // up at the counter
    set_order({1});
    serve_order();
    const stage::ParticleEmitter* hearts = p->counter().Heart_Burst.get();
    ASSERT_NE(hearts, nullptr);
    const stage::Vec2 start = p->to_world_space(hearts->position());
    const game::CustomerRig& rig = p->counter().Customer_Rigs[static_cast<std::size_t>(kind)];
    for (const stage::Sprite* part :
         {rig.White_Eyes, rig.Eyes, rig.Eyelash, rig.Eyebrow, rig.Nose, rig.Mouth}) {
      if (part != nullptr && part->visible()) {
        EXPECT_GT(start.y, top_of_visible(*part)) << "on " << part->image();
      }
    }
    float head_top = top_of_visible(*rig.Face);
    if (rig.Hair != nullptr && rig.Hair->visible()) {
      head_top = std::max(head_top, top_of_visible(*rig.Hair));
    }
    const stage::Rect face = game::world_box(*rig.Face);
    EXPECT_GT(start.y, head_top) << "on the head";
    EXPECT_LT(start.y, head_top + 0.06f * face.height) << "high above the head";
    EXPECT_NEAR(start.x, face.x + face.width / 2.0f, face.width / 6.0f);
    EXPECT_LT(start.y, top_bar_bottom);
    advance(3.0);  // the next customer comes
  }
}

}  // namespace
