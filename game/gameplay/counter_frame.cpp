// The counter's groups laid out from the screen's edges and grown for a finger (the rule is
// written in screen_scale.h and counter_layout.h):
//   - the pause button at the left edge, the balance at the right, the clock and the score
//     spaced evenly between them, all kept clear of the safe area;
//   - the desk's slots spread over the width inside the safe area and stand above its bottom
//     inset, its pictures and its pitch grown by hand();
//   - the time shop at the right end of the desk, grown the same.
#include "gameplay/counter_frame.h"

#include <algorithm>

#include "gameplay/counter_groups.h"
#include "gameplay/counter_layout.h"

namespace game {

namespace {

// The top bar keeps this many points from the screen's edges (inside the safe area).
constexpr float kEdgeMargin = 15.0f;
constexpr float kLeastGap = 8.0f;
// Design widths of the top bar's panels, the pause button and the time shop's frame.
constexpr float kPauseSize = 70.0f;
constexpr float kClockWidth = 420.0f;
constexpr float kPanelWidth = 150.0f;
constexpr float kShopHalfWidth = 50.0f;
// The balance's coin icon stands this far out of its panel's left end.
constexpr float kCoinIconOverhang = 7.0f;

}  // namespace

void lay_out_counter_groups(ScreenScale& screen) {
  using namespace groups;
  const stage::Size visible = screen.visible_size();
  const stage::Insets& safe = screen.safe();
  const float hand = screen.hand() * screen.uniform();
  const float panel = screen.uniform();
  const float top = visible.height - safe.top;

  // Pause: its top left corner kEdgeMargin in from the left and 73 points below the top.
  const float pause_left = safe.left + kEdgeMargin;
  const float pause_top = top - 73.0f * panel;
  screen.set_group(kPause, {pause_left + kPauseSize / 2 * hand, pause_top - kPauseSize / 2 * hand},
                   hand);
  const float pause_right = pause_left + kPauseSize * hand;

  const float bar_y = kBalance.y * panel - safe.top;
  const float coins_right = visible.width - safe.right - kEdgeMargin;
  const float coins_x = coins_right - kPanelWidth / 2 * panel;
  screen.set_group(kBalance, {coins_x, bar_y}, panel);
  const float coins_left = coins_x - (kPanelWidth / 2 + kCoinIconOverhang) * panel;

  const float room = coins_left - pause_right - (kClockWidth + kPanelWidth) * panel;
  const float gap = std::max(kLeastGap, room / 3.0f);
  const float clock_x = pause_right + gap + kClockWidth / 2 * panel;
  screen.set_group(kClock, {clock_x, bar_y}, panel);
  const float score_x = clock_x + kClockWidth / 2 * panel + gap + kPanelWidth / 2 * panel;
  screen.set_group(kScore, {score_x, bar_y}, panel);

  // The time shop: where the design puts it, pulled in to keep 7 points from the right edge.
  const float shop_x = std::min(screen.point(kTimeShop).x,
                                visible.width - safe.right - 7.0f - kShopHalfWidth * hand);
  screen.set_group(kTimeShop, {shop_x, safe.bottom + kTimeShop.y * hand}, hand);
}

stage::Vec2 desk_point(const ScreenScale& screen, int n) {
  const stage::Vec2 slot = desk_slot(n);
  return {screen.point(slot.x, 0).x,
          screen.safe().bottom + slot.y * screen.hand() * screen.uniform()};
}

}  // namespace game
