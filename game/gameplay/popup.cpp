// The popup helper shared by the start, unlock, pause and result popups.
#include "gameplay/popup.h"

#include <memory>

#include "app/look.h"

namespace game {

namespace {

constexpr int kBackdropZ = 50;
constexpr int kFrameZ = 51;
// The popups are laid out about the middle of the design.
constexpr stage::Vec2 kCentre{512.0f, 384.0f};

// A piece's place inside the frame, whose origin is the popup's centre.
stage::Vec2 in_frame(stage::Vec2 design) {
  return {design.x - kCentre.x, design.y - kCentre.y};
}

}  // namespace

Popup::Popup(stage::Node& scene, const ScreenScale& scale, std::string_view kind)
    : scale_(scale), kind_(kind) {
  backdrop_ = scene.make_child<stage::Sprite>(kBackdropZ, "GameOver_Bg.png");
  scale_.place_picture(*backdrop_, kCentre);
  frame_ = scene.make_child<stage::Node>(kFrameZ);
  scale_.place_assembly(*frame_, kCentre);
}

stage::Sprite* Popup::add_picture(const std::string& image, stage::Vec2 design) {
  auto* sprite = frame_->make_child<stage::Sprite>(0, image);
  sprite->set_position(in_frame(design));
  return sprite;
}

stage::Label* Popup::add_label(std::string_view text, float font_size, stage::Color3 colour,
                               stage::Vec2 design) {
  auto* label = frame_->make_child<stage::Label>(0, text, kFontFile, font_size);
  label->set_position(in_frame(design));
  label->set_color(colour);
  return label;
}

stage::MenuItemImage* Popup::add_button(const std::string& image,
                                        stage::MenuItemImage::Callback on_click,
                                        stage::Vec2 design) {
  if (menu_ == nullptr) {
    // The menu's own origin is the design origin, so its buttons sit at their design points.
    menu_ = frame_->make_child<stage::Menu>(0);
    menu_->set_position(in_frame({0.0f, 0.0f}));
  }
  auto* item =
      menu_->add_item(std::make_unique<stage::MenuItemImage>(image, image, std::move(on_click)));
  item->set_position(design);
  return item;
}

bool Popup::press_main_button() {
  if (main_button_ == nullptr) return false;
  main_button_->activate();
  return true;
}

void Popup::show() {
  scale_.size_picture(*backdrop_);
  backdrop_->set_opacity(255);
  scale_.size_picture(*frame_);
}

void Popup::grow(float seconds) {
  backdrop_->set_opacity(0);
  frame_->set_scale(0.0f);
  backdrop_->run_action(stage::fade_in(seconds));
  frame_->run_action(
      stage::ease_bounce_out(stage::scale_to(seconds, scale_.picture_x(), scale_.picture_y())));
}

void Popup::shrink(float seconds) {
  backdrop_->run_action(stage::fade_out(seconds));
  frame_->run_action(stage::ease_bounce_out(stage::scale_to(seconds, 0.0f, 0.0f)));
}

void Popup::remove() {
  // The buttons and pieces go with the frame.
  if (backdrop_ != nullptr) backdrop_->remove_from_parent();
  if (frame_ != nullptr) frame_->remove_from_parent();
  backdrop_ = nullptr;
  frame_ = nullptr;
  menu_ = nullptr;
  main_button_ = nullptr;
}

}  // namespace game
