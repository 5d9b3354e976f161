// The unlock announcement: picture and sound by level, the freeze behind it, OK leading on to the
// start popup (also when pressed before the freeze), and the announcement again on a restart.
#include <string>

#include "case_names.h"
#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;

// Enters levels through the gameplay fixture, moves time forward in small steps and checks the
// unlock popup by its nodes, its recorded sounds and the director's paused state. The value-driven
// suites cover which levels announce something, with what picture, sound and words, and which go
// straight to the start popup. The plain tests cover an early OK, a restart and play with the
// sound off. The order of steps matters throughout, because the popup, its freeze and the start
// popup come one after another on timers.
const char* const kUnlockSounds[] = {"unlock_new_item.mp3", "unlock_new_character.mp3",
                                     "unlock.mp3"};

class UnlockPopup : public GameplayTest {
 protected:
  // Adds up the plays of all three sounds. A total of 1 next to a count of 1 for the expected
  // sound proves that neither of the other two played.
  int unlock_sounds() {
    int count = 0;
    for (const char* sound : kUnlockSounds) count += effect_count(sound);
    return count;
  }
  // The picture's reference is empty before the popup opens and again once it has closed, so it
  // serves as the sign for both.
  bool popup_up() { return play()->popup_nodes().Unlock_Image.get() != nullptr; }
};

struct AnnouncementCase {
  int level;
  const char* picture;
  // Has to be one of kUnlockSounds, or the total from unlock_sounds() would not include it.
  const char* sound;
};
// The case's name in the test list.
void PrintTo(const AnnouncementCase& c, std::ostream* out) {
  *out << "level_" << c.level;
}

// Mixing in the parameter interface lets the value-driven tests use UnlockPopup's helpers, while
// the TEST_F cases run on UnlockPopup itself.
class UnlockAnnouncement : public UnlockPopup,
                           public ::testing::WithParamInterface<AnnouncementCase> {};

TEST_P(UnlockAnnouncement, ShowsItsPictureWithItsSoundAndLeadsToTheStartPopup) {
  const AnnouncementCase& c = GetParam();
  Play_Screen_1* p = enter(c.level);
  // Together with the wait below, this pins the opening to between 0.4 and about 0.7 s after the
  // level is entered.
  advance(0.4);
  EXPECT_FALSE(popup_up());
  ASSERT_TRUE(advance_until([&] { return popup_up(); }, 0.3));
  EXPECT_EQ(p->popup_shown(), "unlock");
  EXPECT_EQ(p->popup_nodes().Unlock_Image.get()->image(), c.picture);
  EXPECT_EQ(p->popup_nodes().Unlock_Panel.get()->image(), "START_Frame.png");
  EXPECT_EQ(p->popup_nodes().Unlock_Badge.get()->image(), "Unlock_Frame.png");
  EXPECT_EQ(p->popup_nodes().Unlock_Title.get()->text(), "UNLOCK");
  EXPECT_EQ(effect_count(c.sound), 1);
  EXPECT_EQ(unlock_sounds(), 1);
  EXPECT_EQ(effect_count("start.mp3"), 0);

  // The popup grows in half a second and freezes the scene 0.7 s after it opened.
  advance(0.55);
  // Full size is the screen's own x factor, not 1. At 0.55 s the growth (0.5 s) is over and the
  // freeze (0.7 s) is still to come, so both can be checked here.
  EXPECT_FLOAT_EQ(gameplay_test::world_scale_x(*p->popup_nodes().Unlock_Panel.get()),
                  p->screen().x());
  EXPECT_EQ(p->popup_nodes().Unlock_Backdrop.get()->opacity(), 255);
  EXPECT_FALSE(stage::director().paused());
  ASSERT_TRUE(advance_until([] { return stage::director().paused(); }, 0.3));

  tap(p->popup_nodes().Unlock_OK_Item.get());
  // No time has passed since the tap, so the tap itself must lift the freeze.
  EXPECT_FALSE(stage::director().paused());
  EXPECT_EQ(effect_count("ok.mp3"), 1);
  advance(0.55);
  EXPECT_EQ(p->popup_nodes().Unlock_Image.get(), nullptr);
  EXPECT_EQ(p->popup_nodes().Unlock_Menu.get(), nullptr);
  // Between the two popups there is a moment with none shown; the start popup then has 0.6 s more
  // to open.
  EXPECT_EQ(p->popup_shown(), "");
  ASSERT_TRUE(advance_until([&] { return p->popup_shown() == "start"; }, 0.6));
  EXPECT_EQ(effect_count("start.mp3"), 1);
  EXPECT_EQ(p->level_clock().state().Seconds_Left,
            p->play_state().Heart_Active ? 80 : 60);  // the clock has not started
}

