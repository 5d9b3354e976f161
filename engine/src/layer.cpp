// Scenes and layers fill the visible area and are anchored at their lower-left corner.
#include "stage/layer.h"

#include "stage/director.h"

namespace stage {

Layer::Layer() {
  set_anchor({0.0f, 0.0f});
  set_content_size(director().visible_size());
}

void Layer::listen_to_touches() {
  TouchListener listener;
  listener.began = [this](const Touch& t) { return on_touch_began(t); };
  listener.moved = [this](const Touch& t) { on_touch_moved(t); };
  listener.ended = [this](const Touch& t) { on_touch_ended(t); };
  listener.swallow = false;
  add_touch_listener(std::move(listener));
}

Scene::Scene() {
  set_anchor({0.0f, 0.0f});
  set_content_size(director().visible_size());
}

}  // namespace stage
