// The gameplay scene's data, in four groups: the level's configuration, the play state, the
// nodes of the counter and the nodes of the popup that is up. The scene keeps them to itself;
// the rest of the game and the tests read them through the scene's const views.
#pragma once

#include <array>
#include <cstdint>

#include "gameplay/customer_rig.h"
#include "stage/node_handle.h"
#include "stage/stage.h"

namespace game {

// Array families are indexed by ingredient number 1..18 (entry 0 unused).
template <class T>
using PerIngredient = std::array<T, 19>;

// Set once while the scene is built, from the level table; only read afterwards.
struct LevelConfig {
  std::int32_t Customer_Kind_Count = 0;
  std::uint8_t Stop_Available = 0;
  std::uint8_t Xtime_Available = 0;
  std::uint8_t Hint_Available = 0;
  std::uint8_t Magnet_Available = 0;
  std::uint8_t Heart_Available = 0;
  std::int32_t Coin_Score_Tier = 0;
  std::int32_t Unlock_Picture_Number = 0;
};

// What changes while a level is played.
struct PlayState {
  std::uint8_t Target_Effect_Pending = 0;
  std::uint8_t Heart_Active = 0;
  std::uint8_t Magnet_Active = 0;
  std::uint8_t Stop_Active = 0;
  std::uint8_t Hint_Active = 0;
  std::uint8_t Touch_Enabled = 0;
  std::int32_t Score = 0;
  std::int32_t Next_Coin_Slot = 0;
  std::int32_t Served_Size = 0;
  std::uint8_t Coin_1_Out = 0;
  std::uint8_t Coin_2_Out = 0;
  std::uint8_t Coin_3_Out = 0;
  // Game time at which each slot's collected coins (slots 1..3) reach the balance, so that a
  // change of the view's size can send a coin still in the air on to the balance's new place.
  std::array<double, 4> Coin_Flight_Ends{};
  // The coins collected and still in the air, by slot and in all: the balance on screen shows
  // the stored one less these, and counts up to it as each slot's coins land.
  std::array<std::int32_t, 4> Coin_Flight_Worth{};
  std::int32_t Coins_In_Flight = 0;
  // The balance the coin panel shows right now.
  std::int32_t Shown_Balance = 0;
  // The coins this level has added so far (served burgers and collected coins), which the
  // level-complete popup counts up.
  std::int32_t Coins_Earned = 0;
  PerIngredient<std::int32_t> Plate_Items{};
  std::int32_t Plate_Count = 0;
  stage::Vec2 Touch_Point{};
  // 1 from the play press until the start popup is gone: a booster press while the popup
  // shrinks would re-arm the freeze and strand the level paused, so it is refused then.
  std::uint8_t Start_Closing = 0;

  // The out flag of coin slot 1..3 (Coin_1_Out, Coin_2_Out, Coin_3_Out).
  std::uint8_t coin_out(int slot) const {
    return slot == 1 ? Coin_1_Out : slot == 2 ? Coin_2_Out : Coin_3_Out;
  }
  std::uint8_t& coin_out(int slot) {
    return slot == 1 ? Coin_1_Out : slot == 2 ? Coin_2_Out : Coin_3_Out;
  }
};

// The nodes of the counter, owned by the scene graph. They are made once when the scene is
// built and stay for the whole level (idle ones are parked off screen); only the particle
// bursts remove themselves, so they are held by checked handles.
struct CounterNodes {
  stage::Sprite* Background = nullptr;
  // Customer rigs and their root layers, indexed by CustomerKind value (built in kRigBuildOrder).
  std::array<CustomerRig, kCustomerKindCount> Customer_Rigs{};
  std::array<stage::Layer*, kCustomerKindCount> Customer_Layers{};
  stage::Sprite* Desk_Panel = nullptr;
  stage::Sprite* Order_Panel = nullptr;
  stage::Sprite* Order_Scroll_Up = nullptr;
  stage::Sprite* Order_Scroll = nullptr;
  stage::Sprite* Ice_Panel_2 = nullptr;
  stage::Sprite* Ice_Panel_1 = nullptr;
  stage::Sprite* Up_Panel = nullptr;
  stage::Sprite* Time_Panel = nullptr;
  stage::Sprite* Time_Scroll = nullptr;
  stage::Sprite* Time_Circle = nullptr;
  stage::Sprite* Time_Icon = nullptr;
  stage::Label* Clock_Label = nullptr;
  stage::Label* Score_Label = nullptr;
  stage::Label* Coin_Label = nullptr;
  stage::Sprite* Shop_Frame = nullptr;
  stage::Sprite* Shop_Stop = nullptr;
  stage::Sprite* Shop_Xtime = nullptr;
  stage::Sprite* Target_Panel = nullptr;
  stage::Sprite* Target_Icon = nullptr;
  stage::Sprite* Coin_Panel = nullptr;
  stage::Sprite* Coin_Icon = nullptr;
  PerIngredient<stage::Sprite*> Item_Boxes{};
  PerIngredient<stage::Sprite*> Desk_Items{};
  PerIngredient<stage::Sprite*> Hint_Arrows{};
  PerIngredient<stage::Sprite*> Order_Steps{};
  // The plate and the ingredients on it hang on Plate_Group (counter_groups.h).
  stage::Node* Plate_Group = nullptr;
  stage::Sprite* Burger_Plate = nullptr;
  PerIngredient<stage::Sprite*> Big_Burgers{};
  PerIngredient<stage::Sprite*> Locked_Boxes{};
  stage::Sprite* Pause_Button = nullptr;
  // Two sprites per coin slot k = 1..3: Coins[2(k-1)] the counter coin, Coins[2(k-1)+1] the
  // second coin shown for premium customers.
  std::array<stage::Sprite*, 6> Coins{};
  stage::Sprite* Wrong_Sign = nullptr;
  // "+N" rising from the plate when a burger is served; made at the first serve.
  stage::Label* Points_Won = nullptr;
  stage::Sprite* Right_Sign = nullptr;
  stage::NodeHandle<stage::ParticleEmitter> Heart_Burst;
  stage::NodeHandle<stage::ParticleEmitter> Coin_Burst;

