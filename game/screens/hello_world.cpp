// STUB: to be replaced by its owner.
#include "screens/hello_world.h"

std::unique_ptr<stage::Scene> HelloWorld::createScene() {
  auto scene = std::make_unique<stage::Scene>();
  auto layer = std::make_unique<HelloWorld>();
  layer->init();
  scene->add_child(std::move(layer));
  return scene;
}
HelloWorld::HelloWorld() = default;
bool HelloWorld::init() {
  set_name("HelloWorld");
  return true;
}
bool HelloWorld::on_touch_began(const stage::Touch&) { return true; }
void HelloWorld::report_state(stage::StateWriter&) const {}
void HelloWorld::Eye_Close(float) {}
void HelloWorld::Eye_Open(float) {}
void HelloWorld::TS(float) {}
