// The layout's rules on the reference screens (phones held sideways, a tablet, a desktop window,
// 5:4 and 2.4:1), with and without a safe area: every touch area at least 48 CSS px square,
// inside the screen and clear of the safe area, none overlapping another; every text at least
// 12 CSS px; the top bar's panels at least 8 points apart and clear of the safe area; on a phone
// every ingredient on the plate drawn at least as large as its desk icon; the popups' texts at
// least 12 CSS px.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/screen_report.h"
#include "gameplay_fixture.h"
#include "play_probe.h"
#include "resizable_view.h"
#include "screens/level_screen.h"
#include "support.h"

namespace {

using gameplay_test::GameplayTest;

struct ReferenceScreen {
  const char* name;
  int pixel_width, pixel_height;
  float pixel_ratio;
  bool phone;  // under 768 CSS px high
};

constexpr ReferenceScreen kScreens[] = {
    {"phone_844x390", 2532, 1170, 3.0f, true},    {"phone_915x412", 2400, 1080, 2.625f, true},
    {"phone_780x360", 2340, 1080, 3.0f, true},    {"phone_2_4to1", 2592, 1080, 3.0f, true},
    {"tablet_1024x768", 2048, 1536, 2.0f, false}, {"window_1280x1024", 1280, 1024, 1.0f, false},
    {"wide_2_4to1", 2458, 1024, 1.0f, false},
};
constexpr stage::Insets kNotch{47.0f, 0.0f, 47.0f, 21.0f};

bool overlap(const stage::Rect& a, const stage::Rect& b, float gap = 0.0f) {
  return a.min_x() < b.max_x() + gap && b.min_x() < a.max_x() + gap &&
         a.min_y() < b.max_y() + gap && b.min_y() < a.max_y() + gap;
}

class PhoneLayout : public GameplayTest,
                    public ::testing::WithParamInterface<std::tuple<ReferenceScreen, bool>> {
 protected:
  void SetUp() override {
    use_options(game_test::options_without_view());
    harness();
    const auto& [screen, notch] = GetParam();
    view = game_test::install_resizable_view(screen.pixel_width, screen.pixel_height);
    view->set_pixel_ratio(screen.pixel_ratio);
    if (notch) view->set_safe_area(kNotch);
    stage::director().view_size_changed();
  }

  // Checks the rules on what the scene reports now.
  void check(const Play_Screen_1& play, const game::ScreenReport& report) {
    const game::ScreenScale& s = play.screen();
    const float css = s.points_per_css();
    const stage::Insets& safe = s.safe();
    const stage::Size visible = s.visible_size();
    const auto inside = [&](const stage::Rect& box) {
      return box.min_x() >= safe.left - 0.01f &&
             box.max_x() <= visible.width - safe.right + 0.01f &&
             box.min_y() >= safe.bottom - 0.01f && box.max_y() <= visible.height - safe.top + 0.01f;
    };
    const auto& areas = report.touch_areas();
    ASSERT_FALSE(areas.empty());
    for (std::size_t i = 0; i < areas.size(); ++i) {
      SCOPED_TRACE(areas[i].name);
      // Coins share the room between them (coins_keep_the_rules checks theirs).
      if (areas[i].name.rfind("coin_", 0) != 0) {
        EXPECT_GE(areas[i].box.width, 48.0f * css - 0.01f);
        EXPECT_GE(areas[i].box.height, 48.0f * css - 0.01f);
      }
      EXPECT_TRUE(inside(areas[i].box)) << "under the safe area or off the screen";
      for (std::size_t j = i + 1; j < areas.size(); ++j) {
        EXPECT_FALSE(overlap(areas[i].box, areas[j].box)) << "overlaps " << areas[j].name;
      }
    }
    for (const game::TextBox& text : report.texts()) {
      SCOPED_TRACE(text.text);
      EXPECT_GE(text.size, 12.0f * css - 0.01f);
      EXPECT_TRUE(inside(text.box)) << "under the safe area or off the screen";
    }
    const std::vector<game::NamedBox> bar = report.boxes("top_bar");
    ASSERT_EQ(bar.size(), 4u);
    for (std::size_t i = 0; i < bar.size(); ++i) {
      EXPECT_TRUE(inside(bar[i].box)) << bar[i].name;
      for (std::size_t j = i + 1; j < bar.size(); ++j) {
        EXPECT_FALSE(overlap(bar[i].box, bar[j].box, 8.0f))
            << bar[i].name << " within 8 points of " << bar[j].name;
      }
    }
  }

  // The rules for popup `which`, up with its frame picture `panel`, once it is at full size.
  void check_popup(const Play_Screen_1& play, const char* which, const stage::Sprite* panel) {
    SCOPED_TRACE(which);
    ASSERT_EQ(play.popup_shown(), which);
    ASSERT_NE(panel, nullptr);
    advance(0.5);
    const stage::Rect frame = game::world_box(*panel);
    const float css = play.screen().points_per_css();
    const stage::Insets& safe = play.screen().safe();
    const stage::Size visible = play.screen().visible_size();
    const game::ScreenReport report = play.layout_report();
    const auto& areas = report.touch_areas();
    ASSERT_FALSE(areas.empty());
    for (std::size_t i = 0; i < areas.size(); ++i) {
      const stage::Rect& box = areas[i].box;
      SCOPED_TRACE(areas[i].name);
      EXPECT_GE(std::min(box.width, box.height), 48.0f * css - 0.01f);
      EXPECT_GE(box.min_x(), safe.left - 0.01f);
      EXPECT_LE(box.max_x(), visible.width - safe.right + 0.01f);
      EXPECT_GE(box.min_y(), safe.bottom - 0.01f);
      EXPECT_LE(box.max_y(), visible.height - safe.top + 0.01f);
      EXPECT_TRUE(box.min_x() >= frame.min_x() && box.max_x() <= frame.max_x() &&
                  box.min_y() >= frame.min_y() && box.max_y() <= frame.max_y())
          << "hangs out of the popup's frame";
      for (std::size_t j = i + 1; j < areas.size(); ++j) {
        EXPECT_FALSE(overlap(box, areas[j].box)) << "overlaps " << areas[j].name;
      }
    }
    for (const game::TextBox& text : report.texts()) {
      SCOPED_TRACE(text.text);
      EXPECT_GE(text.size, 12.0f * css - 0.01f);
    }
  }

  game_test::ResizableView* view = nullptr;
};

TEST_P(PhoneLayout, TheCounterKeepsTheRulesAtTheDeskAndWithAFullPlate) {
  start_level(70);
  Play_Screen_1* p = play();
  ASSERT_NE(p, nullptr);
  {
    SCOPED_TRACE("desk open");
    check(*p, p->layout_report());
  }
  // Every ordered ingredient on the plate but the last, so the burger stays on it.
  const std::vector<int> order = gameplay_test::ordered_ingredients(*p);
  ASSERT_GE(order.size(), 2u);
  for (std::size_t i = 0; i + 1 < order.size(); ++i) tap_ingredient(order[i]);
  advance(0.6);
  const game::ScreenReport report = p->layout_report();
  {
    SCOPED_TRACE("plate filled");
    check(*p, report);
  }
  const std::vector<game::NamedBox> plate = report.boxes("plate_boxes");
  ASSERT_EQ(plate.size(), order.size() - 1);
  // The burger is the hero: every ingredient on the plate is drawn at least as large as its desk
  // icon.
  const std::vector<game::NamedBox> desk = report.boxes("desk_boxes");
  for (const game::NamedBox& piece : plate) {
    const auto icon = std::find_if(desk.begin(), desk.end(),
                                   [&](const game::NamedBox& d) { return d.name == piece.name; });
    ASSERT_NE(icon, desk.end());
    EXPECT_GE(piece.box.width * piece.box.height,
              icon->box.width * icon->box.height * (1.0f - 1e-5f))
        << "ingredient " << piece.name;
  }
}

// Insets that come or go while the size stays (a phone turned from one side to the other puts
// its notch on the other edge) lay the counter out again, in place: the rules hold for the new
// insets as they do for a level built with them.
TEST_P(PhoneLayout, AChangeOfTheSafeAreaAloneLaysTheCounterOutAgain) {
  start_level(70);
  Play_Screen_1* p = play();
  ASSERT_NE(p, nullptr);
  const bool notch = std::get<1>(GetParam());
  view->set_safe_area(notch ? stage::Insets{} : kNotch);
  stage::director().view_size_changed();
  harness().frames(1);
  ASSERT_EQ(play(), p) << "the level was rebuilt";
  EXPECT_FLOAT_EQ(p->screen().safe().left,
                  notch ? 0.0f : kNotch.left * p->screen().points_per_css());
  check(*p, p->layout_report());
}

// Three coins out on the counter lie closer together than a finger is wide on a phone, and
// near the desk: their areas keep clear of each other and of the desk, each still holds its
// whole picture, and a tap on a coin's centre collects that coin alone.
TEST_P(PhoneLayout, CoinsOnTheCounterShareTheRoomAndATapOnOnesCentreCollectsItAlone) {
  start_level(1);
  Play_Screen_1* p = play();
  ASSERT_NE(p, nullptr);
  for (int served = 0; served < 3; ++served) PlayScreenProbe::drop_coin(*p);
  advance(0.6);  // grown to full size
  const game::ScreenReport report = p->layout_report();
  check(*p, report);
  const auto area_of = [&](int slot) -> const game::NamedBox* {
    for (const game::NamedBox& area : report.touch_areas()) {
      if (area.name == "coin_" + std::to_string(slot)) return &area;
    }
    return nullptr;
  };
  for (int slot = 1; slot <= 3; ++slot) {
    SCOPED_TRACE(slot);
    const game::NamedBox* area = area_of(slot);
    ASSERT_NE(area, nullptr) << "coin not out";
    const stage::Rect picture = game::world_box(*p->counter().counter_coin(slot));
    EXPECT_LE(area->box.min_x(), picture.min_x() + 0.01f);
    EXPECT_GE(area->box.max_x(), picture.max_x() - 0.01f);
    EXPECT_LE(area->box.min_y(), picture.min_y() + 0.01f);
    EXPECT_GE(area->box.max_y(), picture.max_y() - 0.01f);
  }
  const int plate = p->play_state().Plate_Count;
  std::array<bool, 4> collected{};
  for (int slot : {2, 1, 3}) {
    SCOPED_TRACE(slot);
    tap(gameplay_test::world_centre(*p->counter().counter_coin(slot)));
    collected[static_cast<std::size_t>(slot)] = true;
    for (int other = 1; other <= 3; ++other) {
      EXPECT_EQ(p->play_state().coin_out(other) == 0, collected[static_cast<std::size_t>(other)])
          << "coin " << other;
    }
  }
  EXPECT_EQ(p->play_state().Plate_Count, plate) << "a coin's tap reached the desk";
}

// Every popup's buttons: a finger's size, on the screen and clear of the safe area, apart from
// each other and inside the popup's frame; its texts at least 12 CSS px.
TEST_P(PhoneLayout, EveryPopupsButtonsKeepTheRulesInsideItsFrame) {
  Play_Screen_1* p = enter_level(19);  // a level with an announcement
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(advance_until([&] { return p->popup_shown() == "unlock"; }, 3.0));
  check_popup(*p, "unlock", p->popup_nodes().Unlock_Panel.get());
  tap_node(*p->popup_nodes().Unlock_OK_Item.get());
  ASSERT_TRUE(advance_until([&] { return p->popup_shown() == "start"; }, 2.0));
  check_popup(*p, "start", p->popup_nodes().Start_Panel.get());
  press_play_on_start_popup(*p);
  ASSERT_TRUE(advance_until([&] { return p->play_state().Touch_Enabled == 1; }, 3.0));
  tap(p->counter().Pause_Button);
  ASSERT_TRUE(advance_until([&] { return p->popup_shown() == "pause"; }, 1.0));
  check_popup(*p, "pause", p->popup_nodes().Pause_Panel.get());
  tap_node(*p->popup_nodes().Pause_Play_Item.get());
  ASSERT_TRUE(advance_until([&] { return !p->popup_open(); }, 1.0));
  // Time runs out with a score short of one star.
  PlayScreenProbe::clock(*p).set_seconds_left(1);
  ASSERT_TRUE(advance_until([&] { return p->popup_shown() == "over"; }, 2.0));
  check_popup(*p, "over", p->popup_nodes().Over_Panel.get());
}

TEST_P(PhoneLayout, TheCompletePopupsButtonsKeepTheRulesInsideItsFrame) {
  start_level(19);
  Play_Screen_1* p = play();
  PlayScreenProbe::state(*p).Score = 1000;  // three stars
  PlayScreenProbe::clock(*p).set_seconds_left(1);
  ASSERT_TRUE(advance_until([&] { return p->popup_shown() == "complete"; }, 2.0));
  check_popup(*p, "complete", p->popup_nodes().Complete_Panel.get());
}

// The map's open level buttons on screen and its home button.
// The map is built on a desktop window and then laid out in place for the screen, as a window
// moved to a phone-sized display or a browser page resized would be.
TEST_P(PhoneLayout, TheMapsButtonsAreAFingersSizeAndApart) {
  for (int level = 1; level <= game::kLevelCount; ++level) game::unlock_level_flag(level) = 1;
  const auto& [screen, notch] = GetParam();
  view->width = 1280;
  view->height = 720;
  view->set_pixel_ratio(1.0f);
  view->set_safe_area({});
  stage::director().view_size_changed();
  stage::director().replace_scene(Level_Screen::createScene());
  advance(0.1);
  const Level_Screen* built = game_test::running_layer<Level_Screen>();
  view->width = screen.pixel_width;
  view->height = screen.pixel_height;
  view->set_pixel_ratio(screen.pixel_ratio);
  if (notch) view->set_safe_area(kNotch);
  stage::director().view_size_changed();
  advance(0.1);
  const Level_Screen* map = game_test::running_layer<Level_Screen>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map, built) << "laid out in place, not built anew";
  const game::ScreenScale now = game::ScreenScale::of_view();
  const float css = now.points_per_css();
  const stage::Insets safe = now.safe();
  const game::ScreenReport report = map->layout_report();
  const auto& areas = report.touch_areas();
  ASSERT_GT(areas.size(), 5u);
  for (std::size_t i = 0; i < areas.size(); ++i) {
    SCOPED_TRACE(areas[i].name);
    EXPECT_GE(std::min(areas[i].box.width, areas[i].box.height), 48.0f * css - 0.01f);
    EXPECT_GE(areas[i].box.min_y(), safe.bottom - 0.01f);
    EXPECT_LE(areas[i].box.max_y(), 768.0f - safe.top + 0.01f);
    for (std::size_t j = i + 1; j < areas.size(); ++j) {
      if (areas[i].name == "home" || areas[j].name == "home") continue;  // over the map
      EXPECT_FALSE(overlap(areas[i].box, areas[j].box)) << "overlaps " << areas[j].name;
    }
  }
}

std::string screen_name(const testing::TestParamInfo<std::tuple<ReferenceScreen, bool>>& info) {
  return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_notch" : "");
}

INSTANTIATE_TEST_SUITE_P(ReferenceScreens, PhoneLayout,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::Bool()),
                         screen_name);

}  // namespace
