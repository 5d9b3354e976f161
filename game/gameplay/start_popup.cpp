// The level start popup: the level number, the balance, the target and the three boosters, over
// a frozen scene. Its play button closes it and sets the level going 1.5 s later.
#include <array>
#include <memory>
#include <string>

#include "app/globals.h"
#include "app/sound.h"
#include "gameplay/play_screen.h"
#include "gameplay/text_format.h"

namespace {

constexpr stage::Color3 kWhite{255, 255, 255};
constexpr stage::Color3 kBlack{0, 0, 0};
constexpr const char* kFont = "Runners.ttf";
constexpr std::uint8_t kDimmed = 100;

// The popup nodes that grow in and shrink away together, in the order they are animated.
std::array<stage::Node*, 7> growing_parts(const Play_Screen_1& popup) {
  return {popup.Start_Panel,       popup.Start_Coin_Frame,   popup.Start_Target_Frame,
          popup.Start_Level_Label, popup.Start_Target_Label, popup.Start_Coin_Label,
          popup.Start_Menu};
}

}  // namespace

void Play_Screen_1::START_SCREEN(float) {
  game::play_sound("start.mp3");
  Popup_Shown = "start";
  Start_Closing = 0;

  const stage::Vec2 centre = design(512, 384);
  Start_Backdrop = make_child<stage::Sprite>(50, "GameOver_Bg.png");
  Start_Backdrop->set_position(centre);
  Start_Backdrop->set_scale(Scale_X, Scale_Y);
  Start_Backdrop->set_opacity(0);

  // Everything else grows from nothing.
  auto sprite = [this](const char* image, stage::Vec2 at) {
    auto* node = make_child<stage::Sprite>(51, image);
    node->set_position(at);
    node->set_scale(0.0f, 0.0f);
    return node;
  };
  auto label = [this](const std::string& text, float size, stage::Color3 colour, stage::Vec2 at) {
    auto* node = make_child<stage::Label>(51, text, kFont, size);
    node->set_position(at);
    node->set_scale(0.0f, 0.0f);
    node->set_color(colour);
    return node;
  };
  Start_Panel = sprite("START_Frame.png", centre);
  Start_Coin_Frame = sprite("START_coin_Frame.png", design(512, 480));
  Start_Target_Frame = sprite("START_target_Frame.png", design(512, 400));
  Start_Level_Label =
      label(game::format_text("LEVEL :- %d", LEVEL_LBL_TMP), 50.0f, kWhite, design(512, 580));
  Start_Coin_Label = label(game::format_text("%d", COIN_TEMP), 40.0f, kBlack, design(532, 475));
  Start_Target_Label = label(game::format_text("%d", TARGET_TMP), 40.0f, kBlack, design(532, 395));

  // The menu itself carries the screen scale, so its buttons sit at their design points inside
  // it: scaling their positions as well would push them outward twice on wide screens.
  auto button = [](const char* image, stage::MenuItemImage::Callback on_click, stage::Vec2 at) {
    auto item = std::make_unique<stage::MenuItemImage>(image, image, std::move(on_click));
    item->set_position(at);
    return item;
  };
  auto menu = std::make_unique<stage::Menu>();
  menu->set_position(0.0f, 0.0f);
  Start_Play_Item = menu->add_item(
      button("Play_Popup.png", [this](stage::Node* sender) { START_Method(sender); }, {512, 200}));
  Start_Hint_Item = menu->add_item(button(
      "Hint_BTN.png", [this](stage::Node* sender) { START_Hint_Method(sender); }, {412, 300}));
  Start_Magnet_Item = menu->add_item(button(
      "Magnet_BTN.png", [this](stage::Node* sender) { START_Magnet_Method(sender); }, {512, 300}));
  Start_Heart_Item = menu->add_item(button(
      "Heart_BTN.png", [this](stage::Node* sender) { START_Heart_Method(sender); }, {612, 300}));
  menu->set_scale(0.0f, 0.0f);
  Start_Menu = add_child(std::move(menu), 51);

  // A booster the level does not offer is dimmed; pressing it does nothing.
  if (Hint_Available == 0) Start_Hint_Item->set_opacity(kDimmed);
  if (Magnet_Available == 0) Start_Magnet_Item->set_opacity(kDimmed);
  if (Heart_Available == 0) Start_Heart_Item->set_opacity(kDimmed);

  Start_Backdrop->run_action(stage::fade_in(0.5f));
  for (stage::Node* node : growing_parts(*this)) {
    node->run_action(stage::ease_bounce_out(stage::scale_to(0.5f, Scale_X, Scale_Y)));
  }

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

  Start_Backdrop->run_action(stage::fade_out(0.5f));
  for (stage::Node* node : growing_parts(*this)) {
    node->run_action(stage::ease_bounce_out(stage::scale_to(0.5f, 0.0f, 0.0f)));
  }
  once("START_Play_Method", 0.5f, &Play_Screen_1::START_Play_Method);
}

void Play_Screen_1::START_Play_Method(float) {
  // The buttons leave with their menu.
  if (Start_Menu != nullptr) {
    Start_Backdrop->remove_from_parent();
    for (stage::Node* node : growing_parts(*this)) node->remove_from_parent();
  }
  Start_Backdrop = nullptr;
  Start_Panel = nullptr;
  Start_Coin_Frame = nullptr;
  Start_Target_Frame = nullptr;
  Start_Level_Label = nullptr;
  Start_Target_Label = nullptr;
  Start_Coin_Label = nullptr;
  Start_Play_Item = nullptr;
  Start_Hint_Item = nullptr;
  Start_Magnet_Item = nullptr;
  Start_Heart_Item = nullptr;
  Start_Menu = nullptr;
  Start_Closing = 0;
  Popup_Shown = "";

  // A freeze bought while the popup closed holds the clock until its 20 s have run.
  if (Stop_Active == 0) {
    every("Timer", 1.0f, &Play_Screen_1::Timer);
    every("Scroll_Timer", 1.0f, &Play_Screen_1::Scroll_Timer);
  }
  once("START_SCROLL", 1.0f, &Play_Screen_1::START_SCROLL);
  once("ORDER_LIST", 1.0f, &Play_Screen_1::ORDER_LIST);
  once("CHAR_SHOW", 1.0f, &Play_Screen_1::CHAR_SHOW);
  // Runs after the three above in the same pass, once the first customer's countdown is set up.
  once("STOP_Hold_At_Start", 1.0f, &Play_Screen_1::STOP_Hold_At_Start);
}
