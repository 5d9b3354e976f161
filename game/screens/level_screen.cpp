// The level map. It is rebuilt from the globals on every entry: button images from the unlock
// flags, the marker over the newest open level, the balance as it is now.
//
// The map is one landscape five design screens wide. Inside the scroll view it keeps its
// proportions, positions included (game::ScreenScale::landscape_point), so the road in the art
// always runs through the buttons and a wider screen simply shows more of the map. The home
// button and the coin display are laid out by the screen's layout rule.
#include "screens/level_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/look.h"
#include "app/screen_report.h"
#include "app/sound.h"
#include "gameplay/play_screen.h"
#include "gameplay/refusal.h"
#include "screens/hello_world.h"

namespace {

constexpr float kMapFadeSeconds = 0.5f;
constexpr int kMapScreens = 5;
// The home button's picture, in design points.
constexpr float kHomeButtonSize = 100.0f;
// How far a locked level's button shakes when tapped, in design points.
constexpr float kRefusalShake = 6.0f;

// Centres of the level buttons in design points of the five-screen container, level 1 first.
constexpr stage::Vec2 kLevelButtonPositions[game::kLevelCount] = {
    {455, 525},  {590, 520},  {696, 465},  {584, 406},  {450, 350},  {334, 291},  {425, 243},
    {528, 200},  {631, 162},  {746, 222},  {860, 167},  {986, 231},  {935, 321},  {986, 410},
    {1095, 454}, {1196, 501}, {1311, 527}, {1433, 478}, {1340, 417}, {1246, 356}, {1388, 290},
    {1525, 240}, {1650, 283}, {1650, 404}, {1738, 491}, {1851, 533}, {1975, 470}, {1920, 371},
    {1897, 269}, {1904, 158}, {2030, 202}, {2144, 251}, {2265, 290}, {2400, 268}, {2506, 279},
    {2624, 324}, {2747, 374}, {2861, 419}, {2856, 328}, {2761, 268}, {2871, 214}, {2989, 169},
    {3098, 217}, {3076, 314}, {2975, 362}, {2988, 461}, {3007, 555}, {3112, 530}, {3210, 488},
    {3290, 418}, {3309, 320}, {3436, 377}, {3553, 425}, {3672, 474}, {3782, 451}, {3895, 398},
    {3797, 357}, {3688, 309}, {3581, 255}, {3690, 225}, {3792, 157}, {3912, 207}, {4035, 256},
    {4135, 299}, {4171, 394}, {4083, 457}, {4092, 556}, {4239, 554}, {4385, 531}, {4525, 471},
};

struct TreeSway {
  stage::Vec2 position;
  float first_seconds, first_degrees;
  float second_seconds, second_degrees;
};

constexpr TreeSway kTrees[7] = {
    {{3053, 635}, 1.0f, 5.0f, 1.0f, -5.0f}, {{757, 20}, 1.1f, -5.0f, 1.1f, 5.0f},
    {{1514, 41}, 1.2f, 5.0f, 1.0f, -5.0f},  {{1881, 615}, 1.1f, -5.0f, 1.1f, 5.0f},
    {{2349, 77}, 1.2f, 5.0f, 1.2f, -5.0f},  {{3636, 38}, 1.1f, -5.0f, 1.0f, 5.0f},
    {{4764, 70}, 1.5f, -5.0f, 1.5f, 5.0f},
};

std::string level_box_image(int level) {
  return "Level_Box_" + std::to_string(level) + ".png";
}

// The two frames `prefix` + "1.png" and `prefix` + "2.png", `seconds` each, two loops, forever.
stage::ActionPtr two_frame_loop(const std::string& prefix, float seconds) {
  return stage::repeat_forever(stage::animate({prefix + "1.png", prefix + "2.png"}, seconds, 2));
}

}  // namespace

stage::Vec2 Level_Screen::level_button_place(int level) {
  return kLevelButtonPositions[level - 1];
}

stage::Vec2 Level_Screen::tree_place(std::size_t tree) {
  return kTrees[tree].position;
}

