// The gameplay scene: one layer holding the whole burger counter. The customer cycle, the level
// clock and the order board are components that own their state and nodes (customer_cycle.h,
// level_clock.h, order_board.h); the scene owns them, implements the small interfaces they ask
// of it (scene_*.cpp) and keeps the design's method names as forwards. The rest of its behaviour
// is spread over the files of this folder, one concern each (level table, layout, customer rigs,
// desk input, serving, coins, boosters and start popup, time shop, results, pause, unlock).
//
// Every node of the counter is made once when the scene is built and afterwards only moved,
// scaled, shown, hidden, re-imaged or animated; idle nodes are parked at design point
// (50000, 50000). The scene keeps its state to itself: other files and the tests read it through
// the const views below, and only the scene's own methods change it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gameplay/customer_cycle.h"
#include "gameplay/customer_rig.h"
#include "gameplay/held_presses.h"
#include "gameplay/level_clock.h"
#include "gameplay/order_board.h"
#include "gameplay/play_state.h"
#include "gameplay/popup.h"
#include "gameplay/screen_scale.h"
#include "gameplay/timers.h"
#include "stage/stage.h"

class PlayScreenProbe;
namespace game {
struct CounterPiece;
class ScreenReport;
}  // namespace game

class Play_Screen_1 : public stage::Layer,
                      private game::LevelConfig,
                      private game::PlayState,
                      private game::CounterNodes,
                      private game::PopupNodes,
                      private game::CustomerCycle::Counter,
                      private game::LevelClock::Level,
                      private game::OrderBoard::Counter {
 public:
  template <class T>
  using PerIngredient = game::PerIngredient<T>;

  // A new scene holding a new gameplay layer; nullptr if the layer cannot be built.
  static std::unique_ptr<stage::Scene> createScene();
  // Allocates and builds the layer; nullptr if allocation or construction fails.
  static std::unique_ptr<Play_Screen_1> create();

  ~Play_Screen_1() override;
  bool init() override;
  bool on_touch_began(const stage::Touch& touch) override;
  void on_touch_moved(const stage::Touch& touch) override;
  void on_touch_ended(const stage::Touch& touch) override;
  void on_touch_cancelled(const stage::Touch& touch) override;
  void report_state(stage::StateWriter& out) const override;
  // Escape pauses and resumes, Space and Enter press the open popup's main button, M switches
  // the sound (keys.cpp).
  bool on_key_down(stage::Key key) override;
  // The view changed size: the counter is laid out again for the new width in place, keeping
  // the level's state, its timers and its running animations (gameplay/relayout.cpp).
  void on_view_size_changed(stage::Size old_size, stage::Size new_size) override;

  // --- Read-only views ------------------------------------------------------------------------
  // Touch areas, texts and the boxes of the top bar, the plate and the desk, in world points.
  game::ScreenReport layout_report() const;
  const game::LevelConfig& level_config() const { return *this; }
  const game::PlayState& play_state() const { return *this; }
  const game::CounterNodes& counter() const { return *this; }
  const game::PopupNodes& popup_nodes() const { return *this; }
  const game::CustomerCycle& customer_cycle() const { return Customers; }
  const game::LevelClock& level_clock() const { return Clock; }
  const game::OrderBoard& order_board() const { return Orders; }
  const game::ScreenScale& screen() const { return Screen; }
  // Design point -> layer point on this screen.
  stage::Vec2 design(float x, float y) const { return Screen.point(x, y); }
  // Design point of desk slot n (1..18): nine columns 100 points apart, odd n in the top row at
  // y = 126, even n in the bottom row at y = 43.
  static stage::Vec2 desk_slot(int n);

  // --- The popup that is up -------------------------------------------------------------------
  // "", "unlock", "start", "pause", "complete" or "over".
  std::string_view popup_shown() const { return Popup_Up ? Popup_Up->kind() : std::string_view{}; }
  bool popup_open() const { return Popup_Up != nullptr; }
  // Presses the open popup's main button (play, OK, next, restart ...) as a tap would; false
  // when no popup is up.
  bool press_popup_main_button() { return Popup_Up && Popup_Up->press_main_button(); }
  // Back from the "turn your device" hint: a level being played comes back with the pause popup
  // open, so that the player chooses when to go on (as Escape would open it).
  void pause_after_turn_hint();

 private:
  friend class PlayScreenProbe;  // the scenario tests' way in (tests/game)

  // --- The components, on the layer's clock ----------------------------------------------------
  game::NodeTimers Layer_Timers{*this};
  game::CustomerCycle Customers{Layer_Timers, *this};

  // --- Screen scale ---------------------------------------------------------------------------
  game::ScreenScale Screen;
  game::LevelClock Clock{Layer_Timers, *this, Screen};
  game::OrderBoard Orders{Layer_Timers, *this, Screen};
  // The scale the customer rigs were built with: their parts keep it inside their root layers,
  // which stand Rig_Shift points to the right of where the customer cycle puts them, so that a
  // change of the view's width moves each rig as one.
  game::ScreenScale Rig_Screen;
  float Rig_Shift = 0.0f;

  // --- The popup that is up, if any -----------------------------------------------------------
  std::unique_ptr<game::Popup> Popup_Up;
  // Builds the backdrop of a new popup of `kind` (closing one still up) and makes it the one up.
  game::Popup& open_popup(std::string_view kind);
  // Removes every node of the popup that is up and empties every handle naming one.
  void close_popup();

  // --- Level table and layout (level_table.cpp, layout.cpp) -----------------------------------
  void reset_play_state_and_target();
  void apply_level_band();
  // The counter from its layout table (counter_layout.h): each row's nodes made, placed and
  // sized by its rule; then the looks set by play, the coins and the plate.
  void build_counter();
  // The customers, each waiting below the screen in its own root layer, neutral and breathing.
  void build_customers();
  // The seven blink timers; each pair keeps itself going for the life of the scene.
  void start_blinking();
  void build_piece(const game::CounterPiece& piece);
  stage::Sprite* make_piece_sprite(const game::CounterPiece& piece, const std::string& image,
                                   int slot);
  // Puts `node` where its row's rule says (`slot`: the desk slot of a DeskSlot row), and gives
  // it the row's scale.
  void place_piece(stage::Node& node, const game::CounterPiece& piece, int slot) const;
  void size_piece(stage::Node& node, const game::CounterPiece& piece) const;
  // Bobs `node` 5 points up and down about where it stands now.
  static void bob(stage::Node& node);
  void dress_counter();
  void build_coins();
  void build_plate();
  // --- Relayout on a change of the view's width (relayout.cpp) --------------------------------
  // The design anchor of every node's group.
  std::unordered_map<const stage::Node*, stage::Vec2> group_anchors() const;
  // Every node on the layer moves as its group's anchor moved from `before` to Screen.
  void shift_with_groups(const game::ScreenScale& before);
  // The table's rows not moved by play are put back at their places by their rules (and, with
  // `regrow`, sized again: the finger's growth changed).
  void replace_pieces(bool regrow);
  // Moves under way with an absolute target are sent on to the new places.
  void retarget_customer();
  void retarget_coin_flights();

  // --- Customer rigs (customer_rigs.cpp, customer_animations.cpp) -----------------------------
  void build_rig(game::CustomerKind kind);
  // Puts both hands of `rig` at `hands` (design points of the customer group).
  void place_hands(const game::CustomerRig& rig, const game::HandPoints& hands);
  // Where a customer's root layer stands for the design point `design` on this screen.
  stage::Vec2 customer_point(stage::Vec2 design) const;
  // Where the plate's holder stands and its scale on this screen: the plate keeps clear of the
  // screen's left edge and of the customer's arms, shrunk where the room is too narrow.
  game::GroupFit plate_fit() const;
  // The scale of an ingredient's picture on the plate's holder: 1, or, where the plate is drawn
  // smaller than the desk (4:3, 5:4) or the desk grew for a finger (a phone), as large as makes
  // it cover at least its desk icon.
  float plate_piece_scale() const;
  // Moves an ingredient on the plate's holder, drawn at `scale`, in just enough to stay on the
  // tray's width.
  static void keep_on_tray(stage::Sprite& piece, float scale);
  // Puts customer `kind` (its root and its hands) at a design point.
  void place_customer(int kind, stage::Vec2 design);
  // Runs an action made by `make` on customer `kind`'s root and, made again, on its hands;
  // with `hands_after` the hands show only once the move has ended.
  void move_customer(int kind, const std::function<stage::ActionPtr()>& make,
                     bool hands_after = false);
  // Rotations, hands, breath and head sway shared by the idle animation and the smile.
  void relax(int kind);
  void idle_animation(int kind);
  void impatient_animation(int kind);
  void smile(int kind);
  // The layer point at the top of customer `kind`'s head, where the smile's hearts start.
  stage::Vec2 above_head(int kind) const;
  void blink_close(int kind);
  void blink_open(int kind);
  // Stops drawing customer `kind`, out of view, and lets its parts' animations wait.
  void park_rig(int kind);
  // Parks the animations of every customer out of view and standing still.
  void park_customers_out_of_view(float);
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

  // --- Customer cycle (customer_cycle.h; the scene's side in scene_customers.cpp) -------------
  void CHAR_SHOW(float);
  void CHAR_OUT(float);
  void Scroll_Timer(float);
  void ORDER_OUT(float);
  void rise_to_counter(int kind) override;
  void slide_off(int kind) override;
  void park_departed() override;
  std::uint32_t draw_random() override;
  void end_visit() override;

  // --- Orders and patience (order_board.h; the scene's side in scene_orders.cpp) ---------------
  void Order_Method();
  void ORDER_LIST(float);
  void Show_Arrow(float);
  void ORDER_SCROLL_SIZE_METHOD(float);
  bool freeze_running() const override;
  void customer_sours(game::Mood mood) override;
  void plate_grows() override;
  void open_desk() override;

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
  bool hit(const stage::Node* node) const;  // touch box contains Touch_Point, edges included
  // The pictures each finger rests on, shown pressed until it lifts or slides off.
  game::HeldPresses Held_Presses;
  // --- Touch areas and the layout's state record (touch_areas.cpp) ----------------------------
  // Where `node` (a direct child of the layer) takes a tap, in layer points: its bounding box,
  // grown about its centre to the least touch size.
  stage::Rect touch_box(const stage::Node& node) const;
  // Where coin `slot` takes a tap: its touch box, cut clear of the desk, the shop and the pause
  // button, and shared with the other coins out (game/gameplay/shared_touch_areas.h).
  stage::Rect coin_touch_box(int slot) const;
  void report_touch_areas(game::ScreenReport& report) const;

  // --- Serving (serving.cpp) ------------------------------------------------------------------
  void BIG_COMPARE();
  void SCORE_PLUS();
  // "+points" rises from the plate and fades.
  void show_points_won(int points);
  void Right_Method();
  void Wrong_Method();
  void COMPLETE_PLATE_MOVE(float);
  // Label update and target check shared by SCORE_PLUS and COIN_PLUS.
  void update_score_and_target();

  // --- Coins and magnet (coins.cpp) -----------------------------------------------------------
  void drop_coin();
  // Where a coin at design point `spot` of the customer's group lies: lifted, where the desk grew
  // for a finger, just clear of the desk's touch areas. Coins lying out follow a new layout.
  stage::Vec2 coin_point(stage::Vec2 spot) const;
  void replace_coins_lying_out();
  void collect_coin(int slot);
  // A slot's coins fade (and it is free again), or are parked after flying to the balance.
  void expire_coin_slot(int slot);
  void park_coin_slot(int slot);
  void COIN_OUT_1(float);
  void COIN_OUT_2(float);
  void COIN_OUT_3(float);
  void TOUCH_COIN_1(float);
  void TOUCH_COIN_2(float);
  void TOUCH_COIN_3(float);
  void COIN_PLUS();
  void COIN_SHOW_PART();
  // A collected coin's flight of `seconds` to the coin icon, following it if it moves.
  stage::ActionPtr coin_flight(float seconds) const;
  // The coins of `slot` reach the balance: the panel counts up to them and swells.
  void land_coins(int slot);
  // Shows the balance less the coins in the air at once, unless it is counting up, which then
  // counts on to the new figure.
  void show_balance();
  // One step of the count of the coin panel towards the balance less the coins in the air.
  void Balance_Count(float);
  void MAGNET_METHOD(float);

  // --- Level start popup and boosters (start_popup.cpp, boosters.cpp) -------------------------
  void START_SCREEN(float);
  void START_Action(float);
  void START_Method(stage::Node* sender);
  void START_Hint_Method(stage::Node* sender);
  void START_Magnet_Method(stage::Node* sender);
  void START_Heart_Method(stage::Node* sender);
  void START_Play_Method(float);
  bool buy_booster(std::uint8_t available, std::uint8_t& active, int price,
                   stage::MenuItemImage* button, const char* use_image);

  // --- Clock (level_clock.h; the scene's side in scene_clock.cpp) and time shop (time_shop.cpp)
  void Timer(float);
  void START_SCROLL(float);
  void SCROLL_SIZE_METHOD(float);
  bool heart_active() const override;
  void time_up() override;
  void STOP_Method();
  void STOP_Resume(float);
  void STOP_Hold_At_Start(float);
  void XTIME_Method();
  void pay_for_time_item();

  // --- Results (results.cpp) ------------------------------------------------------------------
  void Level_Complete(float);
  void land_stars_and_count_coins();
  void Game_Over(float);
  void LEVEL_UN_METHOD();
  void Home_Method(stage::Node* sender);
  void Restart_Method(stage::Node* sender);
  void Next_Method(stage::Node* sender);

  // --- Pause (pause_menu.cpp) -----------------------------------------------------------------
  void Pause(float);
  void Play_Method(stage::Node* sender);
  // The pause popup's sound switch: what the M key does, and its picture follows.
  void Sound_Switch_Method();
  // What a tap on the pause button does once the desk answers: the button's sound and pulse,
  // and the pause popup 0.1 s later.
  void press_pause_button();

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
