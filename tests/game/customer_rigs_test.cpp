// The seven customer puppets: which sprites they are made of and in what order, where the hands
// go on the design screen and on others, the faces of the moods, and the blink.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "case_names.h"
#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;

std::vector<std::string> images_in_draw_order(const stage::Layer& root) {
  std::vector<std::string> images;
  for (const stage::Node* child : root.children_in_draw_order()) {
    if (const auto* sprite = dynamic_cast<const stage::Sprite*>(child)) {
      images.push_back(sprite->image());
    } else if (dynamic_cast<const stage::ParticleEmitter*>(child) != nullptr) {
      images.push_back("emitter");
    }
  }
  return images;
}

class CustomerRigs : public GameplayTest {};

TEST_F(CustomerRigs, EachRigStacksItsPartsInTheFixedOrder) {
  Play_Screen_1* play = enter_level(1);
  ASSERT_NE(play, nullptr);

  // Rigs are built Girl, Boy, Man, Man2, Man3, Woman, Woman2: that is the order of their roots.
  std::vector<const stage::Node*> roots;
  for (const stage::Node* child : play->children_in_draw_order()) {
    for (const stage::Layer* root : play->counter().Customer_Layers) {
      if (child == root) roots.push_back(child);
    }
  }
  std::vector<const stage::Node*> build_order;
  for (game::CustomerKind kind : game::kRigBuildOrder) {
    build_order.push_back(play->counter().Customer_Layers[static_cast<std::size_t>(kind)]);
  }
  EXPECT_EQ(roots, build_order);

  for (int kind = 0; kind < game::kCustomerKindCount; ++kind) {
    const std::string p = game::kind_prefix(kind);
    SCOPED_TRACE(p);
    std::vector<std::string> expected;
    if (kind == game::Girl || kind == game::Boy) expected.push_back(p + "_bag.png");
    for (const char* suffix :
         {"_shoulder.png", "_shoulder.png", "_chest.png", "_face.png", "_nose.png", "_mouth_1.png",
          "_White_Eyes_1.png", "_Eyes.png", "_Eyelash_1.png", "_Eyebrow.png", "_Close_Eyes.png"}) {
      expected.push_back(p + suffix);
    }
    if (kind == game::Girl) expected.push_back(p + "_hair.png");
    expected.push_back("emitter");
    expected.push_back("emitter");
    EXPECT_EQ(
        images_in_draw_order(*play->counter().Customer_Layers[static_cast<std::size_t>(kind)]),
        expected);

    const game::CustomerRig& rig = play->counter().Customer_Rigs[static_cast<std::size_t>(kind)];
    EXPECT_EQ(rig.Root, play->counter().Customer_Layers[static_cast<std::size_t>(kind)]);
    // The hands hang on their own layer, which stands where the root stands and is drawn above
    // the plate and every ingredient on it: the plate covers neither hand.
    ASSERT_NE(rig.Hands, nullptr);
    EXPECT_EQ(images_in_draw_order(*rig.Hands),
              (std::vector<std::string>{"Hand_Shadow.png", "Hand_Shadow.png", p + "_hand.png",
                                        p + "_hand.png"}));
    EXPECT_EQ(rig.Hands->position(), rig.Root->position());
    const auto& order = play->children_in_draw_order();
    const auto hands_at = std::find(order.begin(), order.end(), rig.Hands);
    // (The plate and its ingredients hang on the plate's holder.)
    EXPECT_GT(hands_at, std::find(order.begin(), order.end(), play->counter().Plate_Group));
    EXPECT_EQ(rig.Bag != nullptr, kind == game::Girl || kind == game::Boy);
    EXPECT_EQ(rig.Hair != nullptr, kind == game::Girl);
    EXPECT_TRUE(rig.Left_Shoulder->flip_x());
    EXPECT_TRUE(rig.Left_Hand->flip_x());
    EXPECT_FALSE(rig.Right_Hand->flip_x());
    EXPECT_FALSE(rig.Closed_Eyes->visible());
    EXPECT_FALSE(rig.Left_Ear_Emitter->visible());
    EXPECT_FALSE(rig.Right_Ear_Emitter->visible());
    EXPECT_EQ(rig.Left_Ear_Emitter->z_order(), 10);
    // The rig keeps plain pointers to its ear emitters: they must run forever, since a finite
    // burst would remove itself and leave the rig pointing at a freed node.
    for (const stage::ParticleEmitter* ear : {rig.Left_Ear_Emitter, rig.Right_Ear_Emitter}) {
      EXPECT_TRUE(ear->loaded());
      EXPECT_LT(ear->config().duration, 0.0f);
      EXPECT_EQ(ear->scale_x(), play->screen().y());
    }
    EXPECT_EQ(rig.Face->anchor(), (stage::Vec2{0.5f, 0.0f}));
    EXPECT_EQ(rig.Right_Shoulder->anchor(), (stage::Vec2{0.5f, 0.9f}));
    EXPECT_EQ(rig.Right_Shoulder->rotation(), -20.0f);
    EXPECT_EQ(rig.Left_Shoulder->rotation(), 20.0f);
    EXPECT_EQ(rig.Right_Hand->rotation(), 10.0f);
    EXPECT_EQ(rig.Left_Hand->rotation(), -10.0f);
  }

  // The per-kind differences.
  const auto& woman2 = play->counter().Customer_Rigs[game::Woman2];
  EXPECT_EQ(woman2.Eyebrow->position(), (stage::Vec2{550, 420}));
  EXPECT_EQ(woman2.Chest->anchor(), (stage::Vec2{0.5f, 0.8f}));
  EXPECT_EQ(woman2.Right_Ear_Emitter->position(), (stage::Vec2{618, 490}));
  EXPECT_EQ(play->counter().Customer_Rigs[game::Boy].Bag->position(), (stage::Vec2{550, 355}));
  EXPECT_EQ(play->counter().Customer_Rigs[game::Boy].Chest->anchor(), (stage::Vec2{0.5f, 0.95f}));
  EXPECT_EQ(play->counter().Customer_Rigs[game::Woman].Left_Shoulder->position(),
            (stage::Vec2{504, 384}));
}

