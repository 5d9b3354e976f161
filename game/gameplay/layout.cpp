// Building the gameplay scene: the factories, the construction in its fixed order, the counter
// nodes, and the freeze that popups put on the scene.
//
// Every node of the counter is made here, once, from the rows of the layout table
// (counter_layout.h), which also lay it out again on a resize. Nodes not in use are parked at
// design point (50000, 50000) instead of being removed.
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>

#include "app/globals.h"
#include "app/look.h"
#include "gameplay/counter_frame.h"
#include "gameplay/counter_groups.h"
#include "gameplay/counter_layout.h"
#include "gameplay/level_table.h"
#include "gameplay/play_screen.h"
#include "gameplay/text_format.h"

namespace {

constexpr float kPark = game::kParkedAt;
constexpr float kCounterFontSize = 30.0f;
// The desk's two rows of boxes reach this high, in design points.
constexpr float kDeskHeight = 165.0f;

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
  return game::desk_slot(n);
}

bool Play_Screen_1::init() {
  if (!stage::Layer::init()) return false;
  set_name("Play_Screen_1");

  reset_play_state_and_target();

  Screen = game::ScreenScale::of_view();
  game::lay_out_counter_groups(Screen);
  Rig_Screen = Screen;
  Rig_Shift = 0.0f;

  apply_level_band();
  Customers.start_level(Customer_Kind_Count);
  Clock.start_level();
  Orders.start_level();

  Background = make_child<stage::Sprite>(0, "Levels_BG1.png");
  Screen.place(*Background, {512, 384});
  Screen.size_backdrop(*Background);

  build_customers();
  build_counter();
  Clock.show_on({Clock_Label, Time_Panel, Time_Scroll, Time_Circle});

  // Non-swallowing: the desk, coins, time shop and pause button are hit-tested by the layer.
  // Every finger is heard, so that two thumbs on the desk both count.
  listen_to_touches(/*every_finger=*/true);

  if (game::is_announcement_level(UNLOCK_LEVELS)) {
    once("UNLOCK_SCREEN", 0.5f, &Play_Screen_1::UNLOCK_SCREEN);
  } else {
    once("START_SCREEN", 0.5f, &Play_Screen_1::START_SCREEN);
  }

  start_blinking();
  return true;
}

void Play_Screen_1::build_customers() {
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
}

void Play_Screen_1::start_blinking() {
  // The seven blink timers; each pair keeps itself going for the life of the scene.
  once("CHAR_Close", 2.0f, &Play_Screen_1::CHAR_Close);
  once("BOY_CHAR_Close", 2.0f, &Play_Screen_1::BOY_CHAR_Close);
  once("MAN_CHAR_Close", 2.0f, &Play_Screen_1::MAN_CHAR_Close);
  once("WOMAN_CHAR_Close", 2.0f, &Play_Screen_1::WOMAN_CHAR_Close);
  once("MAN2_CHAR_Close", 2.0f, &Play_Screen_1::MAN2_CHAR_Close);
  once("MAN3_CHAR_Close", 2.0f, &Play_Screen_1::MAN3_CHAR_Close);
  once("WOMAN2_CHAR_Close", 2.0f, &Play_Screen_1::WOMAN2_CHAR_Close);
}

void Play_Screen_1::build_counter() {
  for (const game::CounterPiece& piece : game::counter_pieces()) build_piece(piece);
  dress_counter();
  Orders.show_on({Order_Steps, Order_Scroll});
  // Drawn now and never shown: the first order of play draws a fresh one.
  Orders.draw();
  build_coins();
  build_plate();
  Coin_Label->set_text(game::format_text("%d", COIN_TEMP));
  Score_Label->set_text(game::format_text("%02d/%02d", Score, TARGET_TMP));
}

void Play_Screen_1::build_piece(const game::CounterPiece& piece) {
  game::CounterNodes& nodes = *this;
  if (piece.label != nullptr) {
    auto* node = make_child<stage::Label>(piece.z, piece.image, game::kFontFile, kCounterFontSize);
    place_piece(*node, piece, 0);
    size_piece(*node, piece);
    node->set_color(game::kBlack);
    nodes.*piece.label = node;
  } else if (piece.sprite != nullptr) {
    nodes.*piece.sprite = make_piece_sprite(piece, piece.image, 0);
  } else {
    for (int n = 1; n <= game::kIngredientCount; ++n) {
      (nodes.*piece.family)[static_cast<std::size_t>(n)] =
          make_piece_sprite(piece, game::format_text(piece.image, n), n);
    }
  }
}

stage::Sprite* Play_Screen_1::make_piece_sprite(const game::CounterPiece& piece,
                                                const std::string& image, int slot) {
  auto* node = make_child<stage::Sprite>(piece.z, image);
  place_piece(*node, piece, slot);
  size_piece(*node, piece);
  if (piece.pin != stage::Vec2{0.5f, 0.5f}) node->set_anchor(piece.pin);
  if (piece.bobs) bob(*node);
  return node;
}

void Play_Screen_1::place_piece(stage::Node& node, const game::CounterPiece& piece,
                                int slot) const {
  switch (piece.rule) {
    case game::PieceRule::Group:
      Screen.place_in(node, piece.group, piece.at);
      break;
    case game::PieceRule::Backdrop:
    case game::PieceRule::Parked:
      Screen.place(node, piece.at);
      break;
    case game::PieceRule::DeskSlot:
      node.set_position(game::desk_point(Screen, slot));
      break;
  }
}

