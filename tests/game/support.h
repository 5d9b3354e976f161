// Helpers shared by the game scenario tests.
#pragma once

#include "stage/director.h"
#include "stage/layer.h"

namespace game_test {

// The first child of the running scene as a T (the game's scenes hold one layer), or nullptr.
template <class T>
T* running_layer() {
  stage::Scene* scene = stage::director().running_scene();
  if (scene == nullptr || scene->children_in_draw_order().empty()) return nullptr;
  return dynamic_cast<T*>(scene->children_in_draw_order().front());
}

}  // namespace game_test
