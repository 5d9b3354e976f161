// The four moods' movements on a customer rig, and the blink that runs on every rig for the life
// of the scene. One body per family does the work for all seven kinds; the named members only
// pick the kind. A kind without a bag or hair simply has no such node, and is skipped.
#include <array>
#include <string>

#include "gameplay/counter_groups.h"
#include "gameplay/customer_faces.h"
#include "gameplay/customer_rig.h"
#include "gameplay/play_screen.h"

namespace {

using game::CustomerRig;

// The fifteen nodes whose actions a mood change stops, in the order it stops them.
std::array<stage::Sprite*, 15> animated_parts(const CustomerRig& rig) {
  return {rig.Hair,       rig.Bag,  rig.Right_Shoulder, rig.Left_Shoulder, rig.Chest,
          rig.Face,       rig.Nose, rig.Mouth,          rig.Right_Hand,    rig.Left_Hand,
          rig.White_Eyes, rig.Eyes, rig.Eyelash,        rig.Eyebrow,       rig.Closed_Eyes};
}

// The nine head layers, which turn and sway together.
std::array<stage::Sprite*, 9> head_parts(const CustomerRig& rig) {
  return {rig.Hair,    rig.Face,  rig.White_Eyes, rig.Eyes,       rig.Eyelash,
          rig.Eyebrow, rig.Mouth, rig.Nose,       rig.Closed_Eyes};
}

// The nodes that bob up and down with the breath (the hands bob diagonally on their own).
std::array<stage::Sprite*, 13> bobbing_parts(const CustomerRig& rig) {
  return {rig.Hair,  rig.Bag,        rig.Right_Shoulder, rig.Left_Shoulder, rig.Chest,
          rig.Face,  rig.White_Eyes, rig.Eyes,           rig.Eyelash,       rig.Eyebrow,
          rig.Mouth, rig.Nose,       rig.Closed_Eyes};
}

void stop_parts(const CustomerRig& rig) {
  for (stage::Sprite* node : animated_parts(rig)) {
    if (node != nullptr) node->stop_all_actions();
  }
}

// No steam from the ears, no part in motion and `face` on, before a calm pose starts its own
// motion. `moods_set` (0 or 1) goes into the three flags: set, the patience bar leaves the face
// alone and the eyes stay open.
void calm_down(CustomerRig& rig, int kind, const game::CustomerFace& face, int moods_set) {
  rig.Left_Ear_Emitter->set_visible(false);
  rig.Right_Ear_Emitter->set_visible(false);
  rig.Impatient_Shown = moods_set;
  rig.Blink_Blocked = moods_set;
  rig.Displeased_Shown = moods_set;
  stop_parts(rig);
  game::show_face(rig, kind, face);
}

// Moves by (dx, dy) and back around the node's present position, forever. The offsets are in
// points and not scaled: the breath is the same on every screen.
void bob(stage::Node* node, float dx, float dy, float down_seconds, float up_seconds) {
  const stage::Vec2 at = node->position();
  node->run_action(
      stage::repeat_forever(stage::sequence(stage::move_to(down_seconds, {at.x - dx, at.y - dy}),
                                            stage::move_to(up_seconds, {at.x + dx, at.y + dy}))));
}

void bob_rig(const CustomerRig& rig, float down_seconds, float up_seconds) {
  for (stage::Sprite* node : bobbing_parts(rig)) {
    if (node != nullptr) bob(node, 0.0f, 1.0f, down_seconds, up_seconds);
  }
  bob(rig.Right_Hand, 1.0f, 1.0f, down_seconds, up_seconds);
  bob(rig.Left_Hand, -1.0f, -1.0f, down_seconds, up_seconds);
}

void set_arm_rotations(const CustomerRig& rig, float shoulder, float hand) {
  for (stage::Sprite* node : head_parts(rig)) {
    if (node != nullptr) node->set_rotation(0.0f);
  }
  rig.Right_Shoulder->set_rotation(-shoulder);
  rig.Left_Shoulder->set_rotation(shoulder);
  rig.Right_Hand->set_rotation(hand);
  rig.Left_Hand->set_rotation(-hand);
}

}  // namespace

// Rotations, hands, breath and head sway shared by the idle animation and the smile.
void Play_Screen_1::relax(int kind) {
  const CustomerRig& rig = Customer_Rigs[static_cast<std::size_t>(kind)];
  const game::RigLayout& layout = game::rig_layout(kind);
  set_arm_rotations(rig, 20.0f, 10.0f);
  place_hands(rig, layout.idle);
  bob_rig(rig, 0.5f, 0.3f);
  for (stage::Sprite* node : head_parts(rig)) {
    if (node == nullptr) continue;
    node->run_action(stage::repeat_forever(stage::sequence(
        Screen.scale_picture_to(1.0f, 0.99f, 1.0f), Screen.scale_picture_to(1.0f, 1.0f, 0.99f))));
    node->run_action(stage::repeat_forever(
        stage::sequence(stage::rotate_by(1.5f, 3.0f), stage::rotate_by(1.5f, -3.0f))));
  }
}