std::unique_ptr<stage::Scene> Level_Screen::createScene() {
  auto scene = std::make_unique<stage::Scene>();
  auto layer = std::make_unique<Level_Screen>();
  layer->init();
  scene->add_child(std::move(layer));
  return scene;
}

Level_Screen::Level_Screen() = default;

bool Level_Screen::init() {
  set_name("Level_Screen");
  Fit = game::ScreenScale(stage::director().visible_size());
  Zoom = zoom_for_a_finger();
  Road_Lift = road_lift();
  Map_Backdrop = make_child<stage::Sprite>(0, "map_01_01.png");
  build_fixed_parts();
  build_landscape();
  build_level_buttons();
  place_marker();
  scroll_to_newest_level();
  return true;
}

void Level_Screen::build_fixed_parts() {
  Home_Button = make_child<stage::ImageButton>(100, "Home_BTN.png", "Home_BTN.png",
                                               [this](stage::Node*) { go_home(); });
  Coin_Frame = make_child<stage::Sprite>(100, "START_coin_Frame.png");
  Coin_Label = make_child<stage::Label>(100, "0", game::kFontFile, 30.0f);
  game::keep_legible(*Coin_Label);
  Coin_Label->set_text(std::to_string(COIN_TEMP));
  place_fixed_parts();
}

float Level_Screen::zoom_for_a_finger() const {
  // A level button is 72 points: on a phone the landscape grows until it is a finger's size.
  const game::ScreenScale view = game::ScreenScale::of_view();
  return std::max(1.0f, (view.touch_unit() + 4.0f) / (kLevelButtonSize * Fit.uniform()));
}

void Level_Screen::place_fixed_parts() {
  const stage::Size visible = Fit.visible_size();
  Map_Backdrop->set_position(visible.width / 2.0f, visible.height / 2.0f);
  Fit.size_uniform(*Map_Backdrop);
  // In the bottom left corner of the safe area, a finger's size on a phone.
  const stage::Insets safe = stage::director().safe_area_points();
  const game::ScreenScale view = game::ScreenScale::of_view();
  Home_Button->set_scale(std::max(1.0f, view.touch_unit() / (kHomeButtonSize * Fit.uniform())));
  Home_Button->set_position(design(70, 70).x + safe.left, design(70, 70).y + safe.bottom);
  // On a phone the zoomed road reaches higher: the balance moves up to the top edge.
  const float lift = Zoom > 1.0f ? std::max(0.0f, 768.0f - safe.top - 36.0f - 650.0f) : 0.0f;
  Coin_Frame->set_position(design(512, 650).x, design(512, 650).y + lift);
  Fit.size_uniform(*Coin_Frame);
  // The number sits in its frame's number area, wherever the frame lands.
  Coin_Label->set_position(Fit.point_in({512, 650}, {530, 645}).x,
                           Fit.point_in({512, 650}, {530, 645}).y + lift);
  Fit.size_uniform(*Coin_Label);
}

