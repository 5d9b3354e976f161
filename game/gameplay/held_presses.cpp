// The held pressed look of hit-tested pictures (see held_presses.h).
#include "gameplay/held_presses.h"

#include <cmath>
#include <cstdint>

namespace game {

namespace {

// Scales each channel and rounds to nearest, so 255 becomes 176; a shade below 1 keeps the result
// within a byte.
stage::Color3 shaded(stage::Color3 colour) {
  auto channel = [](std::uint8_t v) {
    return static_cast<std::uint8_t>(
        std::lround(static_cast<float>(v) * HeldPresses::kPressedShade));
  };
  return {channel(colour.r), channel(colour.g), channel(colour.b)};
}

}  // namespace

HeldPresses::Hold* HeldPresses::hold_of(int finger) {
  // Fingers count from 1 and the array from 0, so finger 1 uses holds_[0].
  if (finger < 1 || finger > stage::kMaxFingers) return nullptr;
  return &holds_[static_cast<std::size_t>(finger - 1)];
}

const HeldPresses::Hold* HeldPresses::hold_of(int finger) const {
  if (finger < 1 || finger > stage::kMaxFingers) return nullptr;
  return &holds_[static_cast<std::size_t>(finger - 1)];
}

const HeldPresses::Hold* HeldPresses::other_hold(int finger, const stage::Node* node) const {
  for (int other = 1; other <= stage::kMaxFingers; ++other) {
    const Hold* hold = hold_of(other);
    // Without the null test, a null node would match any finger that holds nothing.
    if (other != finger && node != nullptr && hold->node.get() == node) return hold;
  }
  return nullptr;
}

void HeldPresses::press(int finger, stage::Node* node) {
  Hold* hold = hold_of(finger);
  if (hold == nullptr || node == nullptr) return;
  // Must come before the colour is read: a finger pressing the same picture again would otherwise
  // save the shaded 176 as its resting colour and darken it to 121.
  release(finger);
  if (const Hold* other = other_hold(finger, node)) {
    hold->resting = other->resting;  // already pressed: keep what it comes back to
  } else {
    hold->resting = node->color();
    node->set_color(shaded(hold->resting));
  }
  hold->node = node;
}

stage::Node* HeldPresses::held_by(int finger) const {
  const Hold* hold = hold_of(finger);
  return hold != nullptr ? hold->node.get() : nullptr;
}

void HeldPresses::release(int finger) {
  Hold* hold = hold_of(finger);
  if (hold == nullptr) return;
  stage::Node* node = hold->node.get();
  hold->node.reset();
  // The last finger to leave restores the colour, whichever it is, since press gave each hold the
  // same resting colour.
  if (node != nullptr && other_hold(finger, node) == nullptr) node->set_color(hold->resting);
}

void HeldPresses::release_all() {
  for (int finger = 1; finger <= stage::kMaxFingers; ++finger) release(finger);
}

}  // namespace game
