// The pause popup: home, restart and play over the frozen counter. Play carries on exactly where
// the level stopped; home and restart are the result popups' ways out (results.cpp).
#include <memory>

#include "app/globals.h"
#include "app/sound.h"
#include "gameplay/play_screen.h"

namespace {

stage::Sprite* add_sprite(Play_Screen_1& play, const char* image, int z) {
  auto* sprite = play.make_child<stage::Sprite>(z, image);
  sprite->set_position(play.Visible_Size.width / 2.0f, play.Visible_Size.height / 2.0f);
  sprite->set_scale(play.Scale_X, play.Scale_Y);
  return sprite;
}

// Inside the scaled menu a button sits at its design point itself, so that it appears at that
// design point on every screen (the menu's scale already stretches it).
stage::MenuItemImage* add_button(stage::Menu* menu, Play_Screen_1& play, const char* image,
                                 void (Play_Screen_1::*method)(stage::Node*), float x) {
  Play_Screen_1* scene = &play;
  auto* item = menu->add_item(std::make_unique<stage::MenuItemImage>(
      image, image, [scene, method](stage::Node* sender) { (scene->*method)(sender); }));
  item->set_position(x, 350.0f);
  return item;
}

}  // namespace

void Play_Screen_1::Pause(float) {
  game::play_sound("lose.mp3");
  Pause_Backdrop = add_sprite(*this, "GameOver_Bg.png", 50);
  Pause_Panel = add_sprite(*this, "Pause_Frame.png", 51);

  auto menu = std::make_unique<stage::Menu>();
  Pause_Home_Item = add_button(menu.get(), *this, "Home_BTN.png", &Play_Screen_1::Home_Method, 312);
  Pause_Restart_Item =
      add_button(menu.get(), *this, "Restart_BTN.png", &Play_Screen_1::Restart_Method, 512);
  Pause_Play_Item = add_button(menu.get(), *this, "Play_BTN.png", &Play_Screen_1::Play_Method, 712);
  menu->set_position(0.0f, 0.0f);
  menu->set_scale(Scale_X, Scale_Y);
  Pause_Menu = add_child(std::move(menu), 51);

  Popup_Shown = "pause";
  freeze_scene();
}

void Play_Screen_1::Play_Method(stage::Node*) {
  unfreeze_scene();
  Button_Sound();
  // Nothing else is restored: the clock, the customer, the order and the plate go on from where
  // the pause held them.
  // The nodes are freed with the frame; the pointers are cleared so nothing reads them later.
  for (stage::Node* node :
       {static_cast<stage::Node*>(Pause_Backdrop), static_cast<stage::Node*>(Pause_Panel),
        static_cast<stage::Node*>(Pause_Menu)}) {
    if (node != nullptr) node->remove_from_parent();
  }
  Pause_Backdrop = nullptr;
  Pause_Panel = nullptr;
  Pause_Menu = nullptr;
  Pause_Home_Item = nullptr;
  Pause_Restart_Item = nullptr;
  Pause_Play_Item = nullptr;
  Popup_Shown = "";
}
