// Helpers shared by the game scenario tests.
#pragma once

#include <gtest/gtest.h>

#include "app/game_application.h"
#include "app/native_entry.h"
#include "stage/application.h"
#include "stage/director.h"
#include "stage/layer.h"
#include "stage_null/harness.h"

namespace game_test {

// Pixel sizes of the screens the tests use: the design's 4:3, and a 16:9 phone.
inline stage::testing::HarnessOptions screen(int pixel_width, int pixel_height,
                                             unsigned long long seed = 1) {
  stage::testing::HarnessOptions options;
  options.pixel_width = pixel_width;
  options.pixel_height = pixel_height;
  options.seed = seed;
  return options;
}
inline stage::testing::HarnessOptions reference_screen() {
  return screen(1024, 768);
}
inline stage::testing::HarnessOptions wide_screen() {
  return screen(1280, 720);
}

// The first child of the running scene as a T (the game's scenes hold one layer), or nullptr.
template <class T>
T* running_layer() {
  stage::Scene* scene = stage::director().running_scene();
  if (scene == nullptr || scene->children_in_draw_order().empty()) return nullptr;
  return dynamic_cast<T*>(scene->children_in_draw_order().front());
}

// What the platform does at start: the native entry point, the context hook, the launch.
inline stage::Application& launch() {
  game_native_entry(nullptr);
  stage::Application* app = game_application();
  EXPECT_NE(app, nullptr);
  app->init_context_attributes();
  EXPECT_TRUE(app->finished_launching());
  return *app;
}

}  // namespace game_test
