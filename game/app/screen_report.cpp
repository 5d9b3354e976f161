/*
 * Collects what a screen shows, converted to world points, and writes it into a state record.
 * Callers feed touch areas, labels and named boxes one by one, and each is stored as a plain copy
 * of name, box and size, so the report keeps no pointer to a node. The free functions do the
 * geometry: they carry a box through its parents' transforms and decide whether a node is drawn at
 * all. Writing leaves the collected entries in place.
 */
#include "app/screen_report.h"

#include <algorithm>
#include <cmath>

#include "stage/label.h"

namespace game {

namespace {

std::vector<double> box_numbers(stage::Rect box) {
  return {box.x, box.y, box.width, box.height};
}

// The world points per point of `node`'s own space, upward.
float world_scale(const stage::Node& node) {
  // Subtracting the mapped origin cancels the node's position, and taking the length cancels
  // rotation, so only scale remains. Under a parent at scale 0.5 a 30-point font is reported as
  // 15.
  const stage::Vec2 a = node.to_world_space({0.0f, 0.0f});
  const stage::Vec2 b = node.to_world_space({0.0f, 1.0f});
  return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

stage::Rect world_box(const stage::Node& layer, stage::Rect box) {
  // All four corners are mapped because a rotated box no longer has its extremes at two fixed
  // corners: a 10 by 20 box turned a quarter comes out as 20 by 10.
  const stage::Vec2 corners[4] = {
      layer.to_world_space({box.min_x(), box.min_y()}),
      layer.to_world_space({box.max_x(), box.min_y()}),
      layer.to_world_space({box.min_x(), box.max_y()}),
      layer.to_world_space({box.max_x(), box.max_y()}),
  };
  float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
  for (const stage::Vec2& c : corners) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    bottom = std::min(bottom, c.y);
    top = std::max(top, c.y);
  }
  return {left, bottom, right - left, top - bottom};
}

stage::Rect world_box(const stage::Node& node) {
  const stage::Node* parent = node.parent();
  const stage::Rect box = node.bounding_box();
  // The bounding box already includes the node's own transform and is in its parent's space, so
  // the parent does the mapping. A node without a parent returns it unchanged.
  return parent != nullptr ? world_box(*parent, box) : box;
}

bool drawn(const stage::Node& node) {
  for (const stage::Node* at = &node; at != nullptr; at = at->parent()) {
    if (!at->visible() || at->opacity() == 0 || at->scale_x() == 0.0f || at->scale_y() == 0.0f) {
      return false;
    }
  }
  return true;
}

void ScreenReport::touch(std::string_view name, stage::Rect box) {
  touch_areas_.push_back({std::string(name), box});
}

void ScreenReport::touch_node(std::string_view name, const stage::Node* node) {
  if (node != nullptr && drawn(*node)) touch(name, world_box(*node));
}

void ScreenReport::texts_under(const stage::Node& root) {
  for (const stage::Node* child : root.children_in_draw_order()) {
    // An undrawn child is skipped with its whole subtree. The root itself is not tested here.
    if (!drawn(*child)) continue;
    if (const auto* label = dynamic_cast<const stage::Label*>(child);
        label != nullptr && !label->text().empty()) {
      texts_.push_back(
          {label->text(), world_box(*label), label->font_size() * world_scale(*label)});
    }
    // Descends into labels too, and also when the label's text was empty and gave no entry.
    texts_under(*child);
  }
}

void ScreenReport::box(std::string_view field, std::string_view name, stage::Rect box) {
  for (BoxList& list : lists_) {
    if (list.field == field) {
      list.boxes.push_back({std::string(name), box});
      return;
    }
  }
  // The first box for a field creates its list, so lists are written in order of first use.
  lists_.push_back({std::string(field), {{std::string(name), box}}});
}

std::vector<NamedBox> ScreenReport::boxes(std::string_view field) const {
  for (const BoxList& list : lists_) {
    if (list.field == field) return list.boxes;
  }
  return {};
}

void ScreenReport::write(stage::StateWriter& out) const {
  const auto named = [](const std::vector<NamedBox>& boxes) {
    std::vector<stage::StateWriter> entries;
    for (const NamedBox& b : boxes) {
      stage::StateWriter entry;
      entry.field("name", b.name).field("box", box_numbers(b.box));
      entries.push_back(std::move(entry));
    }
    return entries;
  };
  std::vector<stage::StateWriter> texts;
  for (const TextBox& t : texts_) {
    stage::StateWriter entry;
    entry.field("text", t.text)
        .field("box", box_numbers(t.box))
        .field("size", static_cast<double>(t.size));
    texts.push_back(std::move(entry));
  }
  out.field("touch_areas", named(touch_areas_)).field("texts", texts);
  for (const BoxList& list : lists_) out.field(list.field, named(list.boxes));
}

}  // namespace game
