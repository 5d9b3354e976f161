// Menus of image items. The menu's swallowing listener presses the item under the finger, shows
// its selected image while the finger stays on it, and fires it on release inside.
#include "stage/menu.h"

#include "stage/director.h"
#include "stage/touch.h"

namespace stage {

MenuItemImage::MenuItemImage(std::string_view normal_image, std::string_view selected_image,
                             Callback on_click)
    : PressableImage(normal_image, selected_image), on_click_(std::move(on_click)) {}

void MenuItemImage::activate() {
  if (on_click_) on_click_(this);
}

Menu::Menu() {
  set_position(0.0f, 0.0f);
  set_anchor({0.0f, 0.0f});
  set_content_size(director().visible_size());

  // The pressed item is re-checked against the children on every event, so an item removed
  // during the touch is simply forgotten.
  auto pressed_item = [this]() -> MenuItemImage* {
    return (pressed_ != nullptr && pressed_->parent() == this) ? pressed_ : nullptr;
  };
  auto inside = [this](MenuItemImage* item, Vec2 world) {
    return item->bounding_box().contains(to_node_space(world));
  };

  TouchListener listener;
  listener.swallow = true;
  listener.began = [this](const Touch& t) {
    pressed_ = item_at(t.location);
    if (pressed_ == nullptr) return false;
    pressed_->set_selected(true);
    return true;
  };
  listener.moved = [pressed_item, inside](const Touch& t) {
    if (MenuItemImage* item = pressed_item()) item->set_selected(inside(item, t.location));
  };
  listener.ended = [this, pressed_item, inside](const Touch& t) {
    MenuItemImage* item = pressed_item();
    pressed_ = nullptr;
    if (item == nullptr) return;
    item->set_selected(false);
    if (item->enabled() && inside(item, t.location)) item->activate();
  };
  listener.cancelled = [this, pressed_item](const Touch&) {
    if (MenuItemImage* item = pressed_item()) item->set_selected(false);
    pressed_ = nullptr;
  };
  add_touch_listener(std::move(listener));
}

MenuItemImage* Menu::item_at(Vec2 world_point) const {
  const Vec2 local = to_node_space(world_point);
  const std::vector<Node*>& kids = children_in_draw_order();
  for (std::size_t i = kids.size(); i-- > 0;) {
    auto* item = dynamic_cast<MenuItemImage*>(kids[i]);
    if (item == nullptr || !item->enabled() || !item->visible()) continue;
    if (item->bounding_box().contains(local)) return item;
  }
  return nullptr;
}

}  // namespace stage