// Levels 4 and 66 share the item sound and 8 and 59 the general one, each with a different
// picture; 19 covers the character sound.
INSTANTIATE_TEST_SUITE_P(
    Levels, UnlockAnnouncement,
    ::testing::Values(AnnouncementCase{4, "Item_Desk_15.png", "unlock_new_item.mp3"},
                      AnnouncementCase{8, "Item_Desk_51.png", "unlock.mp3"},
                      AnnouncementCase{19, "Item_Desk_104.png", "unlock_new_character.mp3"},
                      AnnouncementCase{59, "Item_Desk_55.png", "unlock.mp3"},
                      AnnouncementCase{66, "Item_Desk_18.png", "unlock_new_item.mp3"}),
    bc_test::CaseName());

class NoUnlockAnnouncement : public UnlockPopup, public ::testing::WithParamInterface<int> {};

// The sounds and the picture are checked only once the start popup is up, so an announcement that
// came before it would still be counted by its sound.
TEST_P(NoUnlockAnnouncement, GoesStraightToTheStartPopup) {
  Play_Screen_1* p = enter(GetParam());
  ASSERT_TRUE(advance_until([&] { return p->popup_shown() == "start"; }, 0.7));
  EXPECT_EQ(unlock_sounds(), 0);
  EXPECT_EQ(p->popup_nodes().Unlock_Image.get(), nullptr);
}

// Levels 3 and 5 stand on either side of announcing level 4, and 70 lies beyond 66, the last level
// in the announcement tables.
INSTANTIATE_TEST_SUITE_P(Levels, NoUnlockAnnouncement, ::testing::Values(1, 3, 5, 70),
                         bc_test::CaseName());

TEST_F(UnlockPopup, OkBeforeTheFreezeNeverLeavesTheSceneFrozen) {
  Play_Screen_1* p = enter(4);
  ASSERT_TRUE(advance_until([&] { return popup_up(); }, 1.0));
  advance(0.3);  // the freeze is due 0.4 s from now
  ASSERT_FALSE(stage::director().paused());
  tap(p->popup_nodes().Unlock_OK_Item.get());
  EXPECT_EQ(effect_count("ok.mp3"), 1);
  // This reaches 0.9 s after the opening, past the 0.7 s at which the freeze would have come.
  advance(0.6);
  EXPECT_FALSE(stage::director().paused()) << "the cancelled freeze came all the same";
  EXPECT_EQ(p->popup_nodes().Unlock_Image.get(), nullptr);
  // The start popup opens and the level can be played.
  start_current_level();
  // Touch being enabled shows that play has really begun, not just that the popup has gone.
  EXPECT_EQ(p->play_state().Touch_Enabled, 1);
}

TEST_F(UnlockPopup, RestartShowsTheAnnouncementAgain) {
  start_level(4);
  tap(play()->counter().Pause_Button);
  ASSERT_TRUE(advance_until([&] { return play()->popup_shown() == "pause"; }, 0.5));
  const stage::Scene* before = stage::director().running_scene();
  // Forgets the first announcement's sound, so the count of 1 below can only come from the
  // restarted level.
  audio().clear();
  tap(play()->popup_nodes().Pause_Restart_Item.get());
  // The restart replaces the scene, which is why play() is asked anew each time instead of being
  // kept in a variable.
  ASSERT_TRUE(advance_until([&] { return stage::director().running_scene() != before; }, 1.0));
  ASSERT_TRUE(advance_until([&] { return popup_up(); }, 1.0));
  EXPECT_EQ(play()->popup_nodes().Unlock_Image.get()->image(), "Item_Desk_15.png");
  EXPECT_EQ(effect_count("unlock_new_item.mp3"), 1);
}

