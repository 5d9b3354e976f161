// Serving a finished burger: the customer's voice is drawn from the random source only when it
// can be heard, so a silent game's customers and orders follow the seed alone.
#include <gtest/gtest.h>

#include "gameplay_fixture.h"

namespace {

using gameplay_test::GameplayTest;

class Serving : public GameplayTest {};

TEST_F(Serving, TheVoiceIsDrawnOnlyWhenTheSoundIsOn) {
  for (int music : {1, 0}) {
    SCOPED_TRACE(music == 1 ? "sound on" : "sound off");
    game::reset_globals_to_launch_values();
    restart();
    MUSIC = music;
    Play_Screen_1* p = start_playing(1);
    ASSERT_NE(p, nullptr);
    set_order({1, 4});
    tap_ingredient(1);
    audio().clear();

    // The last ingredient serves the burger within this one tap.
    stage::Random expected = stage::director().random();
    tap_ingredient(4);
    ASSERT_EQ(p->play_state().Served_Size, 2);
    if (music == 1) {
      const std::uint32_t voice = expected.next_u32();
      const char* const voices[] = {"vocal_1.mp3", "vocal_2.mp3", "vocal_3.mp3"};
      EXPECT_EQ(effect_count(voices[voice % 3]), 1);
    } else {
      EXPECT_TRUE(effects().empty());
    }
    // Nothing else drew from the source in that moment.
    EXPECT_EQ(stage::director().random().next_u32(), expected.next_u32());
  }
}

}  // namespace

namespace {

// The hearts over a served customer and the coin burst at the balance remove themselves when
// they are done; the scene's handles to them read empty from then on.
TEST_F(Serving, TheBurstsHandlesReadEmptyOnceTheBurstsAreGone) {
  start_level(1);
  Play_Screen_1* p = play();
  set_order({1});
  tap_ingredient(1);
  const stage::ParticleEmitter* hearts = p->counter().Heart_Burst.get();
  ASSERT_NE(hearts, nullptr);
  EXPECT_EQ(hearts->parent(), p);
  ASSERT_TRUE(advance_until([&] { return p->play_state().Coin_1_Out == 1; }, 1.0));
  tap_node(*p->counter().counter_coin(1));
  ASSERT_NE(p->counter().Coin_Burst.get(), nullptr);

  EXPECT_TRUE(advance_until([&] { return !p->counter().Heart_Burst; }, 3.0));
  EXPECT_TRUE(advance_until([&] { return !p->counter().Coin_Burst; }, 3.0));
}

}  // namespace
