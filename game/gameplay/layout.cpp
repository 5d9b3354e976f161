// Building the gameplay scene: the factories, the construction in its fixed order, the counter
// nodes, and the freeze that popups put on the scene.
//
// Every node of the counter is made here, once, and placed and sized by the screen-scale helpers.
// Nodes not in use are parked at design point (50000, 50000) instead of being removed.
#include <memory>
#include <new>
#include <string>

#include "app/globals.h"
#include "app/look.h"
#include "gameplay/counter_groups.h"
#include "gameplay/level_table.h"
#include "gameplay/play_screen.h"
#include "gameplay/text_format.h"

namespace {

constexpr float kPark = 50000.0f;
constexpr float kCounterFontSize = 30.0f;

}  // namespace

std::unique_ptr<stage::Scene> Play_Screen_1::createScene() {
  auto layer = create();
  if (!layer) return nullptr;
  auto scene = std::make_unique<stage::Scene>();
  scene->add_child(std::move(layer));
  return scene;
}

std::unique_ptr<Play_Screen_1> Play_Screen_1::create() {
  std::unique_ptr<Play_Screen_1> layer(new (std::nothrow) Play_Screen_1());
  if (!layer || !layer->init()) return nullptr;
  return layer;
}

Play_Screen_1::Play_Screen_1() = default;
Play_Screen_1::~Play_Screen_1() = default;

stage::Vec2 Play_Screen_1::desk_slot(int n) {
  const int column = (n + 1) / 2;
  const float x = 60.0f + 100.0f * static_cast<float>(column - 1);
  const float y = (n % 2 == 1) ? 126.0f : 43.0f;
  return {x, y};
}

bool Play_Screen_1::init() {
  if (!stage::Layer::init()) return false;
  set_name("Play_Screen_1");

  reset_play_state_and_target();

  Screen = game::ScreenScale(stage::director().visible_size());
  Rig_Screen = Screen;
  Rig_Shift = 0.0f;

  apply_level_band();

  Background = make_child<stage::Sprite>(0, "Levels_BG1.png");
  Screen.place(*Background, {512, 384});
  Screen.size_backdrop(*Background);

  // The customers wait below the screen, each in its own root layer, until the customer cycle
  // brings one up to the counter. Each rig starts out neutral and breathing.
  for (game::CustomerKind kind : game::kRigBuildOrder) {
    auto* root = make_child<stage::Layer>(0);
    Screen.place(*root, {0, -768});
    Customer_Layers[static_cast<std::size_t>(kind)] = root;
    Customer_Rigs[static_cast<std::size_t>(kind)].Root = root;
    build_rig(kind);
    switch (kind) {
      case game::Girl:
        CHAR_GIRLS_START_ACTION();
        break;
      case game::Boy:
        CHAR_BOY_START_ACTION();
        break;
      case game::Man:
        CHAR_MAN_START_ACTION();
        break;
      case game::Man2:
        CHAR_MAN2_START_ACTION();
        break;
      case game::Man3:
        CHAR_MAN3_START_ACTION();
        break;
      case game::Woman:
        CHAR_WOMAN_START_ACTION();
        break;
      case game::Woman2:
        CHAR_WOMAN2_START_ACTION();
        break;
    }
    park_rig(kind);
  }

  build_counter();

  // Non-swallowing: the desk, coins, time shop and pause button are hit-tested by the layer.
  listen_to_touches();

  if (game::is_announcement_level(UNLOCK_LEVELS)) {
    once("UNLOCK_SCREEN", 0.5f, &Play_Screen_1::UNLOCK_SCREEN);
  } else {
    once("START_SCREEN", 0.5f, &Play_Screen_1::START_SCREEN);
  }

  // The seven blink timers; each pair keeps itself going for the life of the scene.
  once("CHAR_Close", 2.0f, &Play_Screen_1::CHAR_Close);
  once("BOY_CHAR_Close", 2.0f, &Play_Screen_1::BOY_CHAR_Close);
  once("MAN_CHAR_Close", 2.0f, &Play_Screen_1::MAN_CHAR_Close);
  once("WOMAN_CHAR_Close", 2.0f, &Play_Screen_1::WOMAN_CHAR_Close);
  once("MAN2_CHAR_Close", 2.0f, &Play_Screen_1::MAN2_CHAR_Close);
  once("MAN3_CHAR_Close", 2.0f, &Play_Screen_1::MAN3_CHAR_Close);
  once("WOMAN2_CHAR_Close", 2.0f, &Play_Screen_1::WOMAN2_CHAR_Close);
  return true;
}