struct HandCase {
  const char* screen;
  int pixel_width, pixel_height;
  game::CustomerKind kind;
  stage::Vec2 idle_right, idle_left, impatient_right, impatient_left;  // design points
};
void PrintTo(const HandCase& c, std::ostream* out) {
  *out << c.screen << " " << game::kind_prefix(c.kind);
}

class CustomerHands : public GameplayTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(CustomerHands, GoToTheKindsHandPointsForEachMoodOnEveryScreen) {
  const HandCase& c = GetParam();
  use_options(gameplay_test::screen(c.pixel_width, c.pixel_height));
  Play_Screen_1* play = enter_level(1);
  ASSERT_NE(play, nullptr);
  const game::CustomerRig& rig = play->counter().Customer_Rigs[static_cast<std::size_t>(c.kind)];
  // The rig keeps its proportions about the customer's middle (design x 550), which follows
  // the screen's width.
  const float sx = play->screen().x(), sy = play->screen().y();
  auto at = [&](stage::Vec2 d) { return stage::Vec2{550 * sx + (d.x - 550) * sy, d.y * sy}; };

  EXPECT_EQ(rig.Right_Hand->position(), at(c.idle_right));
  EXPECT_EQ(rig.Left_Hand->position(), at(c.idle_left));
  // The contact shadows lie on the counter's edge under the hands in every mood: where the
  // resting hands reach down to, and fainter under hands lifted off it.
  const std::pair<const stage::Sprite*, const stage::Sprite*> hands[] = {
      {rig.Right_Hand, rig.Right_Hand_Shadow}, {rig.Left_Hand, rig.Left_Hand_Shadow}};
  const float edges[] = {hands[0].second->position().y, hands[1].second->position().y};
  auto check_shadows = [&](bool resting) {
    for (int i = 0; i < 2; ++i) {
      const auto& [hand, shadow] = hands[i];
      const stage::Rect box = hand->bounding_box();
      EXPECT_EQ(shadow->position().y, edges[i]);
      EXPECT_GT(shadow->position().x, box.x + 0.25f * box.width);
      EXPECT_LT(shadow->position().x, box.x + 0.75f * box.width);
      if (resting) {
        EXPECT_LT(box.y, edges[i]) << "the hand does not reach down to its shadow";
      }
      EXPECT_EQ(shadow->opacity(), resting ? 255 : 110);
    }
  };
  check_shadows(true);

