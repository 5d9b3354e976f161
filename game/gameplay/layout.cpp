// STUB: to be replaced by its owner. Every body here compiles and does nothing yet.
#include <memory>
#include <new>

#include "gameplay/play_screen.h"

std::unique_ptr<stage::Scene> Play_Screen_1::createScene() {
  auto scene = std::make_unique<stage::Scene>();
  auto layer = create();
  if (!layer) return nullptr;
  scene->add_child(std::move(layer));
  return scene;
}

std::unique_ptr<Play_Screen_1> Play_Screen_1::create() {
  std::unique_ptr<Play_Screen_1> layer(new (std::nothrow) Play_Screen_1());
  if (!layer || !layer->init()) return nullptr;
  return layer;
}

Play_Screen_1::~Play_Screen_1() = default;

bool Play_Screen_1::init() {
  set_name("Play_Screen_1");
  return true;
}

Play_Screen_1::Play_Screen_1() = default;

void Play_Screen_1::freeze_scene() {
}

void Play_Screen_1::unfreeze_scene() {
}

void Play_Screen_1::build_counter() {
}
