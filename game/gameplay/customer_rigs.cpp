// The seven customer puppets: sprites for body and face, built once into each customer's root
// layer. The order in which the nodes are added decides which covers which, so it is fixed:
// bag, shoulders, chest, hands (on a layer of their own, over their contact shadows), then the
// nine head layers (which share one frame and anchor), then the ear emitters on top.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "gameplay/counter_groups.h"
#include "gameplay/customer_rig.h"
#include "gameplay/play_screen.h"

namespace game {

namespace {

constexpr HandPoints kGirlIdle{{629, 300}, {470, 300}};
constexpr HandPoints kGirlImpatient{{649, 310}, {450, 310}};

constexpr HandPoints kBoyIdle{{610, 328}, {492, 328}};
constexpr HandPoints kBoyImpatient{{630, 340}, {472, 340}};

// Man, Man2 and Man3 share their hands, and so do Woman and Woman2.
constexpr HandPoints kManIdle{{614, 324}, {486, 324}};
constexpr HandPoints kManImpatient{{635, 324}, {465, 324}};

constexpr HandPoints kWomanIdle{{617, 327}, {483, 327}};
constexpr HandPoints kWomanImpatient{{635, 337}, {465, 337}};

constexpr stage::Vec2 kNoBag{0, 0};
constexpr stage::Vec2 kHead{550, 410};
constexpr stage::Vec2 kLeftEar{482, 480};
constexpr stage::Vec2 kRightEar{618, 480};

// Indexed by CustomerKind value: Girl, Boy, Man, Woman, Man2, Man3, Woman2.
// clang-format off
constexpr std::array<RigLayout, kCustomerKindCount> kRigLayouts = {{
    // Girl
    {true, true, {550, 362}, {605, 367}, {494, 367}, 0.9f, kHead, kLeftEar, kRightEar,
     kGirlIdle, kGirlImpatient, 0.692f},
    // Boy
    {true, false, {550, 355}, {591, 387}, {511, 387}, 0.95f, kHead, kLeftEar, kRightEar,
     kBoyIdle, kBoyImpatient, 0.704f},
    // Man
    {false, false, kNoBag, {595, 377}, {504, 377}, 0.9f, kHead, kLeftEar, kRightEar,
     kManIdle, kManImpatient, 0.662f},
    // Woman
    {false, false, kNoBag, {595, 384}, {504, 384}, 0.9f, kHead, kLeftEar, kRightEar,
     kWomanIdle, kWomanImpatient, 0.685f},
    // Man2
    {false, false, kNoBag, {595, 377}, {504, 377}, 0.95f, kHead, kLeftEar, kRightEar,
     kManIdle, kManImpatient, 0.654f},
    // Man3
    {false, false, kNoBag, {595, 377}, {504, 377}, 0.95f, kHead, kLeftEar, kRightEar,
     kManIdle, kManImpatient, 0.765f},
    // Woman2: a taller head, so her brows and ears sit 10 points higher.
    {false, false, kNoBag, {595, 384}, {504, 384}, 0.8f, {550, 420}, {482, 490}, {618, 490},
     kWomanIdle, kWomanImpatient, 0.823f},
}};
// clang-format on

}  // namespace

const char* kind_prefix(int kind) {
  static constexpr const char* kPrefixes[kCustomerKindCount] = {"Girl", "Boy",  "Man",   "Woman",
                                                                "Man2", "Man3", "Woman2"};
  return (kind >= 0 && kind < kCustomerKindCount) ? kPrefixes[kind] : "";
}

const RigLayout& rig_layout(int kind) {
  return kRigLayouts[static_cast<std::size_t>(kind)];
}

}  // namespace game

namespace {

// Where the fingertips of the hand pictures touch the counter: the middle of the picture, this
// share of its height up from its bottom edge.
constexpr float kFingertipsUp = 4.0f / 46.0f;
// A shadow under a hand lifted off the counter shows this faint (of 255).
constexpr std::uint8_t kLiftedShadowOpacity = 110;

// A hand's fingertips in the space of the layer the hands hang on.
stage::Vec2 fingertips(const stage::Sprite& hand) {
  const stage::Size size = hand.content_size();
  const stage::Vec2 world = hand.to_world_space({size.width * 0.5f, size.height * kFingertipsUp});
  return hand.parent() != nullptr ? hand.parent()->to_node_space(world) : world;
}

// The shadows go where the resting fingertips touch the counter, drawn under the hands.
void add_hand_shadows(game::CustomerRig& rig, const game::ScreenScale& scale) {
  for (auto [hand, shadow] : {std::pair{rig.Right_Hand, &rig.Right_Hand_Shadow},
                              std::pair{rig.Left_Hand, &rig.Left_Hand_Shadow}}) {
    *shadow = rig.Hands->make_child<stage::Sprite>(0, "Hand_Shadow.png");
    scale.size_picture(**shadow);
    (*shadow)->set_position(fingertips(*hand));
  }
}

}  // namespace

void Play_Screen_1::place_hands(const game::CustomerRig& rig, const game::HandPoints& hands) {
  Rig_Screen.place_in(*rig.Right_Hand, game::groups::kCustomer, hands.right);
  Rig_Screen.place_in(*rig.Left_Hand, game::groups::kCustomer, hands.left);
  // The contact shadows stay on the counter's edge, where the hands rested: under the
  // fingertips, and fainter while the hands are lifted off it.
  for (const auto& [hand, shadow] : {std::pair{rig.Right_Hand, rig.Right_Hand_Shadow},
                                     std::pair{rig.Left_Hand, rig.Left_Hand_Shadow}}) {
    if (shadow == nullptr) continue;
    const stage::Vec2 tips = fingertips(*hand);
    const float edge = shadow->position().y;
    shadow->set_position(tips.x, edge);
    shadow->set_opacity(tips.y > edge + 1.0f ? kLiftedShadowOpacity : 255);
  }
}

