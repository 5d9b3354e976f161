// One popup over the gameplay scene: the shared full-screen backdrop "GameOver_Bg.png" at
// z-order 50 and, at z-order 51, a frame holding the popup's pictures, labels and its menu of
// buttons. The frame sits at the popup's centre and carries the screen's scale, so its pieces
// keep their design places on every screen and the whole popup grows and shrinks about its own
// centre. Removing the popup removes every node it made.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gameplay/screen_scale.h"
#include "stage/node_handle.h"
#include "stage/stage.h"

namespace game {

class Popup {
 public:
  // Builds the backdrop on `scene` at once; `kind` names the popup in the state record
  // ("start", "unlock", "pause", "complete", "over").
  Popup(stage::Node& scene, const ScreenScale& scale, std::string_view kind);
  Popup(const Popup&) = delete;
  Popup& operator=(const Popup&) = delete;

  std::string_view kind() const { return kind_; }
  stage::Sprite* backdrop() const { return backdrop_.get(); }
  // The node holding every piece but the backdrop.
  stage::Node* frame() const { return frame_.get(); }
  stage::Menu* menu() const { return menu_.get(); }

  // Pieces of the frame, each at a design point; they are drawn in the order they are added,
  // the menu (made with the first button) above the pictures and labels added before it.
  stage::Sprite* add_picture(const std::string& image, stage::Vec2 design);
  stage::Label* add_label(std::string_view text, float font_size, stage::Color3 colour,
                          stage::Vec2 design);
  // A button whose normal and selected image are both `image`, drawn at `scale` of its picture,
  // or larger where that would leave its shorter side under a finger's touch area
  // (ScreenScale::touch_unit: on a phone, a button shorter than the popup's growth allows for).
  stage::MenuItemImage* add_button(const std::string& image,
                                   stage::MenuItemImage::Callback on_click, stage::Vec2 design,
                                   float scale = 1.0f);

  // The button a keyboard's confirm key stands for (play, next, OK ...).
  void set_main_button(stage::MenuItemImage* button) { main_button_ = button; }
  stage::MenuItemImage* main_button() const { return main_button_.get(); }
  // The texts of the popup's labels, in the order they were added.
  std::vector<std::string> texts() const;

  // Presses the main button as a tap would; false when there is none.
  bool press_main_button();

  // Opens the popup: the backdrop fades in and the frame grows from a little over half its size
  // with a small overshoot, about its centre, both in a moment (kOpenSeconds). The motion runs
  // through pauses, so a popup that freezes the scene at once still opens smoothly.
  void show();
  // The same, but the popup is at its full size by `seconds` at the latest.
  void grow(float seconds);
  // Closes the popup's look: the frame shrinks a little and fades with the backdrop in a moment
  // (kCloseSeconds, never more than `seconds`); the nodes stay until remove().
  void shrink(float seconds);
  // Closes the popup for good: its buttons no longer answer, it shrinks and fades as shrink()
  // does and its nodes remove themselves once that is over. The popup's handles read empty at
  // once.
  void dismiss();

  static constexpr float kOpenSeconds = 0.3f;
  static constexpr float kCloseSeconds = 0.15f;
  // Removes every node of the popup from the scene; the popup's handles read empty afterwards.
  // Building on a removed popup is not allowed.
  void remove();

 private:
  const ScreenScale scale_;
  std::string kind_;
  stage::NodeHandle<stage::Sprite> backdrop_;
  stage::NodeHandle<stage::Node> frame_;
  stage::NodeHandle<stage::Menu> menu_;
  stage::NodeHandle<stage::MenuItemImage> main_button_;
};

}  // namespace game
