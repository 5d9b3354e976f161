#include "gameplay/counter_layout.h"

#include <array>

#include "gameplay/counter_groups.h"

namespace game {

namespace {

using N = CounterNodes;
using namespace groups;

// Panels of the top bar stand a little below their centre line.
constexpr stage::Vec2 kTopBar{0.5f, 0.4f};
constexpr stage::Vec2 kCentre{0.5f, 0.5f};
constexpr stage::Vec2 kPark{kParkedAt, kParkedAt};

constexpr CounterPiece sprite(stage::Sprite* N::*node, const char* image, stage::Vec2 group,
                              stage::Vec2 at, int z = 1, stage::Vec2 pin = kCentre) {
  return {node, nullptr, nullptr, image, PieceRule::Group, group, at, z, pin};
}
constexpr CounterPiece backdrop(stage::Sprite* N::*node, const char* image, stage::Vec2 at,
                                stage::Vec2 pin = kCentre) {
  return {node, nullptr, nullptr, image, PieceRule::Backdrop, at, at, 1, pin};
}
constexpr CounterPiece label(stage::Label* N::*node, const char* text, stage::Vec2 group,
                             stage::Vec2 at, int z = 2) {
  return {nullptr, node, nullptr, text, PieceRule::Group, group, at, z};
}
constexpr CounterPiece at_desk(PerIngredient<stage::Sprite*> N::*nodes, const char* image,
                               int z = 1) {
  return {nullptr, nullptr, nodes, image, PieceRule::DeskSlot, {}, {}, z};
}
constexpr CounterPiece hidden(CounterPiece piece) {
  piece.hidden = true;
  return piece;
}

constexpr auto kPieces = std::to_array<CounterPiece>({
    backdrop(&N::Desk_Panel, "Desk_Panel.png", {512, 384}),
    sprite(&N::Order_Panel, "Order_Panel.png", kOrderBoard, {870, 430}),
    sprite(&N::Order_Scroll_Up, "Order_Scroll_UP.png", kOrderBoard, {706, 428}),
    sprite(&N::Order_Scroll, "Order_Scroll.png", kOrderBoard, {706, 283}, 1, {0.5f, 0.0f}),
    sprite(&N::Ice_Panel_2, "Ice_Panel_2.png", kOrderBoard, {707, 413}, 3),
    sprite(&N::Ice_Panel_1, "Ice_Panel_1.png", kClock, {322, 675}, 3),
    backdrop(&N::Up_Panel, "Up_Panel.png", {512, 768}, {0.5f, 1.0f}),
    sprite(&N::Time_Panel, "Time_Panel.png", kClock, {312, 668}, 1, kTopBar),
    sprite(&N::Time_Scroll, "Time_Scroll.png", kClock, {125, 674}, 1, {0.0f, 0.5f}),
    // The alarm circle waits off screen at its natural size until the last tenth of the clock.
    {&N::Time_Circle, nullptr, nullptr, "Time_Circle.png", PieceRule::Parked, kClock, kPark, 1,
     kCentre, false, true},
    sprite(&N::Time_Icon, "Time_Icon.png", kClock, {125, 668}, 1, kTopBar),
    // Above the clock's frost (z 3), so that the frozen clock still reads.
    label(&N::Clock_Label, "01:00", kClock, {328, 668}, 4),
    label(&N::Score_Label, "00/00", kScore, {628, 668}),
    label(&N::Coin_Label, "0", kBalance, {825, 668}),
    sprite(&N::Shop_Frame, "SHOP_Frame.png", kTimeShop, {967, 91}),
    sprite(&N::Shop_Stop, "SHOP_STOP.png", kTimeShop, {966, 132}),
    sprite(&N::Shop_Xtime, "SHOP_XTIME.png", kTimeShop, {966, 50}),
    sprite(&N::Target_Panel, "Target_Panel.png", kScore, {612, 668}, 1, kTopBar),
    sprite(&N::Target_Icon, "Target_Icon.png", kScore, {555, 668}, 1, kTopBar),
    sprite(&N::Coin_Panel, "Target_Panel.png", kBalance, {812, 668}, 1, kTopBar),
    sprite(&N::Coin_Icon, "Coin_Icon.png", kBalance, {755, 668}, 1, kTopBar),
    // The item desk, slot by slot: the box, the ingredient, its hint arrow (shown only while a
    // hint is active) and the lock box over an ingredient the level does not offer.
    at_desk(&N::Item_Boxes, "Item_Box.png"),
    at_desk(&N::Desk_Items, "Item_Desk_%d.png"),
    {nullptr,
     nullptr,
     &N::Hint_Arrows,
     "Hint_Arrow.png",
     PieceRule::DeskSlot,
     {},
     {},
     5,
     {0.5f, 0.0f},
     false,
     true,
     true},
    at_desk(&N::Locked_Boxes, "LOCKED_Box.png", 2),
    // The order board's steps, popped up by each new order.
    {nullptr, nullptr, &N::Order_Steps, "Order_Step_%d.png", PieceRule::Parked, kOrderBoard, kPark,
     1, kCentre, true, true},
    sprite(&N::Pause_Button, "Pause_BTN.png", kPause, kPause, 5),
    hidden(sprite(&N::Wrong_Sign, "Wrong_Sign.png", kOrderBoard, {870, 430}, 2)),
    hidden(sprite(&N::Right_Sign, "Right_Sign.png", kOrderBoard, {870, 430}, 2)),
});

}  // namespace

std::span<const CounterPiece> counter_pieces() {
  return kPieces;
}

stage::Vec2 desk_slot(int n) {
  const int column = (n + 1) / 2;
  const float x = 60.0f + 100.0f * static_cast<float>(column - 1);
  const float y = (n % 2 == 1) ? 126.0f : 43.0f;
  return {x, y};
}

}  // namespace game
