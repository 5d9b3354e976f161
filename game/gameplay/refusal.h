// The soft "no": what a tap on something that cannot be used now (a locked ingredient, a locked
// level, a booster the balance does not cover) gets instead of silence.
#pragma once

#include "stage/node.h"

namespace game {

// Shakes `node` briefly by up to `points` (its parent's points) and plays the muted
// "Soft_No.mp3". The shake runs through pauses, so it shows on a popup over a frozen scene too;
// a node still shaking from the last refusal is not shaken again. A null node only sounds.
void refuse(stage::Node* node, float points);

}  // namespace game
