// STUB: to be replaced by its owner.
#include "screens/level_screen.h"

std::unique_ptr<stage::Scene> Level_Screen::createScene() {
  auto scene = std::make_unique<stage::Scene>();
  auto layer = std::make_unique<Level_Screen>();
  layer->init();
  scene->add_child(std::move(layer));
  return scene;
}
Level_Screen::Level_Screen() = default;
bool Level_Screen::init() {
  set_name("Level_Screen");
  return true;
}
void Level_Screen::report_state(stage::StateWriter&) const {}
void Level_Screen::GO_LEVEL() {}
void Level_Screen::level_pressed(int) {}
