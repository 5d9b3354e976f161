// The end of a level: the level-complete popup (stars by score, the next level unlocked and
// saved) or the game-over popup, over the frozen counter, and the three ways out of the scene.
#include <memory>
#include <string>

#include "app/ad_call_jni.h"
#include "app/globals.h"
#include "app/progress_store.h"
#include "app/sound.h"
#include "gameplay/play_screen.h"
#include "gameplay/text_format.h"
#include "screens/hello_world.h"

namespace {

constexpr float kSceneFade = 0.1f;

// Popup pieces take the screen's scale factors like every node of the counter.
stage::Sprite* add_sprite(Play_Screen_1& play, const char* image, stage::Vec2 at, int z) {
  auto* sprite = play.make_child<stage::Sprite>(z, image);
  sprite->set_position(at);
  sprite->set_scale(play.Scale_X, play.Scale_Y);
  return sprite;
}

stage::Label* add_label(Play_Screen_1& play, const std::string& text, stage::Color3 colour,
                        stage::Vec2 at) {
  auto* label = play.make_child<stage::Label>(51, text, "Runners.ttf", 40.0f);
  label->set_position(at);
  label->set_scale(play.Scale_X, play.Scale_Y);
  label->set_color(colour);
  return label;
}

// A button whose normal and selected image are the same file, calling `method` of the scene.
std::unique_ptr<stage::MenuItemImage> button(Play_Screen_1& play, const char* image,
                                             void (Play_Screen_1::*method)(stage::Node*)) {
  Play_Screen_1* scene = &play;
  return std::make_unique<stage::MenuItemImage>(
      image, image, [scene, method](stage::Node* sender) { (scene->*method)(sender); });
}

// The menu is scaled like the other popup nodes, so its buttons sit at their design points
// inside it; they then land on their design points on every screen shape.
stage::Menu* add_menu(Play_Screen_1& play) {
  auto* menu = play.make_child<stage::Menu>(51);
  menu->set_position(0.0f, 0.0f);
  menu->set_scale(play.Scale_X, play.Scale_Y);
  return menu;
}

stage::MenuItemImage* add_button(stage::Menu* menu, Play_Screen_1& play, const char* image,
                                 void (Play_Screen_1::*method)(stage::Node*), float x, float y) {
  auto* item = menu->add_item(button(play, image, method));
  item->set_position(x, y);
  return item;
}

int stars_for(int score) {
  if (score >= 120) return 3;
  if (score >= 80) return 2;
  if (score >= 20) return 1;
  return 0;
}

void leave_to(std::unique_ptr<stage::Scene> scene) {
  if (scene) stage::director().replace_scene(std::move(scene), kSceneFade);
}

}  // namespace

void Play_Screen_1::Level_Complete(float) {
  AdCall_Jni::showFullScreenAd();
  LEVEL_UN_METHOD();
  game::play_sound("win.mp3");

  const stage::Vec2 centre = design(512, 384);
  Complete_Backdrop = add_sprite(*this, "GameOver_Bg.png", centre, 50);
  Complete_Panel = add_sprite(*this, "LC_Frame.png", centre, 51);
  const int stars = stars_for(Score);
  if (stars >= 1) Complete_Star_1 = add_sprite(*this, "LC_Star_1.png", design(412, 450), 51);
  if (stars >= 2) Complete_Star_2 = add_sprite(*this, "LC_Star_2.png", design(512, 450), 51);
  if (stars >= 3) Complete_Star_3 = add_sprite(*this, "LC_Star_3.png", design(612, 450), 51);
  Complete_Coin_Frame = add_sprite(*this, "START_coin_Frame.png", design(362, 350), 51);
  Complete_Target_Frame = add_sprite(*this, "START_target_Frame.png", design(662, 350), 51);
  Complete_Coin_Label =
      add_label(*this, game::format_text("%d", COIN_TEMP), {0, 0, 0}, design(382, 345));
  Complete_Target_Label = add_label(*this, game::format_text("%02d / %02d", Score, TARGET_TMP),
                                    {255, 255, 255}, design(682, 345));
  Complete_Menu = add_menu(*this);
  Complete_Home_Item =
      add_button(Complete_Menu, *this, "Home_BTN.png", &Play_Screen_1::Home_Method, 412, 250);
  Complete_Next_Item =
      add_button(Complete_Menu, *this, "Next_BTN.png", &Play_Screen_1::Next_Method, 612, 250);

  // The balance that served burgers added in memory is saved now as well, so ending a level
  // never loses coins.
  game::save_coin_balance();
  Popup_Shown = "complete";
  freeze_scene();
}

void Play_Screen_1::Game_Over(float) {
  game::play_sound("lose.mp3");
  AdCall_Jni::showFullScreenAd();

  const stage::Vec2 centre = design(512, 384);
  Over_Backdrop = add_sprite(*this, "GameOver_Bg.png", centre, 50);
  Over_Panel = add_sprite(*this, "GameOver_Frame.png", centre, 51);
  Over_Coin_Frame = add_sprite(*this, "START_coin_Frame.png", design(512, 450), 51);
  Over_Target_Frame = add_sprite(*this, "START_target_Frame.png", design(512, 350), 51);
  Over_Coin_Label =
      add_label(*this, game::format_text("%d", COIN_TEMP), {0, 0, 0}, design(532, 445));
  Over_Target_Label = add_label(*this, game::format_text("%02d/%02d", Score, TARGET_TMP),
                                {255, 0, 0}, design(532, 345));
  Over_Menu = add_menu(*this);
  Over_Home_Item =
      add_button(Over_Menu, *this, "Home_BTN.png", &Play_Screen_1::Home_Method, 412, 250);
  Over_Restart_Item =
      add_button(Over_Menu, *this, "Restart_BTN.png", &Play_Screen_1::Restart_Method, 612, 250);

  game::save_coin_balance();
  Popup_Shown = "over";
  freeze_scene();
}

void Play_Screen_1::LEVEL_UN_METHOD() {
  if (UNLOCK_LEVELS > game::kLevelCount) return;
  const int level = UNLOCK_LEVELS;
  UNLOCK_LEVELS = level + 1;
  if (level >= 1 && level < game::kLevelCount) game::save_level_unlock(level + 1);
}

void Play_Screen_1::Home_Method(stage::Node*) {
  AdCall_Jni::showFullScreenAd();
  unfreeze_scene();
  Button_Sound();
  leave_to(HelloWorld::createScene());
}

void Play_Screen_1::Restart_Method(stage::Node*) {
  unfreeze_scene();
  Button_Sound();
  leave_to(Play_Screen_1::createScene());
}

void Play_Screen_1::Next_Method(stage::Node*) {
  unfreeze_scene();
  Button_Sound();
  // After the last level there is no next one: UNLOCK_LEVELS has gone past 70.
  if (UNLOCK_LEVELS > game::kLevelCount) {
    leave_to(HelloWorld::createScene());
  } else {
    leave_to(Play_Screen_1::createScene());
  }
}
