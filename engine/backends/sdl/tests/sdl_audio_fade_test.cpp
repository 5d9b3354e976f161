// Effects paused and resumed on SDL's dummy audio driver fade out and in: the mixed output,
// caught after the mix, never jumps the way a sine cut mid-wave does, and is silent while paused.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "sdl_audio.h"
#include "stage/director.h"

namespace {

// Every frame the mixer puts out (its left channel), from the mixer's thread.
class MixCapture {
 public:
  static void take(void* self, Uint8* stream, int bytes) {
    auto* capture = static_cast<MixCapture*>(self);
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    const std::lock_guard<std::mutex> hold(capture->lock_);
    for (int i = 0; i + 1 < bytes / 2; i += 2) capture->left_.push_back(samples[i]);
  }

  std::size_t size() {
    const std::lock_guard<std::mutex> hold(lock_);
    return left_.size();
  }

  // Waits until `frames` more frames have been mixed (the dummy driver runs in real time).
  void wait_for(std::size_t frames) {
    const std::size_t until = size() + frames;
    for (int tries = 0; tries < 500 && size() < until; ++tries) SDL_Delay(10);
  }

  std::vector<std::int16_t> left() {
    const std::lock_guard<std::mutex> hold(lock_);
    return left_;
  }

 private:
  std::mutex lock_;
  std::vector<std::int16_t> left_;
};

// A second of a 441 Hz sine, 16-bit mono at 44.1 kHz: smooth, so any jump is the mixer's.
void write_sine(const std::filesystem::path& path, double amplitude) {
  const std::uint32_t rate = 44100, samples = rate;
  std::ofstream out(path, std::ios::binary);
  const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const double value = amplitude * std::sin(2.0 * M_PI * 441.0 * i / rate);
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value))));
  }
}

class SdlAudioFadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    stage::director().reset();
    folder_ =
        std::filesystem::temp_directory_path() / ("stage_sdl_fade_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    write_sine(folder_ / "Hum.wav", kAmplitude);
    stage::director().assets().set_root(folder_.string());
  }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    stage::director().reset();
    std::filesystem::remove_all(folder_);
  }

  static constexpr double kAmplitude = 16000.0;
  std::filesystem::path folder_;
};

TEST_F(SdlAudioFadeTest, PausedEffectsFadeOutAndResumedOnesFadeIn) {
  stage::sdl::SdlAudio audio(stage::director().assets());
  ASSERT_TRUE(audio.device_open());
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  if (format != AUDIO_S16SYS || channels != 2)
    GTEST_SKIP() << "the dummy device is not 16-bit stereo";

  MixCapture capture;
  Mix_SetPostMix(&MixCapture::take, &capture);
  ASSERT_NE(audio.play_effect("Hum.wav", true, 1.0f, 0.0f, 1.0f), 0);
  capture.wait_for(4096);
  audio.pause_all_effects();
  const std::size_t paused_from = capture.size();
  capture.wait_for(4096);
  const std::size_t paused_to = capture.size();
  audio.resume_all_effects();
  capture.wait_for(4096);
  Mix_SetPostMix(nullptr, nullptr);
  const std::vector<std::int16_t> out = capture.left();

  int peak = 0, largest_step = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(out[i])));
    if (i > 0) largest_step = std::max(largest_step, std::abs(out[i] - out[i - 1]));
  }
  EXPECT_GT(peak, kAmplitude / 4);  // it played
  // A 441 Hz sine moves by at most 6.3 % of its peak from one sample to the next; a cut or a
  // jump back in moves by up to the whole peak.
  EXPECT_LE(largest_step, peak / 10) << "a jump in the output";
  // Once the pause call returns, the effect is silent until it is resumed.
  for (std::size_t i = paused_from + 1024; i < paused_to && i < out.size(); ++i) {
    ASSERT_EQ(out[i], 0) << "sound while paused, frame " << i;
  }
  int after = 0;
  for (std::size_t i = paused_to; i < out.size(); ++i)
    after = std::max(after, std::abs(int{out[i]}));
  EXPECT_GT(after, kAmplitude / 4);  // and it plays again
}

}  // namespace
