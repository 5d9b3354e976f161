// Scenes and layers fill the visible area and are anchored at their lower-left corner.
#include "stage/layer.h"

#include <vector>

#include "stage/director.h"

namespace stage {

Layer::Layer() {
  set_anchor({0.0f, 0.0f});
  set_content_size(director().visible_size());
}

void Layer::listen_to_touches(bool every_finger) {
  TouchListener listener;
  listener.began = [this](const Touch& t) { return on_touch_began(t); };
  listener.moved = [this](const Touch& t) { on_touch_moved(t); };
  listener.ended = [this](const Touch& t) { on_touch_ended(t); };
  listener.cancelled = [this](const Touch& t) { on_touch_cancelled(t); };
  listener.swallow = false;
  listener.all_fingers = every_finger;
  add_touch_listener(std::move(listener));
}

Scene::Scene() {
  set_anchor({0.0f, 0.0f});
  set_content_size(director().visible_size());
  set_fitted_metrics(director().pixel_ratio(), director().safe_area());
}

bool Scene::key_down(Key key) {
  const std::vector<Node*>& children = children_in_draw_order();
  // A copy: a handler may add or remove layers.
  const std::vector<Node*> front_first(children.rbegin(), children.rend());
  for (Node* child : front_first) {
    auto* layer = dynamic_cast<Layer*>(child);
    // A layer removed by a handler in front of it hears nothing more.
    if (layer != nullptr && layer->parent() == this && layer->on_key_down(key)) return true;
  }
  return false;
}

void Scene::view_size_changed(Size old_size, Size new_size) {
  set_content_size(new_size);
  std::vector<Layer*> layers;
  for (Node* child : children_in_draw_order()) {
    if (auto* layer = dynamic_cast<Layer*>(child)) layers.push_back(layer);
  }
  for (Layer* layer : layers) {
    if (layer->content_size() == old_size) layer->set_content_size(new_size);
  }
  for (Layer* layer : layers) layer->on_view_size_changed(old_size, new_size);
}

}  // namespace stage
