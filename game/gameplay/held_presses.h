// Pictures the game hit-tests itself (the desk's ingredients, the pause button, the time shop's
// items, the title's play button) look pressed for as long as a finger rests on them: darker from
// the touch-down until that finger lifts, slides off the picture or is taken away. Each finger
// holds a picture of its own, so two thumbs on two ingredients keep both pressed, and a picture
// two fingers rest on stays pressed until both have left it. What a tap does is up to the caller;
// this only keeps the look.
#pragma once

#include <array>

#include "stage/node_handle.h"
#include "stage/touch.h"
#include "stage/types.h"

namespace game {

class HeldPresses {
 public:
  // A held picture's colour channels are multiplied by this.
  static constexpr float kPressedShade = 0.69f;

  // `finger` went down on `node`: the node looks pressed until release(finger). A finger out of
  // 1 to stage::kMaxFingers or a null node is ignored; a finger already holding a picture lets
  // go of it first.
  void press(int finger, stage::Node* node);
  // The picture `finger` holds, or nullptr.
  stage::Node* held_by(int finger) const;
  // `finger` let go: its picture gets its own colour back unless another finger still holds it.
  void release(int finger);
  // Every finger lets go (the touches will not be heard to their end: the scene froze).
  void release_all();

 private:
  struct Hold {
    stage::NodeHandle<stage::Node> node;
    stage::Color3 resting{};  // the colour the picture had before it was pressed
  };
  Hold* hold_of(int finger);
  const Hold* hold_of(int finger) const;
  // Another finger than `finger` holding the same node, or nullptr.
  const Hold* other_hold(int finger, const stage::Node* node) const;

  std::array<Hold, stage::kMaxFingers> holds_{};
};

}  // namespace game
