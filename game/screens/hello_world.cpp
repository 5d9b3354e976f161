// The title screen. Positions are design points spread over the visible width; pictures keep
// their proportions (the layout rule of game::ScreenScale). The backdrop and its foreground are
// drawn for the widest screens and centred, so a narrower screen sees their middle. The
// animations start when the layer is built and end with the scene.
#include "screens/hello_world.h"

#include <string>

#include "app/globals.h"
#include "app/look.h"
#include "app/screen_report.h"
#include "app/sound.h"
#include "screens/level_screen.h"

namespace {

constexpr float kTitleFadeSeconds = 0.5f;

}  // namespace

std::unique_ptr<stage::Scene> HelloWorld::createScene() {
  auto scene = std::make_unique<stage::Scene>();
  auto layer = std::make_unique<HelloWorld>();
  layer->init();
  scene->add_child(std::move(layer));
  return scene;
}

HelloWorld::HelloWorld() = default;

bool HelloWorld::init() {
  set_name("HelloWorld");
  Title_Sound_Played = 0;
  Built_At = stage::director().time();
  Fit = game::ScreenScale(stage::director().visible_size());
  build_backdrop();
  build_logo();
  build_mascot();
  build_play_button();
  build_sound_button();
  lay_out(0.0);
  listen_to_touches();
  if (!stage::director().assets().all_loaded()) show_loading();
  schedule_once("Eye_Close", 1.0f, [this](float dt) { Eye_Close(dt); });
  schedule_once("TS", kDropSeconds, [this](float dt) { TS(dt); });
  return true;
}

void HelloWorld::build_backdrop() {
  Title_Back_1 = make_child<stage::Sprite>(1, "MainScreen_BG1.png");
  Title_Back_2 = make_child<stage::Sprite>(1, "MainScreen_BG2.png");
}

void HelloWorld::build_logo() {
  Title_Logo = make_child<stage::Sprite>(6, "title.png");
  Title_Logo->set_position(design(kLogoAt.x, kLogoDropsFrom));
}

void HelloWorld::build_mascot() {
  Title_Mascot = make_child<stage::Sprite>(5, "Main_char_1.png");
}

void HelloWorld::build_play_button() {
  // While assets are still arriving (the browser) the button is a plain one that carries the
  // progress; the labelled PLAY appears only when it can be tapped.
  const bool ready = stage::director().assets().all_loaded();
  Title_Play_Button =
      make_child<stage::Sprite>(5, ready ? "MainPlay_BTN.png" : "MainPlay_BTN_Plain.png");
  Title_Play_Button->set_position(design(kPlayWaitsAtX, kPlayAt.y));
}

void HelloWorld::build_sound_button() {
  Sound_Button = make_child<stage::ImageButton>(
      7, game::sound_button_image(), game::sound_button_image(), [this](stage::Node*) {
        game::toggle_sound();
        game::play_sound("Button.mp3");
        Sound_Button->set_images(game::sound_button_image(), game::sound_button_image());
      });
}

void HelloWorld::show_loading() {
  Loading_Label = Title_Play_Button->make_child<stage::Label>(1, "", game::kFontFile, 34.0f);
  const stage::Size button = Title_Play_Button->content_size();
  Loading_Label->set_position(button.width / 2.0f, button.height / 2.0f + 3.0f);
  Loading_Label->set_color(game::kWhite);
  game::keep_legible(*Loading_Label);
  Loading_Progress(0.0f);
  schedule("Loading_Progress", 0.1f, [this](float dt) { Loading_Progress(dt); });
}

void HelloWorld::TS(float) {
  if (Title_Sound_Played == 0) {
    Title_Sound_Played = 1;
    game::play_sound("Title_Sound.mp3");
  }
  Title_Play_Button->run_action(
      stage::ease_back_in_out(stage::move_to(kSlideSeconds, design(kPlayAt.x, kPlayAt.y))));
}

void HelloWorld::Loading_Progress(float) {
  if (Loading_Label == nullptr) return;
  const stage::Assets& assets = stage::director().assets();
  if (assets.all_loaded()) {
    Loading_Label->remove_from_parent();
    Loading_Label = nullptr;
    Title_Play_Button->set_image("MainPlay_BTN.png");
    Title_Play_Button->set_color(game::kWhite);
    unschedule("Loading_Progress");
    return;
  }
  const int percent = static_cast<int>(assets.loaded_fraction() * 100.0f);
  Loading_Label->set_text("LOADING " + std::to_string(percent) + "%");
  Title_Play_Button->set_color({120, 120, 120});  // greyed: not ready
}

void HelloWorld::Eye_Close(float) {
  Title_Mascot->set_image("Main_char_2.png");
  schedule_once("Eye_Open", 0.2f, [this](float dt) { Eye_Open(dt); });
}

void HelloWorld::Eye_Open(float) {
  Title_Mascot->set_image("Main_char_1.png");
  schedule_once("Eye_Close", 3.0f, [this](float dt) { Eye_Close(dt); });
}

bool HelloWorld::on_touch_began(const stage::Touch& touch) {
  const stage::Vec2 point = to_node_space(touch.location);
  // The button's bounds at this moment: a tap may catch it while it slides in.
  if (Loading_Label == nullptr && Title_Play_Button->bounding_box().contains(point)) {
    game::play_sound("Button.mp3");
    Held_Presses.press(touch.finger, Title_Play_Button);
    Title_Play_Button->run_action(
        stage::sequence(stage::scale_to(0.2f, 0.9f * Fit.uniform(), 0.9f * Fit.uniform()),
                        stage::scale_to(0.2f, Fit.uniform(), Fit.uniform())));
    Leaving = true;
    stage::director().replace_scene(Level_Screen::createScene(), kTitleFadeSeconds);
  }
  return true;
}

void HelloWorld::on_touch_moved(const stage::Touch& touch) {
  const stage::Node* held = Held_Presses.held_by(touch.finger);
  if (held != nullptr && !held->bounding_box().contains(to_node_space(touch.location))) {
    Held_Presses.release(touch.finger);
  }
}

void HelloWorld::on_touch_ended(const stage::Touch& touch) {
  Held_Presses.release(touch.finger);
}

void HelloWorld::on_touch_cancelled(const stage::Touch& touch) {
  // The scene change takes every touch away; the finger still rests on the fading button.
  if (!Leaving) Held_Presses.release(touch.finger);
}

void HelloWorld::report_state(stage::StateWriter& out) const {
  out.field("Title_Sound_Played", static_cast<int>(Title_Sound_Played));
  // Only while the browser still fetches assets: the play button then waits.
  if (Loading_Label != nullptr) out.field("Loading", Loading_Label->text());
  layout_report().write(out);
}

game::ScreenReport HelloWorld::layout_report() const {
  game::ScreenReport report;
  if (Loading_Label == nullptr) report.touch_node("play", Title_Play_Button);
  report.touch_node("sound", Sound_Button);
  report.texts_under(*this);
  return report;
}

bool HelloWorld::on_key_down(stage::Key key) {
  if (key != stage::Key::M) return false;
  game::toggle_sound();
  if (Sound_Button != nullptr) {
    Sound_Button->set_images(game::sound_button_image(), game::sound_button_image());
  }
  return true;
}