TEST_F(UnlockPopup, WithTheSoundOffOpensAndClosesSilently) {
  MUSIC = 0;
  Play_Screen_1* p = enter(8);
  // Opening takes up to 0.7 s and the freeze follows 0.7 s later, about 1.4 s in all, which fits
  // the limit of 1.5.
  ASSERT_TRUE(advance_until([] { return stage::director().paused(); }, 1.5));
  ASSERT_TRUE(popup_up());
  tap(p->popup_nodes().Unlock_OK_Item.get());
  ASSERT_TRUE(advance_until([&] { return p->popup_nodes().Unlock_Image.get() == nullptr; }, 1.0));
  // Covers the announcement's sound and the OK sound alike, since nothing was cleared since the
  // level was entered.
  EXPECT_TRUE(audio().effects().empty());
}

}  // namespace

namespace {

struct NoveltyCase {
  int level;
  const char* text;
  int ingredient;  // the desk picture the text names, 0 for anything but an ingredient
};
// The case's name in the test list.
void PrintTo(const NoveltyCase& c, std::ostream* out) {
  *out << "level_" << c.level;
}

class UnlockWords : public UnlockPopup, public ::testing::WithParamInterface<NoveltyCase> {};

// Checks the words in three ways: the label's text, its place in the popup, and the texts written
// by report_state().
TEST_P(UnlockWords, NameWhatIsNewBesideThePictureAndInTheStateRecord) {
  const NoveltyCase& c = GetParam();
  Play_Screen_1* p = enter(c.level);
  ASSERT_TRUE(advance_until([&] { return popup_up(); }, 1.0));
  const stage::Label* words = p->popup_nodes().Unlock_Text.get();
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->text(), c.text);
  // For level 4 the number 15 gives "Item_Desk_15.png"; a 0 skips the picture check.
  if (c.ingredient != 0) {
    EXPECT_EQ(p->popup_nodes().Unlock_Image.get()->image(),
              "Item_Desk_" + std::to_string(c.ingredient) + ".png");
  }
  // Under the picture, above the OK button.
  EXPECT_LT(words->position().y, p->popup_nodes().Unlock_Image.get()->position().y);
  // The OK item's position is relative to its menu, so the menu's y is added before comparing. A
  // larger y is higher up.
  EXPECT_GT(words->position().y, p->popup_nodes().Unlock_OK_Item.get()->position().y +
                                     p->popup_nodes().Unlock_Menu.get()->position().y);
  stage::StateWriter record;
  p->report_state(record);
  // The closing bracket is part of the search, so the title and the words must be the only texts,
  // in that order.
  EXPECT_NE(record.body().find(std::string("\"popup_texts\":[\"UNLOCK\",\"") + c.text + "\"]"),
            std::string::npos)
      << record.body();
}

// Levels 4 and 66 also appear in UnlockAnnouncement with pictures 15 and 18, so a change to either
// has to be made in both tables.
INSTANTIATE_TEST_SUITE_P(
    Levels, UnlockWords,
    ::testing::Values(
        NoveltyCase{4, "New ingredient: Jalapeno", 15}, NoveltyCase{8, "New time item: Freeze", 0},
        NoveltyCase{11, "New ingredient: Bacon", 7}, NoveltyCase{14, "New booster: Hint", 0},
        NoveltyCase{16, "New ingredient: Onion", 6}, NoveltyCase{19, "New customer", 0},
        NoveltyCase{21, "New ingredient: Mushroom", 12},
        NoveltyCase{26, "New ingredient: Avocado", 16},
        NoveltyCase{31, "New time item: Extra time", 0},
        NoveltyCase{32, "New ingredient: Cheese", 3}, NoveltyCase{36, "New ingredient: Egg", 8},
        NoveltyCase{38, "New customer", 0}, NoveltyCase{41, "New ingredient: Mustard", 11},
        NoveltyCase{44, "New booster: Magnet", 0}, NoveltyCase{46, "New ingredient: Patty", 2},
        NoveltyCase{51, "New ingredient: Fish", 14}, NoveltyCase{53, "New customer", 0},
        NoveltyCase{56, "New ingredient: Shrimp", 17}, NoveltyCase{59, "New booster: Heart", 0},
        NoveltyCase{61, "New ingredient: Ketchup", 10}, NoveltyCase{63, "New customer", 0},
        NoveltyCase{66, "New ingredient: Olives", 18}),
    bc_test::CaseName());

}  // namespace
