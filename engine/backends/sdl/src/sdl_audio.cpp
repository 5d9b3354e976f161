// SDL_mixer audio. File names are looked up in the asset folder; a missing or unreadable file is
// silence, reported once by name.
#include "sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "stage/assets.h"
#include "stage/log.h"

namespace stage::sdl {
namespace {

// Wraps the mixer behind one flag, `open_`, which the constructor sets only once the audio
// subsystem and the device are both up; the playing and control methods test it first and do
// nothing without it. Music is a single stream, loaded afresh by each request and freed by the
// next one or the destructor. Effects go through `chunk`, which fills the cache that `play_effect`
// and `preload_effect` share.
constexpr std::string_view kTag = "audio";

// Maps 0..1 to 0..255, rounding and clamping, so 0.5 becomes 128 and 1.5 becomes 255.
std::uint8_t to_byte(float fraction) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

constexpr int kMixBufferFrames = 1024;

SdlAudio::SdlAudio(Assets& assets) : assets_(assets) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_info(kTag, std::string("no audio, playing silently: ") + SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kMixBufferFrames) != 0) {
    log_info(kTag, std::string("no audio device, playing silently: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  Mix_AllocateChannels(kChannels);
  Mix_QuerySpec(&rate_, &format_, &out_channels_);
  buffer_ms_ = kMixBufferFrames * 1000 / std::max(rate_, 1) + 1;
  open_ = true;
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  // A quit in the middle of a sound fades it rather than cutting it.
  const bool music = Mix_PlayingMusic() != 0 && music_state_ == MusicState::kPlaying;
  if (music) Mix_FadeOutMusic(kEffectFadeMs * 5);
  fade_out_effects();
  if (music) SDL_Delay(static_cast<Uint32>(kEffectFadeMs * 5 + buffer_ms_));
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_ != nullptr) Mix_FreeMusic(music_);
  for (auto& [file, loaded] : chunks_) {
    if (loaded != nullptr) Mix_FreeChunk(loaded);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::apply_fade(int channel, void* stream, int bytes, void* self) {
  auto* audio = static_cast<SdlAudio*>(self);
  if (channel < 0 || channel >= kChannels) return;
  GainRamp& ramp = audio->ramps_[static_cast<std::size_t>(channel)];
  const int channels = std::max(audio->out_channels_, 1);
  if (audio->format_ == AUDIO_S16SYS) {
    ramp.apply(static_cast<std::int16_t*>(stream),
               bytes / static_cast<int>(sizeof(std::int16_t)) / channels, channels);
  } else if (audio->format_ == AUDIO_F32SYS) {
    ramp.apply(static_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)) / channels,
               channels);
  }
}

void SdlAudio::fade_out_effects() {
  bool sounding = false;
  for (int channel = 0; channel < kChannels; ++channel) {
    if (Mix_Playing(channel) == 0 || Mix_Paused(channel) != 0) continue;
    ramps_[static_cast<std::size_t>(channel)].fade_to(0.0f, frames_for(kEffectFadeMs));
    sounding = true;
  }
  // The mixer works a buffer ahead: once the fade and one buffer have passed, it has played.
  if (sounding) SDL_Delay(static_cast<Uint32>(kEffectFadeMs + buffer_ms_ + 5));
}

void SdlAudio::play_music(std::string_view file, bool loop) {
  if (!open_) return;
  Mix_Music* previous = music_;
  music_ = nullptr;
  if (music_state_ == MusicState::kPaused) Mix_HaltMusic();
  if (Mix_PlayingMusic() != 0) Mix_FadeOutMusic(kMusicFadeMs);
  music_state_ = MusicState::kStopped;
  const std::string path = assets_.file_path(file);
  music_ = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
  if (music_ == nullptr) {
    assets_.report_missing_once("music", file);
  } else {
    // waits for the previous music's fade to end, then fades the new one in
    music_loops_ = loop;
    if (Mix_FadeInMusic(music_, loop ? -1 : 0, kMusicFadeMs) == 0) {
      music_state_ = MusicState::kPlaying;
    }
  }
  if (previous != nullptr) Mix_FreeMusic(previous);  // waits for its fade too
}

void SdlAudio::pause_music_with_fade() {
  if (!open_ || music_state_ != MusicState::kPlaying || music_ == nullptr) return;
  // A fade needs the place to come back to; a format that cannot tell it is paused at once.
  music_paused_at_ = Mix_GetMusicPosition(music_);
  if (music_paused_at_ >= 0.0) {
    Mix_FadeOutMusic(kMusicFadeMs);
    music_state_ = MusicState::kFadedOut;
  } else {
    Mix_PauseMusic();
    music_state_ = MusicState::kPaused;
  }
}

void SdlAudio::resume_music_with_fade() {
  if (!open_ || music_ == nullptr) return;
  if (music_state_ == MusicState::kFadedOut) {
    Mix_FadeInMusicPos(music_, music_loops_ ? -1 : 0, kMusicFadeMs, music_paused_at_);
  } else if (music_state_ == MusicState::kPaused) {
    Mix_ResumeMusic();
  } else {
    return;
  }
  music_state_ = MusicState::kPlaying;
}

void SdlAudio::stop_music_with_fade() {
  if (!open_) return;
  if (music_state_ == MusicState::kPaused) Mix_HaltMusic();
  if (Mix_PlayingMusic() != 0) Mix_FadeOutMusic(kMusicFadeMs);
  music_state_ = MusicState::kStopped;
}

void SdlAudio::command(AudioCommand what) {
  // In the order of AudioCommand.
  static constexpr std::array<void (SdlAudio::*)(), kAudioCommandCount> kSteps = {
      &SdlAudio::pause_music_with_fade, &SdlAudio::resume_music_with_fade,
      &SdlAudio::stop_music_with_fade, &SdlAudio::pause_effects_with_fade,
      &SdlAudio::resume_effects_with_fade};
  (this->*kSteps.at(static_cast<std::size_t>(what)))();
}

Mix_Chunk* SdlAudio::chunk(std::string_view file) {
  if (const auto found = chunks_.find(file); found != chunks_.end()) return found->second;
  const std::string path = assets_.file_path(file);
  Mix_Chunk* loaded = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
  if (loaded == nullptr) assets_.report_missing_once("sound", file);
  chunks_.emplace(std::string(file), loaded);
  return loaded;
}

int SdlAudio::play_effect(std::string_view file, bool loop, float, float pan, float gain) {
  if (!open_) return 0;
  Mix_Chunk* sound = chunk(file);
  if (sound == nullptr) return 0;
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return 0;  // all channels busy
  // Channels are reused, so every play sets its own pan and volume before it starts. Full left
  // and right (pan 0) removes the panning effect altogether.
  Mix_SetPanning(channel, to_byte(1.0f - pan), to_byte(1.0f + pan));
  // The channel's fade starts at full gain; SDL_mixer drops a channel's effects when it ends.
  ramps_[static_cast<std::size_t>(channel)].restart(1.0f, 1.0f, 0);
  Mix_RegisterEffect(channel, &SdlAudio::apply_fade, nullptr, this);
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel, sound, loop ? -1 : 0) < 0) return 0;
  return channel + 1;
}

void SdlAudio::pause_effects_with_fade() {
  if (!open_) return;
  fade_out_effects();
  Mix_Pause(-1);
}

void SdlAudio::resume_effects_with_fade() {
  if (!open_) return;
  for (int channel = 0; channel < kChannels; ++channel) {
    if (Mix_Paused(channel) == 0) continue;
    ramps_[static_cast<std::size_t>(channel)].restart(0.0f, 1.0f, frames_for(kEffectFadeMs));
  }
  Mix_Resume(-1);
}

void SdlAudio::preload_effect(std::string_view file) {
  if (open_) chunk(file);
}

}  // namespace stage::sdl
