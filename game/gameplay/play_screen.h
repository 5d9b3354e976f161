// The gameplay scene: one layer holding the whole burger counter. Its behaviour is spread over
// the files of this folder, one concern each (level table, layout, customers, orders, desk input,
// serving, coins, boosters and start popup, clock and time shop, results, pause, unlock).
//
// Every node is made once when the scene is built and afterwards only moved, scaled, shown,
// hidden, re-imaged or animated; idle nodes are parked at design point (50000, 50000).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "gameplay/customer_rig.h"
#include "gameplay/popup.h"
#include "gameplay/screen_scale.h"
#include "stage/stage.h"

class Play_Screen_1 : public stage::Layer {
 public:
  // Array families are indexed by ingredient number 1..18 (entry 0 unused).
  template <class T>
  using PerIngredient = std::array<T, 19>;

  // A new scene holding a new gameplay layer; nullptr if the layer cannot be built.
  static std::unique_ptr<stage::Scene> createScene();
  // Allocates and builds the layer; nullptr if allocation or construction fails.
  static std::unique_ptr<Play_Screen_1> create();

  ~Play_Screen_1() override;
  bool init() override;
  bool on_touch_began(const stage::Touch& touch) override;
  void on_touch_moved(const stage::Touch& touch) override;
  void on_touch_ended(const stage::Touch& touch) override;
  void report_state(stage::StateWriter& out) const override;

  // --- Screen scale ---------------------------------------------------------------------------
  stage::Size Visible_Size{};
  float Scale_X = 0.0f;
  float Scale_Y = 0.0f;
  // Design point -> layer point: (x * Scale_X, y * Scale_Y).
  stage::Vec2 design(float x, float y) const { return {x * Scale_X, y * Scale_Y}; }

  // --- Level configuration (set once while building) ------------------------------------------
  std::int32_t Customer_Kind_Count = 0;
  std::uint8_t Stop_Available = 0;
  std::uint8_t Xtime_Available = 0;
  std::uint8_t Hint_Available = 0;
  std::uint8_t Magnet_Available = 0;
  std::uint8_t Heart_Available = 0;
  std::int32_t Coin_Score_Tier = 0;
  std::int32_t Unlock_Picture_Number = 0;

  // --- Play state -----------------------------------------------------------------------------
  std::int32_t Customer_Kind = 0;
  std::uint8_t Premium_Customer = 0;
  std::uint8_t Target_Effect_Pending = 0;
  std::uint8_t Heart_Active = 0;
  std::uint8_t Magnet_Active = 0;
  std::uint8_t Stop_Active = 0;
  std::uint8_t Hint_Active = 0;
  std::uint8_t Touch_Enabled = 0;
  std::int32_t Time_Alarm_Shown = 0;
  float Time_Bar_Fraction = 0.0f;
  float Patience_Bar_Fraction = 0.0f;
  float Patience_Left = 0.0f;
  std::int32_t Seconds_Left = 0;
  std::int32_t Score = 0;
  std::int32_t Next_Coin_Slot = 0;
  std::int32_t Served_Size = 0;
  std::uint8_t Coin_1_Out = 0;
  std::uint8_t Coin_2_Out = 0;
  std::uint8_t Coin_3_Out = 0;
  PerIngredient<std::int32_t> Plate_Items{};
  std::int32_t Plate_Count = 0;
  PerIngredient<std::int32_t> Order_Items{};
  std::int32_t Order_Length = 0;
  std::int32_t Order_Cursor_X = 0;
  std::int32_t Order_Cursor_Y = 0;
  stage::Vec2 Touch_Point{};

