// Image buttons grouped in a menu. The menu listens to touches (swallowing) and fires an item on
// release inside the item the press began on, showing the item's selected image while pressed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "stage/sprite.h"

namespace stage {

class MenuItemImage : public Node {
 public:
  using Callback = std::function<void(Node* sender)>;
  MenuItemImage(std::string_view normal_image, std::string_view selected_image, Callback on_click);
  void set_normal_image(std::string_view image);
  void set_selected_image(std::string_view image);
  const std::string& normal_image() const;
  const std::string& selected_image() const;
  void set_selected(bool selected);
  bool selected() const { return selected_; }
  void set_enabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }
  // Runs the callback (as a release inside the item does).
  void activate();

  void draw(RenderQueue& queue, const Affine& world, std::uint8_t opacity) const override;

 private:
  Sprite normal_;
  Sprite selected_sprite_;
  Callback on_click_;
  bool selected_ = false;
  bool enabled_ = true;
};

class Menu : public Node {
 public:
  Menu();  // position (0, 0), anchor (0, 0), content size = visible size
  MenuItemImage* add_item(std::unique_ptr<MenuItemImage> item, int z = 0) {
    return add_child(std::move(item), z);
  }
  // The enabled item under `world_point`, front-most first; nullptr when none.
  MenuItemImage* item_at(Vec2 world_point) const;

 private:
  MenuItemImage* pressed_ = nullptr;
};

}  // namespace stage