void Play_Screen_1::idle_animation(int kind) {
  if (kind < 0 || kind >= game::kCustomerKindCount) return;
  CustomerRig& rig = Customer_Rigs[static_cast<std::size_t>(kind)];
  // The closed eyes keep their visibility: a blink under way ends at its own open callback.
  calm_down(rig, kind, game::kCalmFace, 0);
  relax(kind);
}

void Play_Screen_1::impatient_animation(int kind) {
  if (kind < 0 || kind >= game::kCustomerKindCount) return;
  CustomerRig& rig = Customer_Rigs[static_cast<std::size_t>(kind)];
  const game::RigLayout& layout = game::rig_layout(kind);
  rig.Left_Ear_Emitter->set_visible(true);
  rig.Right_Ear_Emitter->set_visible(true);
  rig.Blink_Blocked = 1;
  rig.Closed_Eyes->set_visible(false);
  stop_parts(rig);
  // Arms up, hands out, and a fast jitter; the caller has already put on the impatient face.
  set_arm_rotations(rig, 40.0f, 30.0f);
  place_hands(rig, layout.impatient);
  bob_rig(rig, 0.2f, 0.2f);
}

void Play_Screen_1::smile(int kind) {
  if (kind < 0 || kind >= game::kCustomerKindCount) return;
  CustomerRig& rig = Customer_Rigs[static_cast<std::size_t>(kind)];
  // The mood flags set: the patience bar leaves a served customer's face alone.
  rig.Closed_Eyes->set_visible(false);
  calm_down(rig, kind, game::kSmilingFace, 1);
  relax(kind);
}

void Play_Screen_1::blink_close(int kind) {
  if (kind < 0 || kind >= game::kCustomerKindCount) return;
  CustomerRig& rig = Customer_Rigs[static_cast<std::size_t>(kind)];
  if (rig.Blink_Blocked == 0) rig.Closed_Eyes->set_visible(true);
}

void Play_Screen_1::blink_open(int kind) {
  if (kind < 0 || kind >= game::kCustomerKindCount) return;
  CustomerRig& rig = Customer_Rigs[static_cast<std::size_t>(kind)];
  if (rig.Blink_Blocked == 0) rig.Closed_Eyes->set_visible(false);
}

// A customer below the counter or gone off to the left shows nothing anyone can see: it is not
// drawn, and its parts' endless breath and sway wait instead of being stepped every frame. They
// catch up to exactly where they would have been as soon as the parts' actions are stopped or
// new ones start: every mood change begins by stopping them, before it reads where the parts
// are. The customer cycle shows the customer again when it brings it up to the counter.
void Play_Screen_1::park_rig(int kind) {
  if (kind < 0 || kind >= game::kCustomerKindCount) return;
  const CustomerRig& rig = Customer_Rigs[static_cast<std::size_t>(kind)];
  for (stage::Layer* layer : {rig.Root, rig.Hands}) {
    if (layer == nullptr) continue;
    // A rig parked as soon as it is built has not been drawn yet: its drawing order is worked
    // out now, so the frame that first shows it allocates nothing.
    (void)layer->children_in_draw_order();
    layer->set_visible(false);
  }
  for (stage::Sprite* node : animated_parts(rig)) {
    if (node != nullptr) node->hold_actions();
  }
}

void Play_Screen_1::park_customers_out_of_view(float) {
  for (int kind = 0; kind < game::kCustomerKindCount; ++kind) {
    const CustomerRig& rig = Customer_Rigs[static_cast<std::size_t>(kind)];
    if (kind == Customers.state().Customer_Kind || rig.Root == nullptr) continue;
    // Still on its way off: its turn comes with the next customer who leaves.
    if (rig.Root->running_action_count() > 0) continue;
    if (rig.Hands != nullptr && rig.Hands->running_action_count() > 0) continue;
    park_rig(kind);
  }
}

void Play_Screen_1::CHAR_GIRLS_START_ACTION() {
  idle_animation(game::Girl);
}
void Play_Screen_1::CHAR_BOY_START_ACTION() {
  idle_animation(game::Boy);
}
void Play_Screen_1::CHAR_MAN_START_ACTION() {
  idle_animation(game::Man);
}
void Play_Screen_1::CHAR_WOMAN_START_ACTION() {
  idle_animation(game::Woman);
}
void Play_Screen_1::CHAR_MAN2_START_ACTION() {
  idle_animation(game::Man2);
}
void Play_Screen_1::CHAR_MAN3_START_ACTION() {
  idle_animation(game::Man3);
}
void Play_Screen_1::CHAR_WOMAN2_START_ACTION() {
  idle_animation(game::Woman2);
}