  stage::Sprite* counter_coin(int slot) const {
    return Coins[static_cast<std::size_t>(2 * (slot - 1))];
  }
  stage::Sprite* second_coin(int slot) const {
    return Coins[static_cast<std::size_t>(2 * (slot - 1) + 1)];
  }
};

// The named nodes of the popups, built on demand by the popup helper; every handle is empty
// while its popup is not up.
struct PopupNodes {
  stage::NodeHandle<stage::Sprite> Start_Backdrop;
  stage::NodeHandle<stage::Sprite> Start_Panel;
  stage::NodeHandle<stage::Sprite> Start_Coin_Frame;
  stage::NodeHandle<stage::Sprite> Start_Target_Frame;
  stage::NodeHandle<stage::Label> Start_Level_Label;
  stage::NodeHandle<stage::Label> Start_Coin_Label;
  stage::NodeHandle<stage::Label> Start_Target_Label;
  stage::NodeHandle<stage::MenuItemImage> Start_Play_Item;
  stage::NodeHandle<stage::MenuItemImage> Start_Hint_Item;
  stage::NodeHandle<stage::MenuItemImage> Start_Magnet_Item;
  stage::NodeHandle<stage::MenuItemImage> Start_Heart_Item;
  stage::NodeHandle<stage::Menu> Start_Menu;

  stage::NodeHandle<stage::Sprite> Complete_Backdrop;
  stage::NodeHandle<stage::Sprite> Complete_Panel;
  stage::NodeHandle<stage::Sprite> Complete_Star_1;
  stage::NodeHandle<stage::Sprite> Complete_Star_2;
  stage::NodeHandle<stage::Sprite> Complete_Star_3;
  stage::NodeHandle<stage::Sprite> Complete_Coin_Frame;
  stage::NodeHandle<stage::Sprite> Complete_Target_Frame;
  stage::NodeHandle<stage::Label> Complete_Coin_Label;
  stage::NodeHandle<stage::Label> Complete_Target_Label;
  stage::NodeHandle<stage::MenuItemImage> Complete_Home_Item;
  stage::NodeHandle<stage::MenuItemImage> Complete_Next_Item;
  stage::NodeHandle<stage::Menu> Complete_Menu;

  stage::NodeHandle<stage::Sprite> Over_Backdrop;
  stage::NodeHandle<stage::Sprite> Over_Panel;
  stage::NodeHandle<stage::Sprite> Over_Coin_Frame;
  stage::NodeHandle<stage::Sprite> Over_Target_Frame;
  stage::NodeHandle<stage::Label> Over_Coin_Label;
  stage::NodeHandle<stage::Label> Over_Target_Label;
  stage::NodeHandle<stage::MenuItemImage> Over_Home_Item;
  stage::NodeHandle<stage::MenuItemImage> Over_Restart_Item;
  stage::NodeHandle<stage::Menu> Over_Menu;

  stage::NodeHandle<stage::Sprite> Pause_Backdrop;
  stage::NodeHandle<stage::Sprite> Pause_Panel;
  stage::NodeHandle<stage::MenuItemImage> Pause_Home_Item;
  stage::NodeHandle<stage::MenuItemImage> Pause_Restart_Item;
  stage::NodeHandle<stage::MenuItemImage> Pause_Play_Item;
  stage::NodeHandle<stage::MenuItemImage> Pause_Sound_Item;
  stage::NodeHandle<stage::Menu> Pause_Menu;

  stage::NodeHandle<stage::Sprite> Unlock_Backdrop;
  stage::NodeHandle<stage::Sprite> Unlock_Panel;
  stage::NodeHandle<stage::Sprite> Unlock_Badge;
  stage::NodeHandle<stage::Sprite> Unlock_Image;
  stage::NodeHandle<stage::Label> Unlock_Title;
  // What is new, in words, under the picture.
  stage::NodeHandle<stage::Label> Unlock_Text;
  stage::NodeHandle<stage::MenuItemImage> Unlock_OK_Item;
  stage::NodeHandle<stage::Menu> Unlock_Menu;
};

}  // namespace game
