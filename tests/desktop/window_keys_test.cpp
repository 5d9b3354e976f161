// The keys in each scene where they mean something, pressed as SDL key events in a real window
// session: M switches the sound on the title, Escape on the title is left alone and on the map
// leads back to the title, Space starts a level from its start popup, Escape pauses and resumes,
// Enter presses the pause popup's play button.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/globals.h"
#include "gameplay/play_screen.h"
#include "screens/hello_world.h"
#include "screens/level_screen.h"
#include "stage/director.h"
#include "window_session.h"

namespace {

namespace fs = std::filesystem;

template <class T>
T* running() {
  stage::Scene* scene = stage::director().running_scene();
  if (scene == nullptr || scene->children_in_draw_order().empty()) return nullptr;
  return dynamic_cast<T*>(scene->children_in_draw_order().front());
}

TEST(WindowKeys, EachKeyDoesItsPartInEachScene) {
  const fs::path data =
      fs::temp_directory_path() / ("window-keys-" + std::to_string(static_cast<long>(getpid())));
  fs::remove_all(data);
  fs::create_directories(data);
  {
    desktop_test::SessionOptions options;
    options.data_dir = data;
    desktop_test::WindowSession session(options);
    ASSERT_TRUE(session.started()) << session.error();
    // Title: M off and on; Escape changes nothing.
    session.key(60, SDLK_m);
    session.at(62, [] { EXPECT_EQ(MUSIC, 0); });
    session.key(64, SDLK_m);
    session.at(66, [] { EXPECT_EQ(MUSIC, 1); });
    session.key(70, SDLK_ESCAPE);
    session.at(110, [] { EXPECT_NE(running<HelloWorld>(), nullptr); });
    // Map: Escape goes back to the title.
    session.click(160, 820, 180);
    session.at(230, [] { EXPECT_NE(running<Level_Screen>(), nullptr); });
    session.key(232, SDLK_ESCAPE);
    session.at(300, [] { EXPECT_NE(running<HelloWorld>(), nullptr); });
    // The new title's button slides in again; level 1; Space on the start popup plays.
    session.click(470, 820, 180);
    session.click(540, 455, 525);
    session.at(640, [] {
      Play_Screen_1* play = running<Play_Screen_1>();
      ASSERT_NE(play, nullptr);
      EXPECT_EQ(play->popup_shown(), "start");
    });
    session.key(642, SDLK_SPACE);
    session.at(790, [] {
      Play_Screen_1* play = running<Play_Screen_1>();
      ASSERT_NE(play, nullptr);
      EXPECT_FALSE(play->popup_open());
      EXPECT_EQ(play->play_state().Touch_Enabled, 1);
    });
    // Escape at `frame` pauses; `resume` 15 frames later goes back to the level.
    auto pause_then_resume_with = [&session](std::uint64_t frame, SDL_Keycode resume) {
      session.key(frame, SDLK_ESCAPE);
      session.at(frame + 13, [] { EXPECT_EQ(running<Play_Screen_1>()->popup_shown(), "pause"); });
      session.key(frame + 15, resume);
      session.at(frame + 18, [] {
        EXPECT_FALSE(running<Play_Screen_1>()->popup_open());
        EXPECT_FALSE(stage::director().paused());
      });
    };
    pause_then_resume_with(792, SDLK_ESCAPE);
    pause_then_resume_with(812, SDLK_RETURN);  // Enter presses the pause popup's play
    session.run();
  }
  fs::remove_all(data);
}

}  // namespace