void Level_Screen::build_landscape() {
  const stage::Size visible = Fit.visible_size();
  // The container holds the five design screens of the landscape (never less than the view).
  Map_Scroll = make_child<stage::ScrollView>(0, visible);
  Map_Scroll->set_position(0, 0);
  const float map_width = on_map({kMapScreens * game::ScreenScale::kDesignWidth, 0}).x;
  Map_Scroll->set_inner_size({std::max(map_width, visible.width), visible.height});
  stage::Node* map = Map_Scroll->container();

  for (int piece = 1; piece <= kMapScreens; ++piece) {
    const std::string prefix = "map_0" + std::to_string(piece) + "_0";
    stage::Sprite* sprite = map->make_child<stage::Sprite>(0, prefix + "1.png");
    sprite->set_anchor({0.0f, 0.0f});
    Fit.size_uniform(*sprite, Zoom);
    sprite->set_position(on_map({1024.0f * static_cast<float>(piece - 1), 0}));
    sprite->run_action(two_frame_loop(prefix, 1.0f));
    Map_Pieces[static_cast<std::size_t>(piece - 1)] = sprite;
  }

  Map_Fountain = map->make_child<stage::Sprite>(0, "fountain_01.png");
  Map_Fountain->set_position(on_map({2154, 417}));
  Fit.size_uniform(*Map_Fountain, Zoom);
  Map_Fountain->run_action(two_frame_loop("fountain_0", 0.1f));

  for (std::size_t i = 0; i < Map_Trees.size(); ++i) {
    const TreeSway& sway = kTrees[i];
    stage::Sprite* tree = map->make_child<stage::Sprite>(0, "Tree_1.png");
    tree->set_anchor({0.5f, 0.1f});
    Fit.size_uniform(*tree, Zoom);
    tree->set_rotation(-2.5f);
    tree->set_position(on_map(sway.position));
    tree->run_action(stage::repeat_forever(
        stage::sequence(stage::rotate_by(sway.first_seconds, sway.first_degrees),
                        stage::rotate_by(sway.second_seconds, sway.second_degrees))));
    Map_Trees[i] = tree;
  }
}

void Level_Screen::build_level_buttons() {
  stage::Node* map = Map_Scroll->container();
  for (int level = 1; level <= game::kLevelCount; ++level) {
    const std::string image =
        game::unlock_level_flag(level) == 1 ? level_box_image(level) : "Lock_Box.png";
    // Locked buttons get the callback too; it checks the flag when clicked.
    auto* button = map->make_child<stage::ImageButton>(
        0, image, image, [this, level](stage::Node*) { level_pressed(level); });
    button->set_position(on_map(kLevelButtonPositions[level - 1]));
    if (Zoom != 1.0f) button->set_scale(Zoom);
    Level_Buttons[static_cast<std::size_t>(level)] = button;
  }
}

void Level_Screen::place_marker() {
  const float full = Fit.uniform(Zoom);
  // Added after the buttons so it draws above them. Every open level below 70 moves it on and
  // starts its pulse, so it ends over the highest of them.
  Level_Marker = Map_Scroll->container()->make_child<stage::Sprite>(0, "Level_Box_1.png");
  Fit.size_uniform(*Level_Marker, Zoom);
  Marker_Level = 0;
  for (int level = 1; level < game::kLevelCount; ++level) {
    if (game::unlock_level_flag(level) != 1) continue;
    Level_Marker->set_image(level_box_image(level));
    Level_Marker->set_position(Level_Buttons[static_cast<std::size_t>(level)]->position());
    Level_Marker->run_action(stage::repeat_forever(stage::sequence(
        stage::scale_to(0.5f, 1.1f * full, 1.1f * full), stage::scale_to(0.5f, full, full))));
    Marker_Level = level;
  }
  // With every level open there is nothing left to point at: the marker goes far off the map.
  if (UNLOCK_LEVEL_70 == 1) {
    Level_Marker->set_image(level_box_image(game::kLevelCount));
    Level_Marker->set_position(500000.0f, 500000.0f);
    Level_Marker->stop_all_actions();
    Marker_Level = 0;
  }
}

void Level_Screen::scroll_to_newest_level() {
  // The highest open level, centred as far as the map's ends allow, so the player does not have
  // to search for where they left off.
  int newest = 1;
  for (int level = 1; level <= game::kLevelCount; ++level) {
    if (game::unlock_level_flag(level) == 1) newest = level;
  }
  const float x = Level_Buttons[static_cast<std::size_t>(newest)]->position().x;
  Map_Scroll->set_offset(
      std::clamp(Fit.visible_size().width / 2.0f - x, Map_Scroll->min_offset(), 0.0f));
}

void Level_Screen::go_home() {
  game::play_sound("Button.mp3");
  stage::director().replace_scene(HelloWorld::createScene(), kMapFadeSeconds);
}

