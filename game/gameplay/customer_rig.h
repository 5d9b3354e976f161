// The customer kinds and the puppet ("rig") of sprites that draws one customer.
#pragma once

#include <array>
#include <cstdint>

#include "stage/layer.h"
#include "stage/particle_emitter.h"
#include "stage/sprite.h"

namespace game {

// The value held in Play_Screen_1::Customer_Kind; also the numbering of the level table.
enum CustomerKind : int {
  Girl = 0,
  Boy = 1,
  Man = 2,
  Woman = 3,
  Man2 = 4,
  Man3 = 5,
  Woman2 = 6,
};
constexpr int kCustomerKindCount = 7;

// The order in which the rigs are built and added to the scene.
// clang-format off
constexpr std::array<CustomerKind, kCustomerKindCount> kRigBuildOrder = {
    Girl, Boy, Man, Man2, Man3, Woman, Woman2};
// The order in which kinds join the game; the first Customer_Kind_Count entries are in play.
constexpr std::array<CustomerKind, kCustomerKindCount> Kind_Pool = {
    Girl, Boy, Woman2, Man, Man3, Man2, Woman};
// clang-format on

// The asset prefix of a kind ("Girl", "Man2", ...).
const char* kind_prefix(int kind);

// Where a rig's hands go, in design points.
struct HandPoints {
  stage::Vec2 right;
  stage::Vec2 left;
};

// What sets one kind's rig apart from the others; every other node sits where the Girl's does.
struct RigLayout {
  bool has_bag;
  bool has_hair;
  stage::Vec2 bag;
  stage::Vec2 right_shoulder;
  stage::Vec2 left_shoulder;
  float chest_anchor_y;
  stage::Vec2 eyebrow;
  stage::Vec2 left_ear;
  stage::Vec2 right_ear;
  // Where the wrists of the hanging arms end, at rest and with the arms raised. The rig keeps
  // its proportions on every screen, so one set of points serves them all.
  HandPoints idle;
  HandPoints impatient;
  // Where the top of the head (hair included) is, as a share of the face picture's height from
  // its bottom edge: the face pictures leave different room above their heads.
  float head_top;
};

// The layout of kind `kind` (a CustomerKind value, 0..6).
const RigLayout& rig_layout(int kind);

struct CustomerRig {
  stage::Layer* Root = nullptr;
  // The hands hang on a layer of their own that moves with Root but is drawn above the plate
  // and the ingredients on it, so the plate never hides them.
  stage::Layer* Hands = nullptr;
  stage::Sprite* Face = nullptr;
  stage::Sprite* White_Eyes = nullptr;
  stage::Sprite* Eyes = nullptr;
  stage::Sprite* Closed_Eyes = nullptr;
  stage::Sprite* Eyelash = nullptr;
  stage::Sprite* Eyebrow = nullptr;
  stage::Sprite* Mouth = nullptr;
  stage::Sprite* Nose = nullptr;
  stage::Sprite* Chest = nullptr;
  stage::Sprite* Right_Shoulder = nullptr;
  stage::Sprite* Left_Shoulder = nullptr;
  stage::Sprite* Right_Hand = nullptr;
  stage::Sprite* Left_Hand = nullptr;
  // The hands' contact shadows, on the Hands layer under them: they stay on the counter.
  stage::Sprite* Right_Hand_Shadow = nullptr;
  stage::Sprite* Left_Hand_Shadow = nullptr;
  stage::Sprite* Bag = nullptr;   // Girl and Boy only
  stage::Sprite* Hair = nullptr;  // Girl only
  stage::ParticleEmitter* Left_Ear_Emitter = nullptr;
  stage::ParticleEmitter* Right_Ear_Emitter = nullptr;
  std::int32_t Blink_Blocked = 0;
  std::int32_t Displeased_Shown = 0;
  std::int32_t Impatient_Shown = 0;
};

}  // namespace game