void Play_Screen_1::build_counter() {
  // A sprite at a design point, scaled by the scale rule.
  auto sprite = [this](const std::string& image, stage::Vec2 at, int z) {
    auto* node = make_child<stage::Sprite>(z, image);
    Screen.place_picture(*node, at);
    return node;
  };
  // A sprite of a group: at its design offset from the group's anchor (counter_groups.h).
  auto grouped = [this](const std::string& image, stage::Vec2 anchor, stage::Vec2 at, int z) {
    auto* node = make_child<stage::Sprite>(z, image);
    Screen.place_in(*node, anchor, at);
    Screen.size_picture(*node);
    return node;
  };
  auto label = [this](const char* text, stage::Vec2 anchor, stage::Vec2 at) {
    auto* node = make_child<stage::Label>(2, text, game::kFontFile, kCounterFontSize);
    Screen.place_in(*node, anchor, at);
    Screen.size_picture(*node);
    node->set_color(game::kBlack);
    return node;
  };
  using namespace game::groups;
  const stage::Vec2 kTopBarAnchor{0.5f, 0.4f};

  Desk_Panel = sprite("Desk_Panel.png", {512, 384}, 1);
  Screen.size_backdrop(*Desk_Panel);
  Order_Panel = grouped("Order_Panel.png", kOrderBoard, {870, 430}, 1);
  Order_Scroll_Up = grouped("Order_Scroll_UP.png", kOrderBoard, {706, 428}, 1);
  Order_Scroll = grouped("Order_Scroll.png", kOrderBoard, {706, 283}, 1);
  Order_Scroll->set_anchor({0.5f, 0.0f});
  Order_Scroll->set_color(game::kGreen);
  Ice_Panel_2 = grouped("Ice_Panel_2.png", kOrderBoard, {707, 413}, 3);
  Ice_Panel_2->set_visible(false);
  Ice_Panel_1 = grouped("Ice_Panel_1.png", kClock, {322, 675}, 3);
  Ice_Panel_1->set_visible(false);
  Up_Panel = sprite("Up_Panel.png", {512, 768}, 1);
  Up_Panel->set_anchor({0.5f, 1.0f});
  Screen.size_backdrop(*Up_Panel);
  Time_Panel = grouped("Time_Panel.png", kClock, {312, 668}, 1);
  Time_Panel->set_anchor(kTopBarAnchor);
  Time_Scroll = grouped("Time_Scroll.png", kClock, {125, 674}, 1);
  Time_Scroll->set_anchor({0.0f, 0.5f});
  Time_Scroll->set_color(game::kGreen);
  // The alarm circle waits off screen at its natural size until the last tenth of the clock.
  Time_Circle = make_child<stage::Sprite>(1, "Time_Circle.png");
  Screen.place(*Time_Circle, {kPark, kPark});
  Time_Circle->set_color(game::kRed);
  Time_Icon = grouped("Time_Icon.png", kClock, {125, 668}, 1);
  Time_Icon->set_anchor(kTopBarAnchor);
  Clock_Label = label("01:00", kClock, {328, 668});
  Score_Label = label("00/00", kScore, {628, 668});
  Coin_Label = label("0", kBalance, {825, 668});
  Shop_Frame = grouped("SHOP_Frame.png", kTimeShop, {967, 91}, 1);
  Shop_Stop = grouped("SHOP_STOP.png", kTimeShop, {966, 132}, 1);
  Shop_Stop->set_opacity(50);
  Shop_Xtime = grouped("SHOP_XTIME.png", kTimeShop, {966, 50}, 1);
  Shop_Xtime->set_opacity(50);
  Target_Panel = grouped("Target_Panel.png", kScore, {612, 668}, 1);
  Target_Panel->set_anchor(kTopBarAnchor);
  Target_Icon = grouped("Target_Icon.png", kScore, {555, 668}, 1);
  Target_Icon->set_anchor(kTopBarAnchor);
  Coin_Panel = grouped("Target_Panel.png", kBalance, {812, 668}, 1);
  Coin_Panel->set_anchor(kTopBarAnchor);
  Coin_Icon = grouped("Coin_Icon.png", kBalance, {755, 668}, 1);
  Coin_Icon->set_anchor(kTopBarAnchor);

  // The item desk: a box and the ingredient in every slot.
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    Item_Boxes[static_cast<std::size_t>(n)] = sprite("Item_Box.png", desk_slot(n), 1);
    Desk_Items[static_cast<std::size_t>(n)] =
        sprite(game::format_text("Item_Desk_%d.png", n), desk_slot(n), 1);
  }

  // Hint arrows bob 5 points (unscaled) around their slot, shown only while a hint is active.
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    auto* arrow = sprite("Hint_Arrow.png", desk_slot(n), 5);
    arrow->set_anchor({0.5f, 0.0f});
    arrow->set_visible(false);
    const stage::Vec2 at = arrow->position();
    arrow->run_action(stage::repeat_forever(stage::sequence(
        stage::move_to(0.5f, {at.x, at.y - 5.0f}), stage::move_to(0.5f, {at.x, at.y + 5.0f}))));
    Hint_Arrows[static_cast<std::size_t>(n)] = arrow;
  }

  for (int n = 1; n <= game::kIngredientCount; ++n) {
    auto* step = sprite(game::format_text("Order_Step_%d.png", n), {kPark, kPark}, 1);
    step->set_scale(0.0f, 0.0f);
    Order_Steps[static_cast<std::size_t>(n)] = step;
  }

  // Drawn now and never shown: the first order of play draws a fresh one.
  Order_Method();

  Plate_Group = make_child<stage::Node>(1);
  game::ScreenScale::place_fitted(*Plate_Group, plate_fit());
  Burger_Plate = Plate_Group->make_child<stage::Sprite>(1, "Burger_Plate.png");
  Burger_Plate->set_scale(0.0f, 0.0f);
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    auto* piece =
        Plate_Group->make_child<stage::Sprite>(1, game::format_text("Big_Burger_%d.png", n));
    piece->set_position(kPark, kPark);
    piece->set_scale(0.0f, 0.0f);
    Big_Burgers[static_cast<std::size_t>(n)] = piece;
  }

  // A lock box covers every ingredient the level does not offer.
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    Locked_Boxes[static_cast<std::size_t>(n)] = sprite("LOCKED_Box.png", {kPark, kPark}, 2);
  }
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    if (game::unlock_item_flag(n) == 0) {
      Screen.place(*Locked_Boxes[static_cast<std::size_t>(n)], desk_slot(n));
    }
  }

  Pause_Button = sprite("Pause_BTN.png", {50, 660}, 5);
  for (stage::Sprite*& coin : Coins) {
    coin = sprite("Coin.png", {kPark, kPark}, 5);
    coin->set_scale(0.0f, 0.0f);
  }
  Wrong_Sign = grouped("Wrong_Sign.png", kOrderBoard, {870, 430}, 2);
  Wrong_Sign->set_scale(0.0f, 0.0f);
  Right_Sign = grouped("Right_Sign.png", kOrderBoard, {870, 430}, 2);
  Right_Sign->set_scale(0.0f, 0.0f);

  // The time shop lights up the items the level offers.
  if (Stop_Available) Shop_Stop->set_opacity(255);
  if (Xtime_Available) Shop_Xtime->set_opacity(255);

  Coin_Label->set_text(game::format_text("%d", COIN_TEMP));
  Score_Label->set_text(game::format_text("%02d/%02d", Score, TARGET_TMP));
}

game::GroupFit Play_Screen_1::plate_fit() const {
  using namespace game::groups;
  const float arms = customer_point({0, 0}).x + Rig_Screen.point(kCustomer).x -
                     kArmsReachLeft * Rig_Screen.uniform();
  return Screen.fit_group(kPlate, kPlateReachLeft, kPlateReachRight,
                          kPlateClearance * Screen.uniform(),
                          arms - kPlateClearance * Screen.uniform());
}

void Play_Screen_1::freeze_scene() {
  stage::director().pause();
  stage::director().touch().pause_listeners(this);
}

void Play_Screen_1::unfreeze_scene() {
  stage::director().resume();
  stage::director().touch().resume_listeners(this);
}

game::Popup& Play_Screen_1::open_popup(std::string_view kind) {
  if (Popup_Up) close_popup();
  Popup_Up = std::make_unique<game::Popup>(*this, Screen, kind);
  return *Popup_Up;
}

void Play_Screen_1::close_popup() {
  if (Popup_Up) Popup_Up->remove();
  Popup_Up.reset();
  static_cast<game::PopupNodes&>(*this) = {};
}
