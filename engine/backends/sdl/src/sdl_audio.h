// Music and sound effects on SDL_mixer. Effects are decoded once and kept by file name; each
// play takes a free one of 32 channels. A pitch other than 1 is ignored: SDL_mixer has no
// resampling per channel, and the game plays every effect at pitch 1.
//
// Nothing is cut mid-waveform: effects paused or halted early fade out over a few milliseconds
// through a gain ramp of their own channel and fade in again on resume; the music fades out when
// it is stopped, paused or replaced, and fades in when it starts or resumes.
//
// When the audio device cannot be opened (a machine without a sound card), every call is
// silently ignored after one log line, so the game runs the same without sound.
#pragma once

#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "gain_ramp.h"
#include "stage/audio.h"

namespace stage {
class Assets;
}

namespace stage::sdl {

class SdlAudio : public Audio {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kEffectFadeMs = 15;
  // SDL_mixer steps the music's volume once per mixed buffer (about 23 ms), so its fades are
  // long enough for the steps to be small.
  static constexpr int kMusicFadeMs = 300;

  // Opens the default device; files are found (and missing ones reported) through `assets`,
  // which must outlive the audio.
  explicit SdlAudio(Assets& assets);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void play_music(std::string_view file, bool loop) override;
  int play_effect(std::string_view file, bool loop, float pitch, float pan, float gain) override;
  void preload_effect(std::string_view file) override;
  void command(AudioCommand what) override;

  bool device_open() const { return open_; }

 private:
  enum class MusicState { kStopped, kPlaying, kFadedOut, kPaused };

  Assets& assets_;

  // The commands; the music fades out and in where its format lets it, the effects always.
  void pause_music_with_fade();
  void resume_music_with_fade();
  void stop_music_with_fade();
  void pause_effects_with_fade();
  void resume_effects_with_fade();

  static void apply_fade(int channel, void* stream, int bytes, void* self);
  Mix_Chunk* chunk(std::string_view file);
  int frames_for(int ms) const { return rate_ * ms / 1000; }
  // Fades every sounding effect to silence and waits until the mixer has played the fade.
  void fade_out_effects();

  bool open_ = false;
  int rate_ = MIX_DEFAULT_FREQUENCY;
  int out_channels_ = 2;
  std::uint16_t format_ = MIX_DEFAULT_FORMAT;
  int buffer_ms_ = 0;
  std::array<GainRamp, kChannels> ramps_{};
  Mix_Music* music_ = nullptr;
  bool music_loops_ = false;
  MusicState music_state_ = MusicState::kStopped;
  double music_paused_at_ = 0.0;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // null: the file could not be read
};

}  // namespace stage::sdl
