// What every popup shares: whether one is open, its main button (the one a keyboard's confirm
// key presses), and that closing it empties every handle to its nodes.
#include <gtest/gtest.h>

#include "case_names.h"
#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;

class Popups : public GameplayTest {
 protected:
  // Waits until another scene is running and its transition is over. `before` is only compared,
  // never dereferenced, so it may point to a scene that is already gone. The result is false if
  // the wait runs out.
  bool scene_replaced(const stage::Scene* before) {
    return advance_until([&] {
      return stage::director().running_scene() != before && !stage::director().in_transition();
    });
  }
};

// Level 4 opens two popups in turn, the unlock announcement and then the start popup, so the same
// main-button call has to act on whichever is up.
TEST_F(Popups, TheAnnouncementAndTheStartPopupCloseByTheirMainButtons) {
  Play_Screen_1* p = enter_level(4);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->popup_open());
  EXPECT_FALSE(p->press_popup_main_button());  // nothing is up yet

  ASSERT_TRUE(advance_until([&] { return stage::director().paused(); }));
  EXPECT_EQ(p->popup_shown(), "unlock");
  EXPECT_TRUE(p->popup_open());
  ASSERT_TRUE(p->press_popup_main_button());
  EXPECT_TRUE(played("ok.mp3"));
  ASSERT_TRUE(advance_until([&] { return !p->popup_open(); }));
  EXPECT_EQ(p->popup_nodes().Unlock_OK_Item.get(), nullptr);
  EXPECT_EQ(p->popup_nodes().Unlock_Backdrop.get(), nullptr);

  ASSERT_TRUE(
      advance_until([&] { return p->popup_shown() == "start" && stage::director().paused(); }));
  ASSERT_TRUE(p->press_popup_main_button());
  // The press only marks the start popup as closing; its handles empty some frames later, hence
  // the wait before they are checked.
  EXPECT_EQ(p->play_state().Start_Closing, 1);
  ASSERT_TRUE(advance_until([&] { return !p->popup_open(); }));
  // The handles hold different node types, so each pointer is cast to the common base to fit one
  // list.
  for (const stage::Node* node :
       {static_cast<const stage::Node*>(p->popup_nodes().Start_Backdrop.get()),
        static_cast<const stage::Node*>(p->popup_nodes().Start_Panel.get()),
        static_cast<const stage::Node*>(p->popup_nodes().Start_Coin_Label.get()),
        static_cast<const stage::Node*>(p->popup_nodes().Start_Play_Item.get()),
        static_cast<const stage::Node*>(p->popup_nodes().Start_Menu.get())}) {
    EXPECT_EQ(node, nullptr);
  }
  EXPECT_TRUE(advance_until([&] { return p->play_state().Touch_Enabled == 1; }, 2.0));
}

TEST_F(Popups, ThePausePopupsMainButtonPlaysOn) {
  start_level(1);
  Play_Screen_1* p = play();
  tap(p->counter().Pause_Button);
  ASSERT_TRUE(advance_until([&] { return p->popup_shown() == "pause"; }, 0.5));
  ASSERT_TRUE(p->press_popup_main_button());
  // No frame is run after the press: the pause popup must resume the director and empty its
  // handles within the call itself.
  EXPECT_FALSE(stage::director().paused());
  EXPECT_FALSE(p->popup_open());
  EXPECT_EQ(p->popup_nodes().Pause_Play_Item.get(), nullptr);
}

struct ResultCase {
  const char* name;
  int score;
  const char* popup;
  int next_level;  // the level the main button leads to
};
// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// ResultCase.
void PrintTo(const ResultCase& c, std::ostream* out) {
  *out << c.name;
}

class ResultPopups : public Popups, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultPopups, LeadOnToTheNextLevelOrARestart) {
  const ResultCase& c = GetParam();
  start_level(1);
  // The score is set directly and the clock cut to one second, so the level ends by its own timer
  // within the two-second wait.
  PlayScreenProbe::state(*play()).Score = c.score;
  PlayScreenProbe::clock(*play()).set_seconds_left(1);
  ASSERT_TRUE(advance_until([&] { return play()->popup_open(); }, 2.0));
  EXPECT_EQ(play()->popup_shown(), c.popup);

  // Taken before the press, as the comparison needs the old scene. Afterwards play() is asked
  // again, because the earlier screen has been replaced.
  const stage::Scene* before = stage::director().running_scene();
  ASSERT_TRUE(play()->press_popup_main_button());
  ASSERT_TRUE(scene_replaced(before));
  ASSERT_NE(play(), nullptr);
  EXPECT_EQ(UNLOCK_LEVELS, c.next_level);
  EXPECT_EQ(LEVEL_LBL_TMP, c.next_level);
}

// Level 1 needs 50 points: 60 completes it and leads to level 2, while 10 loses and restarts level
// 1.
INSTANTIATE_TEST_SUITE_P(Table, ResultPopups,
                         ::testing::Values(ResultCase{"complete_next", 60, "complete", 2},
                                           ResultCase{"over_restart", 10, "over", 1}),
                         bc_test::CaseName());

}  // namespace