  // --- Nodes of the counter (owned by the scene graph) ----------------------------------------
  stage::Sprite* Background = nullptr;
  // Customer rigs and their root layers, indexed by CustomerKind value (built in kRigBuildOrder).
  std::array<game::CustomerRig, game::kCustomerKindCount> Customer_Rigs{};
  std::array<stage::Layer*, game::kCustomerKindCount> Customer_Layers{};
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
  stage::Sprite* Burger_Plate = nullptr;
  PerIngredient<stage::Sprite*> Big_Burgers{};
  PerIngredient<stage::Sprite*> Locked_Boxes{};
  stage::Sprite* Pause_Button = nullptr;
  // Two sprites per coin slot k = 1..3: Coins[2(k-1)] the counter coin, Coins[2(k-1)+1] the
  // second coin shown for premium customers.
  std::array<stage::Sprite*, 6> Coins{};
  stage::Sprite* counter_coin(int slot) const {
    return Coins[static_cast<std::size_t>(2 * (slot - 1))];
  }
  stage::Sprite* second_coin(int slot) const {
    return Coins[static_cast<std::size_t>(2 * (slot - 1) + 1)];
  }
  // The out flag of coin slot 1..3 (Coin_1_Out, Coin_2_Out, Coin_3_Out).
  std::uint8_t& coin_out(int slot) {
    return slot == 1 ? Coin_1_Out : slot == 2 ? Coin_2_Out : Coin_3_Out;
  }
  stage::Sprite* Wrong_Sign = nullptr;
  stage::Sprite* Right_Sign = nullptr;
  stage::ParticleEmitter* Heart_Burst = nullptr;
  stage::ParticleEmitter* Coin_Burst = nullptr;

  // --- Popup nodes (built on demand) ----------------------------------------------------------
  stage::Sprite* Start_Backdrop = nullptr;
  stage::Sprite* Start_Panel = nullptr;
  stage::Sprite* Start_Coin_Frame = nullptr;
  stage::Sprite* Start_Target_Frame = nullptr;
  stage::Label* Start_Level_Label = nullptr;
  stage::Label* Start_Coin_Label = nullptr;
  stage::Label* Start_Target_Label = nullptr;
  stage::MenuItemImage* Start_Play_Item = nullptr;
  stage::MenuItemImage* Start_Hint_Item = nullptr;
  stage::MenuItemImage* Start_Magnet_Item = nullptr;
  stage::MenuItemImage* Start_Heart_Item = nullptr;
  stage::Menu* Start_Menu = nullptr;
  // 1 from the play press until the start popup is gone: a booster press while the popup
  // shrinks would re-arm the freeze and strand the level paused, so it is refused then.
  std::uint8_t Start_Closing = 0;

  stage::Sprite* Complete_Backdrop = nullptr;
  stage::Sprite* Complete_Panel = nullptr;
  stage::Sprite* Complete_Star_1 = nullptr;
  stage::Sprite* Complete_Star_2 = nullptr;
  stage::Sprite* Complete_Star_3 = nullptr;
  stage::Sprite* Complete_Coin_Frame = nullptr;
  stage::Sprite* Complete_Target_Frame = nullptr;
  stage::Label* Complete_Coin_Label = nullptr;
  stage::Label* Complete_Target_Label = nullptr;
  stage::MenuItemImage* Complete_Home_Item = nullptr;
  stage::MenuItemImage* Complete_Next_Item = nullptr;
  stage::Menu* Complete_Menu = nullptr;

  stage::Sprite* Over_Backdrop = nullptr;
  stage::Sprite* Over_Panel = nullptr;
  stage::Sprite* Over_Coin_Frame = nullptr;
  stage::Sprite* Over_Target_Frame = nullptr;
  stage::Label* Over_Coin_Label = nullptr;
  stage::Label* Over_Target_Label = nullptr;
  stage::MenuItemImage* Over_Home_Item = nullptr;
  stage::MenuItemImage* Over_Restart_Item = nullptr;
  stage::Menu* Over_Menu = nullptr;

  stage::Sprite* Pause_Backdrop = nullptr;
  stage::Sprite* Pause_Panel = nullptr;
  stage::MenuItemImage* Pause_Home_Item = nullptr;
  stage::MenuItemImage* Pause_Restart_Item = nullptr;
  stage::MenuItemImage* Pause_Play_Item = nullptr;
  stage::Menu* Pause_Menu = nullptr;

