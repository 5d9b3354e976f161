// The announcement of what a level brings new (an ingredient, a time item, a booster or another
// customer), shown every time such a level is entered; its OK leads on to the level start popup.
#include <array>
#include <memory>
#include <string>

#include "app/globals.h"
#include "app/sound.h"
#include "gameplay/play_screen.h"
#include "gameplay/text_format.h"

namespace {

// Which sound announces a level, by the level number alone.
const char* announcement_sound(int level) {
  static constexpr std::array<int, 13> kNewItemLevels = {4,  11, 16, 21, 26, 32, 36,
                                                         41, 46, 51, 56, 61, 66};
  static constexpr std::array<int, 4> kNewCharacterLevels = {19, 38, 53, 63};
  for (int l : kNewItemLevels) {
    if (l == level) return "unlock_new_item.mp3";
  }
  for (int l : kNewCharacterLevels) {
    if (l == level) return "unlock_new_character.mp3";
  }
  return "unlock.mp3";
}

// Every piece but the backdrop grows from nothing to the screen's scale.
stage::Sprite* add_grown_sprite(Play_Screen_1& play, const char* image, stage::Vec2 at) {
  auto* sprite = play.make_child<stage::Sprite>(51, image);
  sprite->set_position(at);
  sprite->set_scale(0.0f);
  return sprite;
}

void grow_to(stage::Node* node, float scale_x, float scale_y) {
  if (node != nullptr) {
    node->run_action(stage::ease_bounce_out(stage::scale_to(0.5f, scale_x, scale_y)));
  }
}

}  // namespace

void Play_Screen_1::UNLOCK_SCREEN(float) {
  game::play_sound(announcement_sound(UNLOCK_LEVELS));

  const stage::Vec2 centre{Visible_Size.width / 2.0f, Visible_Size.height / 2.0f};
  Unlock_Backdrop = make_child<stage::Sprite>(50, "GameOver_Bg.png");
  Unlock_Backdrop->set_position(centre);
  Unlock_Backdrop->set_scale(Scale_X, Scale_Y);
  Unlock_Backdrop->set_opacity(0);

  Unlock_Panel = add_grown_sprite(*this, "START_Frame.png", centre);
  Unlock_Badge = add_grown_sprite(*this, "Unlock_Frame.png", design(512, 400));
  const std::string picture = game::format_text("Item_Desk_%d.png", Unlock_Picture_Number);
  Unlock_Image = add_grown_sprite(*this, picture.c_str(), design(512, 400));

  Unlock_Title = make_child<stage::Label>(51, "UNLOCK", "Runners.ttf", 50.0f);
  Unlock_Title->set_position(design(512, 580));
  Unlock_Title->set_scale(0.0f);
  Unlock_Title->set_color({255, 255, 255});

  // The OK button sits at its design point inside the menu, which grows to the screen's scale.
  auto menu = std::make_unique<stage::Menu>();
  Unlock_OK_Item = menu->add_item(std::make_unique<stage::MenuItemImage>(
      "OK_BTN.png", "OK_BTN.png", [this](stage::Node* sender) { UNLOCK_Method(sender); }));
  Unlock_OK_Item->set_position(512.0f, 220.0f);
  menu->set_position(0.0f, 0.0f);
  menu->set_scale(0.0f);
  Unlock_Menu = add_child(std::move(menu), 51);

  Unlock_Backdrop->run_action(stage::fade_in(0.5f));
  for (stage::Node* node :
       {static_cast<stage::Node*>(Unlock_Panel), static_cast<stage::Node*>(Unlock_Badge),
        static_cast<stage::Node*>(Unlock_Image), static_cast<stage::Node*>(Unlock_Title),
        static_cast<stage::Node*>(Unlock_Menu)}) {
    grow_to(node, Scale_X, Scale_Y);
  }

  Popup_Shown = "unlock";
  once("START_Action", 0.7f, &Play_Screen_1::START_Action);
}

void Play_Screen_1::UNLOCK_Method(stage::Node*) {
  // OK may come before the pending freeze has happened; cancelling it keeps the freeze from
  // stopping the scene after the popup has begun to close.
  stop("START_Action");
  unfreeze_scene();
  game::play_sound("ok.mp3");

  if (Unlock_Backdrop != nullptr) Unlock_Backdrop->run_action(stage::fade_out(0.5f));
  for (stage::Node* node :
       {static_cast<stage::Node*>(Unlock_Panel), static_cast<stage::Node*>(Unlock_Badge),
        static_cast<stage::Node*>(Unlock_Image), static_cast<stage::Node*>(Unlock_Title),
        static_cast<stage::Node*>(Unlock_Menu)}) {
    grow_to(node, 0.0f, 0.0f);
  }
  once("UNLOCK_Play_Method", 0.5f, &Play_Screen_1::UNLOCK_Play_Method);
}

void Play_Screen_1::UNLOCK_Play_Method(float) {
  for (stage::Node* node :
       {static_cast<stage::Node*>(Unlock_Backdrop), static_cast<stage::Node*>(Unlock_Panel),
        static_cast<stage::Node*>(Unlock_Badge), static_cast<stage::Node*>(Unlock_Image),
        static_cast<stage::Node*>(Unlock_Title), static_cast<stage::Node*>(Unlock_Menu)}) {
    if (node != nullptr) node->remove_from_parent();
  }
  // The nodes are freed with the frame; nothing reads these pointers again.
  Unlock_Backdrop = nullptr;
  Unlock_Panel = nullptr;
  Unlock_Badge = nullptr;
  Unlock_Image = nullptr;
  Unlock_Title = nullptr;
  Unlock_OK_Item = nullptr;
  Unlock_Menu = nullptr;
  Popup_Shown = "";
  once("START_SCREEN", 0.5f, &Play_Screen_1::START_SCREEN);
}