  PlayScreenProbe::impatient_animation(*play, c.kind);
  EXPECT_EQ(rig.Right_Hand->position(), at(c.impatient_right));
  EXPECT_EQ(rig.Left_Hand->position(), at(c.impatient_left));
  check_shadows(false);
  EXPECT_EQ(rig.Right_Shoulder->rotation(), -40.0f);
  EXPECT_EQ(rig.Left_Shoulder->rotation(), 40.0f);
  EXPECT_EQ(rig.Right_Hand->rotation(), 30.0f);
  EXPECT_EQ(rig.Left_Hand->rotation(), -30.0f);

  PlayScreenProbe::smile(*play, c.kind);
  EXPECT_EQ(rig.Right_Hand->position(), at(c.idle_right));
  EXPECT_EQ(rig.Left_Hand->position(), at(c.idle_left));
  EXPECT_EQ(rig.Right_Hand->rotation(), 10.0f);
  check_shadows(true);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CustomerHands,
    ::testing::Values(
        HandCase{"4x3", 1024, 768, game::Girl, {629, 300}, {470, 300}, {649, 310}, {450, 310}},
        HandCase{"16x9", 1280, 720, game::Girl, {629, 300}, {470, 300}, {649, 310}, {450, 310}},
        HandCase{"4x3", 1024, 768, game::Boy, {610, 328}, {492, 328}, {630, 340}, {472, 340}},
        HandCase{"16x9", 1280, 720, game::Man3, {614, 324}, {486, 324}, {635, 324}, {465, 324}},
        HandCase{"4x3", 1024, 768, game::Woman2, {617, 327}, {483, 327}, {635, 337}, {465, 337}},
        HandCase{"2x1", 2160, 1080, game::Woman2, {617, 327}, {483, 327}, {635, 337}, {465, 337}},
        // A tablet's 4:3 at another pixel size is still the design screen.
        HandCase{
            "2048x1536", 2048, 1536, game::Man, {614, 324}, {486, 324}, {635, 324}, {465, 324}}),
    bc_test::CaseName());

class CustomerMoods : public GameplayTest {};

TEST_F(CustomerMoods, ImpatienceAndSmileChangeFaceFlagsAndEars) {
  Play_Screen_1* play = enter_level(1);
  ASSERT_NE(play, nullptr);
  const game::CustomerRig& girl = play->counter().Customer_Rigs[game::Girl];
  ASSERT_EQ(girl.Chest->running_action_count(), 1u);  // breathing only
  ASSERT_EQ(girl.Face->running_action_count(), 3u);   // breathing and the two sway loops
  ASSERT_EQ(girl.Right_Hand->running_action_count(), 1u);

  girl.Closed_Eyes->set_visible(true);  // in the middle of a blink
  PlayScreenProbe::CHAR_GIRLS_ACTION(*play);
  EXPECT_TRUE(girl.Left_Ear_Emitter->visible());
  EXPECT_TRUE(girl.Right_Ear_Emitter->visible());
  EXPECT_FALSE(girl.Closed_Eyes->visible());
  EXPECT_EQ(girl.Blink_Blocked, 1);
  EXPECT_EQ(girl.Face->rotation(), 0.0f);
  EXPECT_EQ(girl.Face->running_action_count(), 1u);  // the jitter, no sway
  EXPECT_EQ(girl.Hair->running_action_count(), 1u);

  PlayScreenProbe::SMILY_GIRLS(*play);
  EXPECT_EQ(girl.Mouth->image(), "Girl_mouth_4.png");
  EXPECT_EQ(girl.White_Eyes->image(), "Girl_White_Eyes_1.png");
  EXPECT_EQ(girl.Eyelash->image(), "Girl_Eyelash_1.png");
  EXPECT_FALSE(girl.Left_Ear_Emitter->visible());
  EXPECT_EQ(girl.Impatient_Shown + girl.Blink_Blocked + girl.Displeased_Shown, 3);
  EXPECT_EQ(girl.Face->running_action_count(), 3u);

  // The idle member resets the face but leaves a blink under way alone.
  girl.Closed_Eyes->set_visible(true);
  PlayScreenProbe::CHAR_GIRLS_START_ACTION(*play);
  EXPECT_EQ(girl.Mouth->image(), "Girl_mouth_1.png");
  EXPECT_EQ(girl.Impatient_Shown + girl.Blink_Blocked + girl.Displeased_Shown, 0);
  EXPECT_TRUE(girl.Closed_Eyes->visible());
  EXPECT_EQ(girl.Right_Shoulder->rotation(), -20.0f);
}