  stage::Sprite* Unlock_Backdrop = nullptr;
  stage::Sprite* Unlock_Panel = nullptr;
  stage::Sprite* Unlock_Badge = nullptr;
  stage::Sprite* Unlock_Image = nullptr;
  stage::Label* Unlock_Title = nullptr;
  stage::MenuItemImage* Unlock_OK_Item = nullptr;
  stage::Menu* Unlock_Menu = nullptr;

  // Which popup is up, for the headless state record: "", "unlock", "start", "pause",
  // "complete" or "over".
  std::string_view Popup_Shown;
  // The popup that is up, if any.
  std::unique_ptr<game::Popup> Popup_Up;
  // Builds the backdrop of a new popup of `kind` (closing one still up) and makes it the one up.
  game::Popup& open_popup(std::string_view kind);
  // Removes every node of the popup that is up and empties every field naming one.
  void close_popup();

  // --- Level table and layout (level_table.cpp, layout.cpp) -----------------------------------
  void reset_play_state_and_target();
  void apply_level_band();
  void build_counter();
  // Design point of desk slot n (1..18): nine columns 100 points apart, odd n in the top row at
  // y = 126, even n in the bottom row at y = 43.
  static stage::Vec2 desk_slot(int n);

  // --- Customer rigs (customer_rigs.cpp, customer_animations.cpp) -----------------------------
  void build_rig(game::CustomerKind kind);
  void idle_animation(int kind);
  void impatient_animation(int kind);
  void smile(int kind);
  void blink_close(int kind);
  void blink_open(int kind);
  void CHAR_GIRLS_START_ACTION();
  void CHAR_BOY_START_ACTION();
  void CHAR_MAN_START_ACTION();
  void CHAR_WOMAN_START_ACTION();
  void CHAR_MAN2_START_ACTION();
  void CHAR_MAN3_START_ACTION();
  void CHAR_WOMAN2_START_ACTION();
  void CHAR_GIRLS_ACTION();
  void CHAR_BOY_ACTION();
  void CHAR_MAN_ACTION();
  void CHAR_WOMAN_ACTION();
  void CHAR_MAN2_ACTION();
  void CHAR_MAN3_ACTION();
  void CHAR_WOMAN2_ACTION();
  void SMILY_GIRLS();
  void SMILY_BOY();
  void SMILY_MAN();
  void SMILY_WOMAN();
  void SMILY_MAN2();
  void SMILY_MAN3();
  void SMILY_WOMAN2();
  void CHAR_Close(float);
  void CHAR_Open(float);
  void BOY_CHAR_Close(float);
  void BOY_CHAR_Open(float);
  void MAN_CHAR_Close(float);
  void MAN_CHAR_Open(float);
  void WOMAN_CHAR_Close(float);
  void WOMAN_CHAR_Open(float);
  void MAN2_CHAR_Close(float);
  void MAN2_CHAR_Open(float);
  void MAN3_CHAR_Close(float);
  void MAN3_CHAR_Open(float);
  void WOMAN2_CHAR_Close(float);
  void WOMAN2_CHAR_Open(float);

  // --- Customer cycle (customer_cycle.cpp) ----------------------------------------------------
  void CHAR_SHOW(float);
  void CHAR_OUT(float);
  void Scroll_Timer(float);
  void ORDER_OUT(float);

  // --- Orders and patience (orders.cpp) -------------------------------------------------------
  void Order_Method();
  void place_order_step(int ingredient, int steps_before);
  void ORDER_LIST(float);
  void Show_Arrow(float);
  void ORDER_SCROLL_SIZE_METHOD(float);

