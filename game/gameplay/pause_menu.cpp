// The pause popup: home, restart and play over the frozen counter, and the sound switch. Play
// carries on exactly where the level stopped; home and restart are the result popups' ways out
// (results.cpp).
#include "app/globals.h"
#include "app/sound.h"
#include "gameplay/play_screen.h"

namespace {

// The sound switch's picture, in design points.
constexpr float kSoundButtonSize = 100.0f;

}  // namespace

// The pause comes a moment later, so the button's pulse shows; a second press in that moment
// only re-times the pending call.
void Play_Screen_1::press_pause_button() {
  Button_Sound();
  press_pulse(Pause_Button);
  once("Pause", 0.1f, &Play_Screen_1::Pause);
}

void Play_Screen_1::pause_after_turn_hint() {
  // Under another popup, or with the desk closed between orders, nothing is under way to stop.
  if (popup_open() || Touch_Enabled != 1) return;
  Pause(0.0f);
}

void Play_Screen_1::Pause(float) {
  game::play_sound("lose.mp3");
  game::Popup& popup = open_popup("pause");
  Pause_Backdrop = popup.backdrop();
  Pause_Panel = popup.add_picture("Pause_Frame.png", {512, 384});
  // The three ways on, raised a little so that the sound switch (as the M key) fits under them
  // inside the frame, at 80 points: the least size a popup's growth makes a finger's.
  Pause_Home_Item = popup.add_button(
      "Home_BTN.png", [this](stage::Node* sender) { Home_Method(sender); }, {312, 390});
  Pause_Restart_Item = popup.add_button(
      "Restart_BTN.png", [this](stage::Node* sender) { Restart_Method(sender); }, {512, 390});
  Pause_Play_Item = popup.add_button(
      "Play_BTN.png", [this](stage::Node* sender) { Play_Method(sender); }, {712, 390});
  Pause_Sound_Item = popup.add_button(
      game::sound_button_image(), [this](stage::Node*) { Sound_Switch_Method(); }, {512, 282},
      game::ScreenScale::kSmallestPopupButton / kSoundButtonSize);
  Pause_Menu = popup.menu();
  popup.set_main_button(Pause_Play_Item.get());
  popup.show();

  freeze_scene();
}

void Play_Screen_1::Sound_Switch_Method() {
  game::toggle_sound();
  Button_Sound();
  if (stage::MenuItemImage* item = Pause_Sound_Item.get(); item != nullptr) {
    item->set_images(game::sound_button_image(), game::sound_button_image());
  }
}

void Play_Screen_1::Play_Method(stage::Node*) {
  unfreeze_scene();
  Button_Sound();
  // Nothing else is restored: the clock, the customer, the order and the plate go on from where
  // the pause held them. The popup fades away over the running counter.
  if (Popup_Up) Popup_Up->dismiss();
  close_popup();
}