TEST_F(CustomerMoods, TheBobCentresOnThePositionItStartsFrom) {
  Play_Screen_1* play = start_playing(2);
  ASSERT_NE(play, nullptr);
  const game::CustomerRig& girl = play->counter().Customer_Rigs[game::Girl];
  PlayScreenProbe::CHAR_GIRLS_START_ACTION(*play);
  const stage::Vec2 chest = girl.Chest->position();
  const stage::Vec2 hand = girl.Right_Hand->position();
  harness().advance(0.5);
  EXPECT_NEAR(girl.Chest->position().y, chest.y - 1.0f, 0.01f);
  EXPECT_NEAR(girl.Right_Hand->position().x, hand.x - 1.0f, 0.01f);
  EXPECT_NEAR(girl.Right_Hand->position().y, hand.y - 1.0f, 0.01f);
  harness().advance(0.3);
  EXPECT_NEAR(girl.Chest->position().y, chest.y + 1.0f, 0.01f);
  EXPECT_NEAR(girl.Right_Hand->position().x, hand.x + 1.0f, 0.01f);
}

class CustomerBlink : public GameplayTest {};

TEST_F(CustomerBlink, EveryRigClosesItsEyesForATenthEveryTwoPointOneSeconds) {
  Play_Screen_1* play = start_playing(2);
  ASSERT_NE(play, nullptr);

  // Watch the running scene for a while: each close lasts 0.1 s, and they come 2.1 s apart, in
  // step on all seven rigs whether at the counter or below the screen.
  std::vector<double> closes;
  std::vector<int> close_lengths;  // frames each close lasted
  int closed_frames = 0;
  bool was_closed = play->counter().Customer_Rigs[game::Girl].Closed_Eyes->visible();
  for (int frame = 0; frame < 60 * 9; ++frame) {
    harness().frames(1);
    const bool closed = play->counter().Customer_Rigs[game::Girl].Closed_Eyes->visible();
    for (const game::CustomerRig& rig : play->counter().Customer_Rigs) {
      ASSERT_EQ(rig.Closed_Eyes->visible(), closed);
    }
    if (closed) ++closed_frames;
    if (closed && !was_closed) closes.push_back(gameplay_test::now());
    if (!closed && was_closed) {
      close_lengths.push_back(closed_frames);
      closed_frames = 0;
    }
    was_closed = closed;
  }
  ASSERT_GE(closes.size(), 3u);
  for (std::size_t i = 1; i < closes.size(); ++i) EXPECT_NEAR(closes[i] - closes[i - 1], 2.1, 0.02);
  for (int frames : close_lengths) EXPECT_NEAR(frames, 6, 1);
}

TEST_F(CustomerBlink, ABlockedRigKeepsItsEyesOpenButTheTimerGoesOn) {
  Play_Screen_1* play = start_playing(2);
  ASSERT_NE(play, nullptr);
  PlayScreenProbe::SMILY_BOY(*play);
  bool girl_blinked = false;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    harness().frames(1);
    ASSERT_FALSE(play->counter().Customer_Rigs[game::Boy].Closed_Eyes->visible());
    girl_blinked = girl_blinked || play->counter().Customer_Rigs[game::Girl].Closed_Eyes->visible();
  }
  EXPECT_TRUE(girl_blinked);
  EXPECT_TRUE(play->is_scheduled("BOY_CHAR_Close") || play->is_scheduled("BOY_CHAR_Open"));
}

}  // namespace