  // --- Desk input and assembly (desk_input.cpp) -----------------------------------------------
  void SHOW_BIG(int ingredient);  // the body shared by SHOW_BIG_1 ... SHOW_BIG_18
  void SHOW_BIG_1();
  void SHOW_BIG_2();
  void SHOW_BIG_3();
  void SHOW_BIG_4();
  void SHOW_BIG_5();
  void SHOW_BIG_6();
  void SHOW_BIG_7();
  void SHOW_BIG_8();
  void SHOW_BIG_9();
  void SHOW_BIG_10();
  void SHOW_BIG_11();
  void SHOW_BIG_12();
  void SHOW_BIG_13();
  void SHOW_BIG_14();
  void SHOW_BIG_15();
  void SHOW_BIG_16();
  void SHOW_BIG_17();
  void SHOW_BIG_18();
  void BIG_OUT();
  void TOUCH_PAUSE();
  void TOUCH_RESUME(float);
  void TOUCH_METHOD(float);
  void Button_Sound();
  void Sound_Item_Touch();
  // Two scale-to actions of `seconds` each: to 0.9 x the scale factors and back.
  void press_pulse(stage::Node* node, float seconds = 0.1f);
  bool hit(const stage::Node* node) const;  // bounding box contains Touch_Point, edges included

  // --- Serving (serving.cpp) ------------------------------------------------------------------
  void BIG_COMPARE();
  void SCORE_PLUS();
  void Right_Method();
  void Wrong_Method();
  void COMPLETE_PLATE_MOVE(float);
  // Label update and target check shared by SCORE_PLUS and COIN_PLUS.
  void update_score_and_target();

  // --- Coins and magnet (coins.cpp) -----------------------------------------------------------
  void drop_coin();
  void collect_coin(int slot);
  void COIN_OUT_1(float);
  void COIN_OUT_2(float);
  void COIN_OUT_3(float);
  void TOUCH_COIN_1(float);
  void TOUCH_COIN_2(float);
  void TOUCH_COIN_3(float);
  void COIN_PLUS();
  void COIN_SHOW_PART();
  void MAGNET_METHOD(float);

  // --- Level start popup and boosters (start_popup.cpp, boosters.cpp) -------------------------
  void START_SCREEN(float);
  void START_Action(float);
  void START_Method(stage::Node* sender);
  void START_Hint_Method(stage::Node* sender);
  void START_Magnet_Method(stage::Node* sender);
  void START_Heart_Method(stage::Node* sender);
  void START_Play_Method(float);

  // --- Clock and time shop (clock.cpp, time_shop.cpp) -----------------------------------------
  void Timer(float);
  void START_SCROLL(float);
  void SCROLL_SIZE_METHOD(float);
  void STOP_Method();
  void STOP_Resume(float);
  void STOP_Hold_At_Start(float);
  void XTIME_Method();

  // --- Results (results.cpp) ------------------------------------------------------------------
  void Level_Complete(float);
  void Game_Over(float);
  void LEVEL_UN_METHOD();
  void Home_Method(stage::Node* sender);
  void Restart_Method(stage::Node* sender);
  void Next_Method(stage::Node* sender);

  // --- Pause (pause_menu.cpp) -----------------------------------------------------------------
  void Pause(float);
  void Play_Method(stage::Node* sender);

  // --- Unlock announcement (unlock_popup.cpp) -------------------------------------------------
  void UNLOCK_SCREEN(float);
  void UNLOCK_Method(stage::Node* sender);
  void UNLOCK_Play_Method(float);

  // --- Scheduling helpers: the key is the method's name -----------------------------------------
  using Tick = void (Play_Screen_1::*)(float);
  void once(std::string_view key, float delay, Tick method) {
    schedule_once(key, delay, [this, method](float dt) { (this->*method)(dt); });
  }
  void every(std::string_view key, float interval, Tick method) {
    schedule(key, interval, [this, method](float dt) { (this->*method)(dt); });
  }
  void stop(std::string_view key) { unschedule(key); }
  // Pauses or resumes the director and this layer's own touch listeners (not its children's).
  void freeze_scene();
  void unfreeze_scene();

  Play_Screen_1();
};
