// The "Progress can't be saved" notice: it follows the store's problem, says why, is shown once
// per cause, goes when a save works again and stays above every screen.
#include "app/save_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "app/globals.h"
#include "app/progress_store.h"
#include "screens/level_screen.h"
#include "stage/director.h"
#include "stage/stage.h"
#include "stage_null/harness.h"
#include "stage_null/null_backend.h"
#include "support.h"

namespace {

using stage::SaveProblem;

class SaveNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::reset_globals_to_launch_values();
    game_test::launch();
    h.frames(2);
  }
  void TearDown() override { game::reset_globals_to_launch_values(); }

  game::SaveNotice& notice() {
    auto* shown = dynamic_cast<game::SaveNotice*>(stage::director().overlay());
    EXPECT_NE(shown, nullptr) << "the game puts the notice in the overlay at launch";
    return *shown;
  }
  // A save the way the game makes one, failing with `problem` (None: succeeding).
  void save(SaveProblem problem) {
    h.store().fail_flushes(problem);
    game::save_coin_balance();
    h.advance(game::SaveNotice::kCheckSeconds * 2);
  }
  std::size_t quads() {
    auto* view = dynamic_cast<stage::null_backend::NullRenderView*>(stage::director().view());
    return view == nullptr ? 0 : view->null_renderer().quads_last_frame();
  }

  stage::testing::Harness h;
};

TEST_F(SaveNoticeTest, SaysWhyAndGoesWhenASaveWorksAgain) {
  struct Case {
    SaveProblem problem;
    const char* text;
  };
  const Case cases[] = {
      {SaveProblem::DiskFull, "Progress can't be saved: the disk is full"},
      {SaveProblem::Blocked, "Progress can't be saved: storage is blocked"},
      {SaveProblem::Other, "Progress can't be saved: the save could not be written"},
  };
  EXPECT_FALSE(notice().visible());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    save(c.problem);
    EXPECT_EQ(notice().shown(), c.problem);
    EXPECT_EQ(notice().text(), c.text);
    EXPECT_TRUE(notice().visible());
    // The same frame drawn with and without it: the panel and its text on top.
    stage::director().draw_frame();
    const std::size_t with_notice = quads();
    notice().set_visible(false);
    stage::director().draw_frame();
    EXPECT_EQ(with_notice, quads() + 2);
    notice().set_visible(true);
    save(SaveProblem::None);
    EXPECT_EQ(notice().shown(), SaveProblem::None);
    EXPECT_FALSE(notice().visible());
  }
}

TEST_F(SaveNoticeTest, ShownOncePerCauseWithoutStoppingPlay) {
  save(SaveProblem::DiskFull);
  ASSERT_TRUE(notice().visible());
  h.advance(game::SaveNotice::kShownSeconds + 1.0);
  EXPECT_FALSE(notice().visible()) << "it fades after a while";
  save(SaveProblem::DiskFull);
  EXPECT_FALSE(notice().visible()) << "the same cause again is not shown again";
  save(SaveProblem::Blocked);
  EXPECT_EQ(notice().shown(), SaveProblem::Blocked) << "a new cause is";
  EXPECT_FALSE(stage::director().paused());
  save(SaveProblem::None);
  save(SaveProblem::DiskFull);
  EXPECT_EQ(notice().shown(), SaveProblem::DiskFull) << "after a good save, a cause counts anew";
}

TEST_F(SaveNoticeTest, StaysAboveEveryScreen) {
  save(SaveProblem::Blocked);
  ASSERT_TRUE(notice().visible());
  stage::director().replace_scene(Level_Screen::createScene(), 0.5f);
  h.advance(0.25);  // in the fade
  EXPECT_TRUE(notice().visible());
  h.advance(1.0);
  EXPECT_TRUE(notice().visible());
  EXPECT_EQ(notice().text(), "Progress can't be saved: storage is blocked");
  // Inside the visible area, centred at its foot.
  const stage::Size visible = stage::director().visible_size();
  EXPECT_FLOAT_EQ(notice().position().x, visible.width * 0.5f);
  EXPECT_LT(notice().content_size().width * notice().scale_x(), visible.width);
}

}  // namespace
