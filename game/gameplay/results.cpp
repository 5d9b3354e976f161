// The end of a level: the level-complete popup (stars by score, the next level unlocked and
// saved) or the game-over popup, over the frozen counter, and the three ways out of the scene.
#include <iterator>
#include <memory>
#include <string>

#include "app/ad_call_jni.h"
#include "app/coin_balance.h"
#include "app/globals.h"
#include "app/look.h"
#include "app/progress_store.h"
#include "app/sound.h"
#include "gameplay/motion.h"
#include "gameplay/play_screen.h"
#include "gameplay/stars.h"
#include "gameplay/text_format.h"
#include "screens/hello_world.h"

namespace {

constexpr float kSceneFade = 0.1f;
// The first star lands once the popup has opened; the next ones follow at kStarInterval. Each
// drops from kStarDropScale times its size to its size in kStarLandSeconds, fading in.
constexpr float kFirstStarSeconds = 0.3f;
constexpr float kStarInterval = 0.3f;
constexpr float kStarLandSeconds = 0.25f;
constexpr float kStarFade = 0.12f;
constexpr float kStarDropScale = 2.2f;
constexpr float kCoinCountSeconds = 1.0f;

// A null scene is skipped, so the current one simply stays; otherwise ownership passes to the
// director.
void leave_to(std::unique_ptr<stage::Scene> scene) {
  if (scene) stage::director().replace_scene(std::move(scene), kSceneFade);
}

}  // namespace

void Play_Screen_1::Level_Complete(float) {
  AdCall_Jni::showFullScreenAd();
  LEVEL_UN_METHOD();
  game::play_sound("win.mp3");

  game::Popup& popup = open_popup("complete");
  Complete_Backdrop = popup.backdrop();
  Complete_Panel = popup.add_picture("LC_Frame.png", {512, 384});
  const int stars = game::stars_for_score(Score);
  if (stars >= 1) Complete_Star_1 = popup.add_picture("LC_Star_1.png", {412, 450});
  if (stars >= 2) Complete_Star_2 = popup.add_picture("LC_Star_2.png", {512, 450});
  if (stars >= 3) Complete_Star_3 = popup.add_picture("LC_Star_3.png", {612, 450});
  Complete_Coin_Frame = popup.add_picture("START_coin_Frame.png", {362, 350});
  Complete_Target_Frame = popup.add_picture("START_target_Frame.png", {662, 350});
  Complete_Coin_Label =
      popup.add_label(game::format_text("%d", COIN_TEMP), 40.0f, game::kBlack, {382, 345});
  land_stars_and_count_coins();
  Complete_Target_Label = popup.add_label(game::format_text("%02d / %02d", Score, TARGET_TMP),
                                          40.0f, game::kWhite, {682, 345});
  Complete_Home_Item = popup.add_button(
      "Home_BTN.png", [this](stage::Node* sender) { Home_Method(sender); }, {412, 250});
  Complete_Next_Item = popup.add_button(
      "Next_BTN.png", [this](stage::Node* sender) { Next_Method(sender); }, {612, 250});
  Complete_Menu = popup.menu();
  popup.set_main_button(Complete_Next_Item.get());
  popup.show();

  // The balance that served burgers added in memory is saved now as well, so ending a level
  // never loses coins.
  game::save_coin_balance();
  freeze_scene();
}

// The stars land one after another over the opening popup, each with a sound, and the balance
// counts up from what it was before this level's earnings. All of it runs through the freeze.
void Play_Screen_1::land_stars_and_count_coins() {
  const stage::NodeHandle<stage::Sprite> stars[] = {Complete_Star_1, Complete_Star_2,
                                                    Complete_Star_3};
  // Each star rings one note higher than the one before it.
  static constexpr const char* kStarSounds[] = {"Star_1.mp3", "Star_2.mp3", "Star_3.mp3"};
  float at = kFirstStarSeconds;
  for (std::size_t i = 0; i < std::size(stars); ++i) {
    stage::Sprite* star = stars[i].get();
    if (star == nullptr) continue;
    star->set_scale(kStarDropScale);
    star->set_opacity(0);
    star->run_action_through_pauses(stage::sequence(stage::delay(at), stage::fade_in(kStarFade)));
    star->run_action_through_pauses(
        stage::sequence(stage::delay(at), stage::ease_out(stage::scale_to(kStarLandSeconds, 1.0f)),
                        stage::call([sound = kStarSounds[i]] { game::play_sound(sound); })));
    at += kStarInterval;
  }
  if (stage::Label* coins = Complete_Coin_Label.get()) {
    const int from = game::saturated_sum(COIN_TEMP, -static_cast<std::int64_t>(Coins_Earned));
    coins->set_text(game::format_text("%d", from));
    coins->run_action_through_pauses(
        stage::sequence(stage::delay(kFirstStarSeconds),
                        game::motion::count_to(kCoinCountSeconds, from, COIN_TEMP)));
  }
}

// Unlike Level_Complete, this leaves UNLOCK_LEVELS alone, and its main button restarts instead of
// going on.
void Play_Screen_1::Game_Over(float) {
  game::play_sound("lose.mp3");
  AdCall_Jni::showFullScreenAd();

  game::Popup& popup = open_popup("over");
  Over_Backdrop = popup.backdrop();
  Over_Panel = popup.add_picture("GameOver_Frame.png", {512, 384});
  Over_Coin_Frame = popup.add_picture("START_coin_Frame.png", {512, 450});
  Over_Target_Frame = popup.add_picture("START_target_Frame.png", {512, 350});
  Over_Coin_Label =
      popup.add_label(game::format_text("%d", COIN_TEMP), 40.0f, game::kBlack, {532, 445});
  Over_Target_Label = popup.add_label(game::format_text("%02d/%02d", Score, TARGET_TMP), 40.0f,
                                      game::kRed, {532, 345});
  Over_Home_Item = popup.add_button(
      "Home_BTN.png", [this](stage::Node* sender) { Home_Method(sender); }, {412, 250});
  Over_Restart_Item = popup.add_button(
      "Restart_BTN.png", [this](stage::Node* sender) { Restart_Method(sender); }, {612, 250});
  Over_Menu = popup.menu();
  popup.set_main_button(Over_Restart_Item.get());
  popup.show();

  // A lost level keeps its coins too: SCORE_PLUS raised the balance with each burger served.
  game::save_coin_balance();
  freeze_scene();
}

// Moves the counter up one step and saves it only while it still names a real level. With 70
// levels, 69 becomes 70 and is saved; 70 becomes 71 in memory only, which marks the end for
// Next_Method; at 71 nothing changes any more.
void Play_Screen_1::LEVEL_UN_METHOD() {
  if (UNLOCK_LEVELS > game::kLevelCount) return;
  const int level = UNLOCK_LEVELS;
  UNLOCK_LEVELS = level + 1;
  if (level >= 1 && level < game::kLevelCount) game::save_level_unlock(level + 1);
}

void Play_Screen_1::Home_Method(stage::Node*) {
  AdCall_Jni::showFullScreenAd();
  // The result popups froze the scene when they opened, so each way out lifts that before
  // replacing it.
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
