// The recording audio backend keeps every call, with its arguments, in order.
#include "stage/audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Makes one call of each kind through the audio interface, then reads the record back. The
// operation names are compared as one list to pin their order, and single entries are then picked
// by index to check the arguments, so a call added or moved above shifts those indexes. Last,
// clearing must empty both the calls and the effects.
TEST(RecordingAudio, RemembersEveryCallInOrder) {
  stage::RecordingAudio audio;
  stage::Audio& api = audio;  // called through the interface, as the game does
  api.preload_effect("Button.mp3");
  api.play_music("BG.mp3", true);
  const int first = api.play_effect("Button.mp3");
  const int second = api.play_effect("Coin.mp3", true, 1.5f, -0.5f, 0.25f);
  api.pause_music();
  api.pause_all_effects();
  api.resume_all_effects();
  api.resume_music();
  api.stop_music();

  // Playing an effect returns a non-zero number that differs between two sounds.
  EXPECT_NE(first, 0);
  EXPECT_NE(second, 0);
  EXPECT_NE(first, second);

  std::vector<std::string> ops;
  for (const auto& call : audio.calls()) ops.push_back(call.op);
  EXPECT_EQ(ops, (std::vector<std::string>{"preload_effect", "play_music", "play_effect",
                                           "play_effect", "pause_music", "pause_all_effects",
                                           "resume_all_effects", "resume_music", "stop_music"}));
  const auto& music = audio.calls()[1];
  EXPECT_EQ(music.file, "BG.mp3");
  EXPECT_TRUE(music.loop);
  // This effect was played with just a file name, so these values pin the interface's defaults.
  const auto& plain = audio.calls()[2];
  EXPECT_FALSE(plain.loop);
  EXPECT_FLOAT_EQ(plain.pitch, 1.0f);
  EXPECT_FLOAT_EQ(plain.pan, 0.0f);
  EXPECT_FLOAT_EQ(plain.gain, 1.0f);
  const auto& tuned = audio.calls()[3];
  EXPECT_EQ(tuned.file, "Coin.mp3");
  EXPECT_TRUE(tuned.loop);
  EXPECT_FLOAT_EQ(tuned.pitch, 1.5f);
  EXPECT_FLOAT_EQ(tuned.pan, -0.5f);
  EXPECT_FLOAT_EQ(tuned.gain, 0.25f);

  // Only played effects are listed: the preload of the button sound adds no second entry, and the
  // music is left out.
  EXPECT_EQ(audio.effects(), (std::vector<std::string>{"Button.mp3", "Coin.mp3"}));
  audio.clear();
  EXPECT_TRUE(audio.calls().empty());
  EXPECT_TRUE(audio.effects().empty());
}

}  // namespace
