// What reaches the game from the player, apart from the touch details: keys, and the events an
// observer hears (to record a session and play it back step for step).
#pragma once

#include <cstdint>
#include <functional>

#include "stage/key.h"
#include "stage/types.h"

namespace stage {

// One input event as the director handled it.
struct InputEvent {
  // What happened.
  enum class Kind {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    Background,
    Foreground,
    KeyDown,
    Resize
  };
  Kind kind = Kind::TouchDown;
  Vec2 point{};           // touches: the world point (y up, visible-area points)
  Key key = Key::Escape;  // KeyDown: which key
  int finger = 1;         // touches: which finger, 1 to kMaxFingers
  int width = 0;          // Resize: the view's new size in pixels and its pixel ratio
  int height = 0;
  float pixel_ratio = 1.0f;
};

// Hears every input event with the step at which it was handled: the number of fixed steps the
// director had run before the event arrived, so a replay delivers it after that many steps.
using InputObserver = std::function<void(const InputEvent& event, std::uint64_t step)>;

}  // namespace stage