void Play_Screen_1::CHAR_GIRLS_ACTION() {
  impatient_animation(game::Girl);
}
void Play_Screen_1::CHAR_BOY_ACTION() {
  impatient_animation(game::Boy);
}
void Play_Screen_1::CHAR_MAN_ACTION() {
  impatient_animation(game::Man);
}
void Play_Screen_1::CHAR_WOMAN_ACTION() {
  impatient_animation(game::Woman);
}
void Play_Screen_1::CHAR_MAN2_ACTION() {
  impatient_animation(game::Man2);
}
void Play_Screen_1::CHAR_MAN3_ACTION() {
  impatient_animation(game::Man3);
}
void Play_Screen_1::CHAR_WOMAN2_ACTION() {
  impatient_animation(game::Woman2);
}

void Play_Screen_1::SMILY_GIRLS() {
  smile(game::Girl);
}
void Play_Screen_1::SMILY_BOY() {
  smile(game::Boy);
}
void Play_Screen_1::SMILY_MAN() {
  smile(game::Man);
}
void Play_Screen_1::SMILY_WOMAN() {
  smile(game::Woman);
}
void Play_Screen_1::SMILY_MAN2() {
  smile(game::Man2);
}
void Play_Screen_1::SMILY_MAN3() {
  smile(game::Man3);
}
void Play_Screen_1::SMILY_WOMAN2() {
  smile(game::Woman2);
}

// Each pair closes the eyes for 0.1 s, then waits 2.0 s, and reschedules itself either way.
void Play_Screen_1::CHAR_Close(float) {
  blink_close(game::Girl);
  once("CHAR_Open", 0.1f, &Play_Screen_1::CHAR_Open);
}
void Play_Screen_1::CHAR_Open(float) {
  blink_open(game::Girl);
  once("CHAR_Close", 2.0f, &Play_Screen_1::CHAR_Close);
}
void Play_Screen_1::BOY_CHAR_Close(float) {
  blink_close(game::Boy);
  once("BOY_CHAR_Open", 0.1f, &Play_Screen_1::BOY_CHAR_Open);
}
void Play_Screen_1::BOY_CHAR_Open(float) {
  blink_open(game::Boy);
  once("BOY_CHAR_Close", 2.0f, &Play_Screen_1::BOY_CHAR_Close);
}
void Play_Screen_1::MAN_CHAR_Close(float) {
  blink_close(game::Man);
  once("MAN_CHAR_Open", 0.1f, &Play_Screen_1::MAN_CHAR_Open);
}
void Play_Screen_1::MAN_CHAR_Open(float) {
  blink_open(game::Man);
  once("MAN_CHAR_Close", 2.0f, &Play_Screen_1::MAN_CHAR_Close);
}
void Play_Screen_1::WOMAN_CHAR_Close(float) {
  blink_close(game::Woman);
  once("WOMAN_CHAR_Open", 0.1f, &Play_Screen_1::WOMAN_CHAR_Open);
}
void Play_Screen_1::WOMAN_CHAR_Open(float) {
  blink_open(game::Woman);
  once("WOMAN_CHAR_Close", 2.0f, &Play_Screen_1::WOMAN_CHAR_Close);
}
void Play_Screen_1::MAN2_CHAR_Close(float) {
  blink_close(game::Man2);
  once("MAN2_CHAR_Open", 0.1f, &Play_Screen_1::MAN2_CHAR_Open);
}
void Play_Screen_1::MAN2_CHAR_Open(float) {
  blink_open(game::Man2);
  once("MAN2_CHAR_Close", 2.0f, &Play_Screen_1::MAN2_CHAR_Close);
}
void Play_Screen_1::MAN3_CHAR_Close(float) {
  blink_close(game::Man3);
  once("MAN3_CHAR_Open", 0.1f, &Play_Screen_1::MAN3_CHAR_Open);
}
void Play_Screen_1::MAN3_CHAR_Open(float) {
  blink_open(game::Man3);
  once("MAN3_CHAR_Close", 2.0f, &Play_Screen_1::MAN3_CHAR_Close);
}
void Play_Screen_1::WOMAN2_CHAR_Close(float) {
  blink_close(game::Woman2);
  once("WOMAN2_CHAR_Open", 0.1f, &Play_Screen_1::WOMAN2_CHAR_Open);
}
void Play_Screen_1::WOMAN2_CHAR_Open(float) {
  blink_open(game::Woman2);
  once("WOMAN2_CHAR_Close", 2.0f, &Play_Screen_1::WOMAN2_CHAR_Close);
}

stage::Vec2 Play_Screen_1::above_head(int kind) const {
  // The face pictures leave room above the head and their parts all stand at the neck, so the
  // top of the head is a share of the face picture's height, measured on each kind's art. The
  // hearts start a little above it, so that their spread clears the hair.
  constexpr float kAboveHeadShare = 0.03f;
  const game::CustomerRig& rig = Customer_Rigs[static_cast<std::size_t>(kind)];
  const stage::Sprite* face = rig.Face;
  if (face == nullptr || face->parent() == nullptr) {
    return Screen.point_in(game::groups::kCustomer, {550, 590});
  }
  const stage::Rect box = face->bounding_box();
  const float share = game::rig_layout(kind).head_top + kAboveHeadShare;
  return to_node_space(
      face->parent()->to_world_space({box.x + box.width / 2.0f, box.y + box.height * share}));
}
