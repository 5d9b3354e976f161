// Touch areas that would overlap share the room between them, so that a tap goes to one thing
// alone and a tap on a picture's centre goes to that picture. Areas larger than their pictures
// (a coin's, grown to a finger's size) give way: to a neighbour that keeps its whole area, by
// cutting the side that faces it, or to each other, at the line halfway between their centres.
#pragma once

#include <span>

#include "stage/types.h"

namespace game {

// A touch area and the centre of the picture it belongs to.
struct SharedArea {
  stage::Rect box;
  stage::Vec2 centre;
};

// `area` cut clear of `other` on the one side that keeps the most of it with its centre inside;
// unchanged when the two do not overlap or when the centre lies within `other`.
stage::Rect give_way(const SharedArea& area, const stage::Rect& other);

// Every pair of overlapping areas split at the line halfway between their centres, across the
// axis along which the centres lie further apart. Areas never grow.
void share_between(std::span<SharedArea> areas);

}  // namespace game