// Escape (and Android's back button) is the home button; M switches the sound.
bool Level_Screen::on_key_down(stage::Key key) {
  switch (key) {
    case stage::Key::Escape:
      go_home();
      return true;
    case stage::Key::M:
      game::toggle_sound();
      return true;
    default:
      return false;
  }
}

void Level_Screen::level_pressed(int level) {
  // Level 1 can always be started; the others only once open.
  if (level >= 2 && game::unlock_level_flag(level) != 1) {
    game::refuse(Level_Buttons[static_cast<std::size_t>(level)], kRefusalShake * Fit.uniform());
    return;
  }
  // The browser's early packages hold the map and level 1; the other levels' pictures follow.
  if (level >= 2 && stage::director().assets().later_assets_pending()) {
    if (Waiting_Level == 0) {
      Waiting_Label = make_child<stage::Label>(200, "LOADING...", game::kFontFile, 40.0f);
      Waiting_Label->set_position(Fit.visible_size().width / 2.0f,
                                  Fit.visible_size().height / 2.0f);
      Waiting_Label->set_color(game::kWhite);
      Fit.size_uniform(*Waiting_Label);
      game::keep_legible(*Waiting_Label);
      schedule("open_when_loaded", 0.1f, [this](float dt) { open_when_loaded(dt); });
    }
    Waiting_Level = level;
    return;
  }
  UNLOCK_LEVELS = level;
  GO_LEVEL();
}

void Level_Screen::open_when_loaded(float) {
  if (Waiting_Level == 0 || stage::director().assets().later_assets_pending()) return;
  unschedule("open_when_loaded");
  Waiting_Label->remove_from_parent();
  Waiting_Label = nullptr;
  const int level = Waiting_Level;
  Waiting_Level = 0;
  level_pressed(level);
}

void Level_Screen::GO_LEVEL() {
  game::play_sound("win.mp3");
  if (auto scene = Play_Screen_1::createScene()) {
    stage::director().replace_scene(std::move(scene), kMapFadeSeconds);
  }
}

void Level_Screen::report_state(stage::StateWriter& out) const {
  std::vector<int> unlocked;
  for (int level = 1; level <= game::kLevelCount; ++level) {
    if (game::unlock_level_flag(level) == 1) unlocked.push_back(level);
  }
  out.field("COIN_TEMP", static_cast<int>(COIN_TEMP));
  out.field("Unlocked_Levels", unlocked);
  out.field("Marker_Level", static_cast<int>(Marker_Level));
  out.field("Scroll_Offset", static_cast<double>(Map_Scroll ? Map_Scroll->offset() : 0.0f));
  // Where each level button is drawn now, in world points: x, y per level, level 1 first.
  std::vector<int> buttons;
  for (int level = 1; level <= game::kLevelCount; ++level) {
    const stage::ImageButton* button = Level_Buttons[static_cast<std::size_t>(level)];
    const stage::Node* map = button != nullptr ? button->parent() : nullptr;
    const stage::Vec2 at = map != nullptr ? map->to_world_space(button->position()) : stage::Vec2{};
    buttons.push_back(static_cast<int>(at.x));
    buttons.push_back(static_cast<int>(at.y));
  }
  out.field("Level_Buttons", buttons);
  if (Waiting_Level != 0) out.field("Waiting_Level", Waiting_Level);
  layout_report().write(out);
}

game::ScreenReport Level_Screen::layout_report() const {
  game::ScreenReport report;
  report.touch_node("home", Home_Button);
  // The open levels whose buttons are on screen now.
  const stage::Rect screen{0.0f, 0.0f, Fit.visible_size().width, Fit.visible_size().height};
  for (int level = 1; level <= game::kLevelCount; ++level) {
    const stage::ImageButton* button = Level_Buttons[static_cast<std::size_t>(level)];
    if (button == nullptr || game::unlock_level_flag(level) != 1) continue;
    const stage::Rect box = game::world_box(*button);
    if (box.max_x() > screen.min_x() && box.min_x() < screen.max_x()) {
      report.touch("level_" + std::to_string(level), box);
    }
  }
  report.texts_under(*this);
  return report;
}