stage::Vec2 Play_Screen_1::customer_point(stage::Vec2 design) const {
  // The root stands at the design point's offset from the layout's origin: the rig's parts carry
  // the group's place on the screen they were built for.
  const stage::Vec2 at = Screen.point(design);
  return {at.x - Screen.point(0, 0).x + Rig_Shift, at.y};
}

void Play_Screen_1::place_customer(int kind, stage::Vec2 design) {
  const game::CustomerRig& rig = Customer_Rigs[static_cast<std::size_t>(kind)];
  const stage::Vec2 at = customer_point(design);
  if (rig.Root != nullptr) rig.Root->set_position(at);
  if (rig.Hands != nullptr) rig.Hands->set_position(at);
}

void Play_Screen_1::move_customer(int kind, const std::function<stage::ActionPtr()>& make,
                                  bool hands_after) {
  const game::CustomerRig& rig = Customer_Rigs[static_cast<std::size_t>(kind)];
  if (rig.Root != nullptr) rig.Root->run_action(make());
  if (stage::Layer* hands = rig.Hands; hands != nullptr) {
    if (hands_after) {
      // Drawn above the counter, the hands would show over it while the body is still behind
      // it: they come out once the customer stands at the counter.
      hands->set_visible(false);
      hands->run_action(
          stage::sequence(make(), stage::call([hands] { hands->set_visible(true); })));
    } else {
      hands->run_action(make());
    }
  }
}

void Play_Screen_1::build_rig(game::CustomerKind kind) {
  game::CustomerRig& rig = Customer_Rigs[static_cast<std::size_t>(kind)];
  const game::RigLayout& layout = game::rig_layout(kind);
  const std::string prefix = game::kind_prefix(kind);
  stage::Layer* root = rig.Root;

  auto part = [&](const std::string& suffix, stage::Vec2 anchor, stage::Vec2 at, float rotation,
                  bool flipped, stage::Node* holder = nullptr) {
    auto* node = (holder != nullptr ? holder : root)->make_child<stage::Sprite>(1, prefix + suffix);
    node->set_anchor(anchor);
    Rig_Screen.place_in(*node, game::groups::kCustomer, at);
    Rig_Screen.size_picture(*node);
    node->set_rotation(rotation);
    node->set_flip_x(flipped);
    return node;
  };
  const stage::Vec2 kCentre{0.5f, 0.5f};
  const stage::Vec2 kHanging{0.5f, 0.9f};
  const stage::Vec2 kBottom{0.5f, 0.0f};

  if (layout.has_bag) rig.Bag = part("_bag.png", kCentre, layout.bag, 0.0f, false);
  rig.Right_Shoulder = part("_shoulder.png", kHanging, layout.right_shoulder, -20.0f, false);
  rig.Left_Shoulder = part("_shoulder.png", kHanging, layout.left_shoulder, 20.0f, true);
  rig.Chest = part("_chest.png", {0.5f, layout.chest_anchor_y}, game::kHead, 0.0f, false);
  // Both hands exist before either is placed at the kind's idle points.
  // z 2: above the plate and its ingredients (z 1), below nothing the hands reach.
  rig.Hands = make_child<stage::Layer>(2);
  rig.Hands->set_position(root->position());
  rig.Right_Hand = part("_hand.png", kHanging, {}, 10.0f, false, rig.Hands);
  rig.Left_Hand = part("_hand.png", kHanging, {}, -10.0f, true, rig.Hands);
  place_hands(rig, layout.idle);
  add_hand_shadows(rig, Rig_Screen);

  rig.Face = part("_face.png", kBottom, game::kHead, 0.0f, false);
  rig.Nose = part("_nose.png", kBottom, game::kHead, 0.0f, false);
  rig.Mouth = part("_mouth_1.png", kBottom, game::kHead, 0.0f, false);
  rig.White_Eyes = part("_White_Eyes_1.png", kBottom, game::kHead, 0.0f, false);
  rig.Eyes = part("_Eyes.png", kBottom, game::kHead, 0.0f, false);
  rig.Eyelash = part("_Eyelash_1.png", kBottom, game::kHead, 0.0f, false);
  rig.Eyebrow = part("_Eyebrow.png", kBottom, layout.eyebrow, 0.0f, false);
  rig.Closed_Eyes = part("_Close_Eyes.png", kBottom, game::kHead, 0.0f, false);
  rig.Closed_Eyes->set_visible(false);
  if (layout.has_hair) rig.Hair = part("_hair.png", kBottom, game::kHead, 0.0f, false);

  // The ears steam only while the customer is impatient.
  auto ear = [&](const char* plist, stage::Vec2 at) {
    auto* emitter = root->make_child<stage::ParticleEmitter>(10, plist);
    Rig_Screen.place_in(*emitter, game::groups::kCustomer, at);
    Rig_Screen.size_emitter(*emitter);
    return emitter;
  };
  rig.Left_Ear_Emitter = ear("Ear_PartL.plist", layout.left_ear);
  rig.Right_Ear_Emitter = ear("Ear_PartR.plist", layout.right_ear);
  rig.Left_Ear_Emitter->set_visible(false);
  rig.Right_Ear_Emitter->set_visible(false);
}
