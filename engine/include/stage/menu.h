// Image buttons grouped in a menu. The menu listens to touches (swallowing) and fires an item on
// release inside the item the press began on, showing the item's selected image while pressed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "stage/pressable_image.h"

namespace stage {

// One item of a menu: its selected image shows while the menu's finger is on it.
class MenuItemImage : public PressableImage {
 public:
  // Called with the item when it is activated.
  using Callback = std::function<void(Node* sender)>;
  // Shows `normal_image` (`selected_image` while pressed) and calls `on_click` when activated.
  MenuItemImage(std::string_view normal_image, std::string_view selected_image, Callback on_click);
  // The selected image is the pressed image.
  void set_selected_image(std::string_view image) { set_pressed_image(image); }
  // The file name of the selected image.
  const std::string& selected_image() const { return pressed_image(); }
  // Shows the selected image (the menu does this while the finger is on the item).
  void set_selected(bool selected) { set_pressed(selected); }
  // True while the selected image shows.
  bool selected() const { return pressed(); }
  // A disabled item cannot be pressed.
  void set_enabled(bool enabled) { enabled_ = enabled; }
  // True unless disabled.
  bool enabled() const { return enabled_; }
  // Runs the callback (as a release inside the item does).
  void activate();

 private:
  Callback on_click_;
  bool enabled_ = true;
};

// Holds menu items and presses them with one swallowing listener.
class Menu : public Node {
 public:
  Menu();  // position (0, 0), anchor (0, 0), content size = visible size
  // Adds an item at local z-order `z`.
  MenuItemImage* add_item(std::unique_ptr<MenuItemImage> item, int z = 0) {
    return add_child(std::move(item), z);
  }
  // The enabled item under `world_point`, front-most first; nullptr when none.
  MenuItemImage* item_at(Vec2 world_point) const;

 private:
  MenuItemImage* pressed_ = nullptr;
};

}  // namespace stage
