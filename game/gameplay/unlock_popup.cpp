// The announcement of what a level brings new (an ingredient, a time item, a booster or another
// customer), shown every time such a level is entered; its OK leads on to the level start popup.
#include <array>
#include <string>

#include "app/globals.h"
#include "app/look.h"
#include "app/sound.h"
#include "gameplay/novelty.h"
#include "gameplay/play_screen.h"
#include "gameplay/text_format.h"

namespace {

constexpr float kGrowSeconds = 0.5f;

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

}  // namespace

void Play_Screen_1::UNLOCK_SCREEN(float) {
  game::play_sound(announcement_sound(UNLOCK_LEVELS));

  game::Popup& popup = open_popup("unlock");
  Unlock_Backdrop = popup.backdrop();
  Unlock_Panel = popup.add_picture("START_Frame.png", {512, 384});
  Unlock_Badge = popup.add_picture("Unlock_Frame.png", {512, 400});
  Unlock_Image =
      popup.add_picture(game::format_text("Item_Desk_%d.png", Unlock_Picture_Number), {512, 400});
  Unlock_Title = popup.add_label("UNLOCK", 50.0f, game::kWhite, {512, 580});
  Unlock_Text = popup.add_label(game::novelty_text(UNLOCK_LEVELS), 36.0f, game::kBlack, {512, 284});
  Unlock_OK_Item = popup.add_button(
      "OK_BTN.png", [this](stage::Node* sender) { UNLOCK_Method(sender); }, {512, 220});
  Unlock_Menu = popup.menu();
  popup.set_main_button(Unlock_OK_Item.get());
  popup.grow(kGrowSeconds);

  once("START_Action", 0.7f, &Play_Screen_1::START_Action);
}

void Play_Screen_1::UNLOCK_Method(stage::Node*) {
  // OK may come before the pending freeze has happened; cancelling it keeps the freeze from
  // stopping the scene after the popup has begun to close.
  stop("START_Action");
  unfreeze_scene();
  game::play_sound("ok.mp3");

  if (Popup_Up) Popup_Up->shrink(kGrowSeconds);
  once("UNLOCK_Play_Method", 0.5f, &Play_Screen_1::UNLOCK_Play_Method);
}

void Play_Screen_1::UNLOCK_Play_Method(float) {
  close_popup();
  once("START_SCREEN", 0.5f, &Play_Screen_1::START_SCREEN);
}
