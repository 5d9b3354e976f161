// Music and sound effects on SDL_mixer. Effects are decoded once and kept by file name; each
// play takes a free one of 32 channels. A pitch other than 1 is ignored: SDL_mixer has no
// resampling per channel, and the game plays every effect at pitch 1.
//
// When the audio device cannot be opened (a machine without a sound card), every call is
// silently ignored after one log line, so the game runs the same without sound.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <string>
#include <string_view>

#include "stage/audio.h"

namespace stage::sdl {

class SdlAudio : public Audio {
 public:
  static constexpr int kChannels = 32;

  SdlAudio();  // opens the default device
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void play_music(std::string_view file, bool loop) override;
  void pause_music() override;
  void resume_music() override;
  void stop_music() override;
  int play_effect(std::string_view file, bool loop, float pitch, float pan, float gain) override;
  void pause_all_effects() override;
  void resume_all_effects() override;
  void preload_effect(std::string_view file) override;

  bool device_open() const { return open_; }

 private:
  Mix_Chunk* chunk(std::string_view file);

  bool open_ = false;
  Mix_Music* music_ = nullptr;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // null: the file could not be read
};

}  // namespace stage::sdl