void Play_Screen_1::size_piece(stage::Node& node, const game::CounterPiece& piece) const {
  if (piece.hidden) {
    node.set_scale(0.0f, 0.0f);
  } else if (piece.rule == game::PieceRule::Backdrop) {
    Screen.size_backdrop(node);
  } else if (piece.rule == game::PieceRule::DeskSlot) {
    node.set_scale(Screen.hand() * Screen.uniform());
  } else if (piece.rule == game::PieceRule::Group) {
    node.set_scale(Screen.group_scale(piece.group));
  }
}

void Play_Screen_1::bob(stage::Node& node) {
  const stage::Vec2 at = node.position();
  node.run_action(stage::repeat_forever(stage::sequence(
      stage::move_to(0.5f, {at.x, at.y - 5.0f}), stage::move_to(0.5f, {at.x, at.y + 5.0f}))));
}

void Play_Screen_1::dress_counter() {
  Order_Scroll->set_color(game::kGreen);
  Time_Scroll->set_color(game::kGreen);
  Time_Circle->set_color(game::kRed);
  Ice_Panel_1->set_visible(false);
  Ice_Panel_2->set_visible(false);
  // The time shop lights up the items the level offers.
  Shop_Stop->set_opacity(Stop_Available ? 255 : 50);
  Shop_Xtime->set_opacity(Xtime_Available ? 255 : 50);
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    Hint_Arrows[static_cast<std::size_t>(n)]->set_visible(false);
    // A lock box covers every ingredient the level does not offer; the others wait parked.
    if (game::unlock_item_flag(n) != 0) {
      Screen.place(*Locked_Boxes[static_cast<std::size_t>(n)], {kPark, kPark});
    }
  }
}

void Play_Screen_1::build_coins() {
  for (stage::Sprite*& coin : Coins) {
    coin = make_child<stage::Sprite>(5, "Coin.png");
    Screen.place(*coin, {kPark, kPark});
    coin->set_scale(0.0f, 0.0f);
  }
}

void Play_Screen_1::build_plate() {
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
}

game::GroupFit Play_Screen_1::plate_fit() const {
  using namespace game::groups;
  const float arms = customer_point({0, 0}).x + Rig_Screen.point(kCustomer).x -
                     kArmsReachLeft * Rig_Screen.uniform();
  // On a phone the plate grows with the desk, so that every ingredient on it is drawn at least
  // as large as its desk icon where the room allows; it is lifted as much as the desk grew.
  game::GroupFit fit = Screen.fit_group(kPlate, kPlateReachLeft, kPlateReachRight,
                                        Screen.point(0, 0).x + kPlateClearance * Screen.uniform(),
                                        arms - kPlateClearance * Screen.uniform(), Screen.hand());
  fit.at.y += Screen.safe().bottom + (Screen.hand() - 1.0f) * kDeskHeight * Screen.uniform();
  return fit;
}

float Play_Screen_1::plate_piece_scale() const {
  // On every screen: where the plate is shrunk to fit beside the customer (5:4, 4:3) or the
  // desk grew for a finger (a phone), its ingredients are drawn larger to make up for it.
  if (Plate_Group == nullptr || Plate_Group->scale_x() <= 0.0f) return 1.0f;
  // The largest ratio of a desk icon's size to its plate picture's, so that every ingredient on
  // the plate covers at least as much as its icon on the desk.
  float ratio = 1.0f;
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (Desk_Items[i] == nullptr || Big_Burgers[i] == nullptr) continue;
    const stage::Size icon = Desk_Items[i]->content_size();
    const stage::Size piece = Big_Burgers[i]->content_size();
    if (piece.width * piece.height <= 0.0f) continue;
    ratio = std::max(ratio, std::sqrt(icon.width * icon.height / (piece.width * piece.height)));
  }
  const float desk = Screen.hand() * Screen.uniform();
  return std::max(1.0f, desk * ratio / Plate_Group->scale_x());
}

void Play_Screen_1::keep_on_tray(stage::Sprite& piece, float scale) {
  using namespace game::groups;
  const float half = piece.content_size().width * scale / 2.0f;
  const stage::Vec2 at = piece.position();
  const float left = -kPlateReachLeft + half;
  const float right = std::max(left, kPlateReachRight - half);
  piece.set_position(std::clamp(at.x, left, right), at.y);
}

void Play_Screen_1::freeze_scene() {
  // A frozen layer hears no touch end: the pictures under the fingers let go now.
  Held_Presses.release_all();
  stage::director().pause();
  stage::director().touch().pause_listeners(this);
}

void Play_Screen_1::unfreeze_scene() {
  stage::director().resume();
  stage::director().touch().resume_listeners(this);
}

game::Popup& Play_Screen_1::open_popup(std::string_view kind) {
  if (Popup_Up) close_popup();
  Popup_Up = std::make_unique<game::Popup>(*this, Screen.for_popup(), kind);
  return *Popup_Up;
}

void Play_Screen_1::close_popup() {
  if (Popup_Up) Popup_Up->remove();
  Popup_Up.reset();
  static_cast<game::PopupNodes&>(*this) = {};
}
