// The keys a player reaches for in a level. Escape stands for the pause button and, with the
// pause popup up, for its play button; on Android the back button arrives as Escape, so the
// level always takes it (a back press mid-level never leaves the app). Space and Enter press
// the main button of whichever popup is up; M switches the sound.
#include "app/sound.h"
#include "gameplay/play_screen.h"

bool Play_Screen_1::on_key_down(stage::Key key) {
  switch (key) {
    case stage::Key::Escape:
      if (popup_shown() == "pause") {
        Play_Method(nullptr);
      } else if (!popup_open() && Touch_Enabled == 1) {
        // Only when a tap on the pause button would be taken: never under another popup, nor
        // while the desk is closed between orders.
        press_pause_button();
      }
      return true;
    case stage::Key::Space:
    case stage::Key::Enter:
      return press_popup_main_button();
    case stage::Key::M:
      game::toggle_sound();
      if (stage::MenuItemImage* item = Pause_Sound_Item.get(); item != nullptr) {
        item->set_images(game::sound_button_image(), game::sound_button_image());
      }
      return true;
    default:
      return false;
  }
}
