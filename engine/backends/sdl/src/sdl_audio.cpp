// SDL_mixer audio. File names are looked up in the asset folder; a missing or unreadable file is
// silence, reported once by name.
#include "sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "stage/director.h"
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

SdlAudio::SdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_info(kTag, std::string("no audio, playing silently: ") + SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log_info(kTag, std::string("no audio device, playing silently: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

SdlAudio::~SdlAudio() {
  // When opening failed, the constructor has already undone what it started, so nothing is left to
  // release.
  if (!open_) return;
  // Channels and music stop before their data is freed, and the data is freed before the mixer
  // closes.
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

void SdlAudio::play_music(std::string_view file, bool loop) {
  if (!open_) return;
  // The old track ends before the new file is looked up, so a missing file leaves silence, not the
  // previous music.
  Mix_HaltMusic();
  if (music_ != nullptr) {
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  const std::string path = director().assets().file_path(file);
  music_ = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
  if (music_ == nullptr) {
    director().assets().report_missing_once("music", file);
    return;
  }
  Mix_PlayMusic(music_, loop ? -1 : 0);
}

void SdlAudio::pause_music() {
  if (open_) Mix_PauseMusic();
}

void SdlAudio::resume_music() {
  if (open_) Mix_ResumeMusic();
}

void SdlAudio::stop_music() {
  if (open_) Mix_HaltMusic();
}

Mix_Chunk* SdlAudio::chunk(std::string_view file) {
  if (const auto found = chunks_.find(file); found != chunks_.end()) return found->second;
  const std::string path = director().assets().file_path(file);
  Mix_Chunk* loaded = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
  if (loaded == nullptr) director().assets().report_missing_once("sound", file);
  // A failed load is cached as null too, so later plays of that name skip the disk.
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
  // A gain of 0.5 gives 64 of the mixer's 128 steps.
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel, sound, loop ? -1 : 0) < 0) return 0;
  // Shifted by one so that 0 can mean nothing was started: channel 0 returns 1, channel 31 returns
  // 32.
  return channel + 1;
}

void SdlAudio::pause_all_effects() {
  if (open_) Mix_Pause(-1);
}

void SdlAudio::resume_all_effects() {
  if (open_) Mix_Resume(-1);
}

void SdlAudio::preload_effect(std::string_view file) {
  if (open_) chunk(file);
}

}  // namespace stage::sdl
