// Coins on the counter: every served burger drops one (two for a premium customer) into the next
// of three slots; a tap or the magnet collects it for coins and extra score, and an uncollected
// coin fades after 5 s. The balance is saved at every collection.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "app/coin_balance.h"
#include "app/globals.h"
#include "app/progress_store.h"
#include "app/sound.h"
#include "gameplay/counter_groups.h"
#include "gameplay/counter_layout.h"
#include "gameplay/motion.h"
#include "gameplay/play_screen.h"
#include "gameplay/text_format.h"

namespace {

struct CoinSlot {
  stage::Vec2 counter_coin;  // design point of the coin the player taps
  stage::Vec2 second_coin;   // design point of the premium customer's second coin
  const char* expiry;        // key of the slot's fade-out
  const char* parking;       // key of the slot's parking after a collection
};

// A collected coin flies to the balance in this time, and is parked when it arrives.
constexpr float kCoinFlightSeconds = 0.5f;
// How far the flight bows off the straight way, as a part of its length.
constexpr float kCoinFlightBow = 0.18f;
// The panel's count: one step every so often, a third of what is left each (at least one coin).
constexpr float kCountInterval = 0.04f;
constexpr int kCountParts = 3;

// Indexed by slot number 1..3.
const std::array<CoinSlot, 4> kSlots = {{
    {},
    {{640, 260}, {640, 280}, "COIN_OUT_1", "TOUCH_COIN_1"},
    {{600, 235}, {600, 255}, "COIN_OUT_2", "TOUCH_COIN_2"},
    {{685, 235}, {685, 255}, "COIN_OUT_3", "TOUCH_COIN_3"},
}};

// The lowest coin spot, and half a coin's picture, in design points.
constexpr float kLowestSpotY = 235.0f;
constexpr float kCoinHalfSize = 20.0f;

// A coin grows out of the counter at `at`.
void drop_at(const game::ScreenScale& screen, stage::Sprite* coin, stage::Vec2 at) {
  if (coin == nullptr) return;
  coin->set_position(at);
  coin->set_scale(0.0f, 0.0f);
  coin->set_opacity(255);
  coin->run_action(stage::ease_bounce_out(screen.scale_picture_to(0.5f)));
}

void fade(stage::Sprite* coin) {
  if (coin != nullptr) coin->run_action(stage::fade_out(0.5f));
}

void park(const game::ScreenScale& screen, stage::Sprite* coin) {
  if (coin != nullptr) screen.place(*coin, {game::kParkedAt, game::kParkedAt});
}

}  // namespace

void Play_Screen_1::drop_coin() {
  const int slot = Next_Coin_Slot + 1;
  Next_Coin_Slot = (Next_Coin_Slot + 1) % 3;
  coin_out(slot) = 1;
  const CoinSlot& where = kSlots[static_cast<std::size_t>(slot)];
  drop_at(Screen, counter_coin(slot), coin_point(where.counter_coin));
  if (Customers.state().Premium_Customer != 0) {
    drop_at(Screen, second_coin(slot), coin_point(where.second_coin));
  }
  // A slot reused while its coin still lies there starts its 5 s again.
  static constexpr std::array<Tick, 4> kExpire = {
      nullptr, &Play_Screen_1::COIN_OUT_1, &Play_Screen_1::COIN_OUT_2, &Play_Screen_1::COIN_OUT_3};
  once(where.expiry, 5.0f, kExpire[static_cast<std::size_t>(slot)]);
}

stage::Vec2 Play_Screen_1::coin_point(stage::Vec2 spot) const {
  stage::Vec2 at = Screen.point_in(game::groups::kCustomer, spot);
  // On a phone the desk's rows grow into the counter: the coins rise with its top edge, so that
  // each coin's picture stays clear of the desk's touch areas (coin_touch_box shares the rest).
  float desk_top = 0.0f;
  for (const stage::Sprite* item : Desk_Items) {
    if (item != nullptr) desk_top = std::max(desk_top, touch_box(*item).max_y());
  }
  const float lowest = Screen.point_in(game::groups::kCustomer, {0, kLowestSpotY}).y -
                       kCoinHalfSize * Screen.picture_y();
  at.y += std::max(0.0f, desk_top - lowest);
  return at;
}

void Play_Screen_1::replace_coins_lying_out() {
  for (int slot = 1; slot <= 3; ++slot) {
    if (coin_out(slot) == 0) continue;
    const CoinSlot& where = kSlots[static_cast<std::size_t>(slot)];
    for (auto [coin, spot] : {std::pair{counter_coin(slot), where.counter_coin},
                              std::pair{second_coin(slot), where.second_coin}}) {
      // A parked second coin (no premium customer) stays parked.
      if (coin != nullptr && coin->position().x < game::kParkedAt * 0.5f * Screen.x()) {
        coin->set_position(coin_point(spot));
      }
    }
  }
}

