// The level start popup: the level number, the balance, the target and the three boosters, over
// a frozen scene. Its play button closes it and sets the level going 1.5 s later.
#include <string>

#include "app/globals.h"
#include "app/look.h"
#include "app/sound.h"
#include "gameplay/play_screen.h"
#include "gameplay/text_format.h"

namespace {

// A booster the level does not offer is drawn this opaque: dimmed, its baked-in price still
// 3:1 against the popup.
constexpr std::uint8_t kDimmed = 185;
constexpr float kGrowSeconds = 0.5f;

}  // namespace

void Play_Screen_1::START_SCREEN(float) {
  game::play_sound("start.mp3");
  Start_Closing = 0;

  game::Popup& popup = open_popup("start");
  Start_Backdrop = popup.backdrop();
  Start_Panel = popup.add_picture("START_Frame.png", {512, 384});
  Start_Coin_Frame = popup.add_picture("START_coin_Frame.png", {512, 480});
  Start_Target_Frame = popup.add_picture("START_target_Frame.png", {512, 400});
  Start_Level_Label = popup.add_label(game::format_text("LEVEL :- %d", LEVEL_LBL_TMP), 50.0f,
                                      game::kWhite, {512, 580});
  Start_Coin_Label =
      popup.add_label(game::format_text("%d", COIN_TEMP), 40.0f, game::kBlack, {532, 475});
  Start_Target_Label =
      popup.add_label(game::format_text("%d", TARGET_TMP), 40.0f, game::kBlack, {532, 395});
  Start_Play_Item = popup.add_button(
      "Play_Popup.png", [this](stage::Node* sender) { START_Method(sender); }, {512, 200});
  Start_Hint_Item = popup.add_button(
      "Hint_BTN.png", [this](stage::Node* sender) { START_Hint_Method(sender); }, {412, 300});
  Start_Magnet_Item = popup.add_button(
      "Magnet_BTN.png", [this](stage::Node* sender) { START_Magnet_Method(sender); }, {512, 300});
  Start_Heart_Item = popup.add_button(
      "Heart_BTN.png", [this](stage::Node* sender) { START_Heart_Method(sender); }, {612, 300});
  Start_Menu = popup.menu();
  popup.set_main_button(Start_Play_Item.get());

  // A booster the level does not offer is dimmed; pressing it does nothing.
  if (Hint_Available == 0) Start_Hint_Item.get()->set_opacity(kDimmed);
  if (Magnet_Available == 0) Start_Magnet_Item.get()->set_opacity(kDimmed);
  if (Heart_Available == 0) Start_Heart_Item.get()->set_opacity(kDimmed);

  popup.grow(kGrowSeconds);

  // Once the popup has grown, the scene stands still behind it.
  once("START_Action", 0.7f, &Play_Screen_1::START_Action);
}

void Play_Screen_1::START_Action(float) {
  freeze_scene();
}

void Play_Screen_1::START_Method(stage::Node*) {
  unfreeze_scene();
  // A press before the popup's freeze has happened must not be overtaken by it: the freeze
  // would stop the closing and leave the level paused with no popup to resume it.
  stop("START_Action");
  Start_Closing = 1;
  game::play_sound("Button.mp3");

  if (Popup_Up) Popup_Up->shrink(kGrowSeconds);
  once("START_Play_Method", 0.5f, &Play_Screen_1::START_Play_Method);
}

void Play_Screen_1::START_Play_Method(float) {
  close_popup();
  Start_Closing = 0;

  // A freeze bought while the popup closed holds the clock until its 20 s have run.
  if (Stop_Active == 0) {
    Clock.start();
    Customers.start_countdown();
  }
  once("START_SCROLL", 1.0f, &Play_Screen_1::START_SCROLL);
  once("ORDER_LIST", 1.0f, &Play_Screen_1::ORDER_LIST);
  once("CHAR_SHOW", 1.0f, &Play_Screen_1::CHAR_SHOW);
  // Runs after the three above in the same pass, once the first customer's countdown is set up.
  once("STOP_Hold_At_Start", 1.0f, &Play_Screen_1::STOP_Hold_At_Start);
}
