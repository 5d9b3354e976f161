// The soft "no" (see refusal.h).
#include "gameplay/refusal.h"

#include "app/sound.h"
#include "gameplay/motion.h"

namespace game {

namespace {

constexpr float kShakeSeconds = 0.3f;

}  // namespace

void refuse(stage::Node* node, float points) {
  game::play_sound("Soft_No.mp3");
  if (node == nullptr || node->running_action_count() != 0) return;
  node->run_action_through_pauses(motion::shake(kShakeSeconds, points));
}

}  // namespace game