stage::ActionPtr Play_Screen_1::coin_flight(float seconds) const {
  return game::motion::arc_flight(
      seconds,
      [this] {
        return Coin_Icon != nullptr ? Coin_Icon->position()
                                    : Screen.point_in(game::groups::kBalance, {755, 668});
      },
      kCoinFlightBow);
}

void Play_Screen_1::collect_coin(int slot) {
  coin_out(slot) = 0;
  // The stored balance grows now; the panel shows the coins only once they have landed.
  const std::int32_t before = COIN_TEMP;
  COIN_PLUS();
  const std::int32_t worth = COIN_TEMP - before;
  Coin_Flight_Worth[static_cast<std::size_t>(slot)] += worth;
  Coins_In_Flight += worth;
  Coins_Earned += worth;
  show_balance();
  // Both coins fly, the second one even when it was never shown: it is parked at scale 0.
  for (stage::Sprite* coin : {counter_coin(slot), second_coin(slot)}) {
    if (coin != nullptr) coin->run_action(coin_flight(kCoinFlightSeconds));
  }
  Coin_Flight_Ends[static_cast<std::size_t>(slot)] = stage::director().time() + kCoinFlightSeconds;
  static constexpr std::array<Tick, 4> kPark = {nullptr, &Play_Screen_1::TOUCH_COIN_1,
                                                &Play_Screen_1::TOUCH_COIN_2,
                                                &Play_Screen_1::TOUCH_COIN_3};
  once(kSlots[static_cast<std::size_t>(slot)].parking, kCoinFlightSeconds,
       kPark[static_cast<std::size_t>(slot)]);
}

void Play_Screen_1::expire_coin_slot(int slot) {
  coin_out(slot) = 0;
  fade(counter_coin(slot));
  fade(second_coin(slot));
}

void Play_Screen_1::park_coin_slot(int slot) {
  park(Screen, counter_coin(slot));
  park(Screen, second_coin(slot));
  land_coins(slot);
}

void Play_Screen_1::land_coins(int slot) {
  std::int32_t& worth = Coin_Flight_Worth[static_cast<std::size_t>(slot)];
  Coins_In_Flight -= worth;
  worth = 0;
  game::motion::swell_once(Coin_Panel);
  every("Balance_Count", kCountInterval, &Play_Screen_1::Balance_Count);
}

void Play_Screen_1::show_balance() {
  if (is_scheduled("Balance_Count")) return;
  Shown_Balance = COIN_TEMP - Coins_In_Flight;
  if (Coin_Label != nullptr) Coin_Label->set_text(game::format_text("%d", Shown_Balance));
}

void Play_Screen_1::Balance_Count(float) {
  const std::int32_t target = COIN_TEMP - Coins_In_Flight;
  const std::int64_t left = static_cast<std::int64_t>(target) - Shown_Balance;
  if (left == 0) {
    stop("Balance_Count");
    return;
  }
  const std::int64_t step = std::max<std::int64_t>(1, (left < 0 ? -left : left) / kCountParts);
  Shown_Balance = static_cast<std::int32_t>(Shown_Balance + (left < 0 ? -step : step));
  if (Coin_Label != nullptr) Coin_Label->set_text(game::format_text("%d", Shown_Balance));
  if (Shown_Balance == target) stop("Balance_Count");
}

void Play_Screen_1::COIN_OUT_1(float) {
  expire_coin_slot(1);
}
void Play_Screen_1::COIN_OUT_2(float) {
  expire_coin_slot(2);
}
void Play_Screen_1::COIN_OUT_3(float) {
  expire_coin_slot(3);
}

void Play_Screen_1::TOUCH_COIN_1(float) {
  park_coin_slot(1);
}
void Play_Screen_1::TOUCH_COIN_2(float) {
  park_coin_slot(2);
}
void Play_Screen_1::TOUCH_COIN_3(float) {
  park_coin_slot(3);
}

void Play_Screen_1::COIN_PLUS() {
  game::play_sound("Coin_Effect.mp3");
  COIN_SHOW_PART();
  // The worth is decided now, by whoever stands at the counter, not by who dropped the coin.
  const bool premium = Customers.state().Premium_Customer != 0;
  game::change_coin_balance(premium ? 10 : 5);
  if (Coin_Score_Tier >= 0 && Coin_Score_Tier <= 4) {
    Score += (premium ? 20 : 10) + 5 * Coin_Score_Tier;
  }
  update_score_and_target();
  game::save_coin_balance();
}

void Play_Screen_1::COIN_SHOW_PART() {
  auto* burst = make_child<stage::ParticleEmitter>(10, "Coin_Part.plist");
  burst->set_name("Coin_Part.plist");
  Screen.place_in(*burst, game::groups::kBalance, {825, 668});
  Screen.size_emitter(*burst);
  Coin_Burst = burst;
}

void Play_Screen_1::MAGNET_METHOD(float) {
  for (int slot = 1; slot <= 3; ++slot) {
    if (coin_out(slot) != 0) collect_coin(slot);
  }
}
