// The popup helper shared by the start, unlock, pause and result popups.
#include "gameplay/popup.h"

#include <algorithm>
#include <memory>

#include "app/look.h"

namespace game {

namespace {

constexpr int kBackdropZ = 50;
constexpr int kFrameZ = 51;
// The popups are laid out about the middle of the design.
constexpr stage::Vec2 kCentre{512.0f, 384.0f};
// Opening, the frame starts at this part of its size; closing, it shrinks to this part.
constexpr float kOpenFrom = 0.6f;
constexpr float kCloseTo = 0.85f;
// The backdrop has faded in after this part of the opening.
constexpr float kBackdropShare = 0.7f;

// A piece's place inside the frame, whose origin is the popup's centre.
stage::Vec2 in_frame(stage::Vec2 design) {
  return {design.x - kCentre.x, design.y - kCentre.y};
}

}  // namespace

Popup::Popup(stage::Node& scene, const ScreenScale& scale, std::string_view kind)
    : scale_(scale), kind_(kind) {
  // The dimming layer is plain, so it stretches over the whole screen unseen; the frame and
  // everything on it keep their proportions about the popup's centre.
  auto* backdrop = scene.make_child<stage::Sprite>(kBackdropZ, "GameOver_Bg.png");
  scale_.place(*backdrop, kCentre);
  scale_.stretch_picture(*backdrop);
  backdrop_ = backdrop;
  auto* frame = scene.make_child<stage::Node>(kFrameZ);
  scale_.place_assembly(*frame, kCentre);
  frame_ = frame;
}

stage::Sprite* Popup::add_picture(const std::string& image, stage::Vec2 design) {
  auto* sprite = frame_.get()->make_child<stage::Sprite>(0, image);
  sprite->set_position(in_frame(design));
  return sprite;
}

stage::Label* Popup::add_label(std::string_view text, float font_size, stage::Color3 colour,
                               stage::Vec2 design) {
  auto* label = frame_.get()->make_child<stage::Label>(0, text, kFontFile, font_size);
  label->set_position(in_frame(design));
  label->set_color(colour);
  keep_legible(*label);
  return label;
}

stage::MenuItemImage* Popup::add_button(const std::string& image,
                                        stage::MenuItemImage::Callback on_click, stage::Vec2 design,
                                        float scale) {
  stage::Menu* menu = menu_.get();
  if (menu == nullptr) {
    // The menu's own origin is the design origin, so its buttons sit at their design points.
    menu = frame_.get()->make_child<stage::Menu>(0);
    menu->set_position(in_frame({0.0f, 0.0f}));
    menu_ = menu;
  }
  auto* item =
      menu->add_item(std::make_unique<stage::MenuItemImage>(image, image, std::move(on_click)));
  item->set_position(design);
  const stage::Size size = item->content_size();
  const float shorter = std::min(size.width, size.height) * scale_.uniform();
  if (shorter > 0.0f) {
    // A hundredth over, so that rounding leaves no touch area a hair short.
    scale = std::max(scale, scale * scale_.touch_unit() * 1.01f / (shorter * scale));
  }
  item->set_scale(scale);
  return item;
}

std::vector<std::string> Popup::texts() const {
  std::vector<std::string> found;
  const stage::Node* frame = frame_.get();
  if (frame == nullptr) return found;
  for (const stage::Node* piece : frame->children_in_draw_order()) {
    if (const auto* label = dynamic_cast<const stage::Label*>(piece))
      found.push_back(label->text());
  }
  return found;
}

bool Popup::press_main_button() {
  stage::MenuItemImage* button = main_button_.get();
  if (button == nullptr) return false;
  button->activate();
  return true;
}

void Popup::show() {
  grow(kOpenSeconds);
}

void Popup::grow(float seconds) {
  stage::Sprite* backdrop = backdrop_.get();
  stage::Node* frame = frame_.get();
  if (backdrop == nullptr || frame == nullptr) return;
  const float open = std::min(seconds, kOpenSeconds);
  scale_.stretch_picture(*backdrop);
  backdrop->set_opacity(0);
  backdrop->run_action_through_pauses(stage::fade_in(open * kBackdropShare));
  scale_.size_uniform(*frame, kOpenFrom);
  frame->set_opacity(255);
  frame->run_action_through_pauses(stage::ease_back_out(scale_.scale_uniform_to(open)));
}

void Popup::shrink(float seconds) {
  const float close = std::min(seconds, kCloseSeconds);
  if (stage::Sprite* backdrop = backdrop_.get()) {
    backdrop->stop_all_actions();
    backdrop->run_action_through_pauses(stage::fade_out(close));
  }
  if (stage::Node* frame = frame_.get()) {
    frame->stop_all_actions();
    frame->run_action_through_pauses(stage::ease_out(scale_.scale_uniform_to(close, kCloseTo)));
    frame->run_action_through_pauses(stage::fade_out(close));
  }
}

void Popup::dismiss() {
  if (stage::Menu* menu = menu_.get()) stage::director().touch().pause_listeners(menu);
  shrink(kCloseSeconds);
  for (stage::Node* node : {static_cast<stage::Node*>(backdrop_.get()), frame_.get()}) {
    if (node == nullptr) continue;
    node->run_action_through_pauses(stage::sequence(
        stage::delay(kCloseSeconds), stage::call([node] { node->remove_from_parent(); })));
  }
  backdrop_.reset();
  frame_.reset();
  menu_.reset();
  main_button_.reset();
}

void Popup::remove() {
  // The buttons and pieces go with the frame.
  if (stage::Sprite* backdrop = backdrop_.get()) backdrop->remove_from_parent();
  if (stage::Node* frame = frame_.get()) frame->remove_from_parent();
  backdrop_.reset();
  frame_.reset();
  menu_.reset();
  main_button_.reset();
}

}  // namespace game
