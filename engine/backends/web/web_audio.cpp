#include "stage_web/web_audio.h"

#include <emscripten.h>

#include <array>
#include <cstddef>

#include "stage/assets.h"

namespace stage::web {
namespace {

// All state lives in Module.stageAudio so that the page (and its tests) can look at it.
// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, stage_web_audio_init, (), {
  if (Module.stageAudio) return;
  const audio = Module.stageAudio = {
    context: null,
    preloads: [],
    buffers: {},
    decoding: {},
    music: null,
    effects: new Map(),
    effectsPaused: false,
    // Seconds of the fades that keep a stopped or paused sound from being cut mid-waveform.
    effectFade: 0.015,
    musicFade: 0.1,
  };
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) {  // a browser without WebAudio: silence
    audio.decode = () => Promise.resolve(null);
    audio.startMusic = () => {};
    audio.stopMusicSource = () => {};
    return;
  }
  // Nothing audio is made before the first touch: a context made while the page loads (even an
  // offline one, for decoding) has been seen to hold back the service worker's update check.
  // Sounds asked to be preloaded before then are decoded once the touch brings the context.
  audio.decode = path => {
    if (audio.buffers[path]) return Promise.resolve(audio.buffers[path]);
    if (audio.decoding[path]) return audio.decoding[path];
    const decoder = audio.context;
    if (!decoder) return Promise.resolve(null);
    let bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      return Promise.resolve(null);
    }
    const copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
    audio.decoding[path] = decoder.decodeAudioData(copy)
                               .then(buffer => (audio.buffers[path] = buffer))
                               .catch(error => {
                                 console.warn("sound " + path + " cannot be decoded: " + error);
                                 return null;
                               });
    return audio.decoding[path];
  };
  audio.startSource = (buffer, loop, pitch, offset, output) => {
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    source.playbackRate.value = pitch;
    source.connect(output);
    source.start(0, offset % buffer.duration);
    return source;
  };
  // Ramps a gain from where it is now (or from `from`) to `to` over `seconds`.
  audio.ramp = (gain, to, seconds, from) => {
    const now = audio.context.currentTime;
    gain.gain.cancelScheduledValues(now);
    gain.gain.setValueAtTime(from === undefined ? gain.gain.value : from, now);
    gain.gain.linearRampToValueAtTime(to, now + seconds);
  };
  // Fades a playing source out through its gain and stops it once silent.
  audio.fadeOutSource = (source, gain, seconds) => {
    audio.ramp(gain, 0, seconds);
    source.stop(audio.context.currentTime + seconds);
  };
  // Once per music: the first touch's several events (and the music's package landing) may all
  // ask while its file is still being decoded, and each answer would start another source.
  audio.startMusic = () => {
    const music = audio.music;
    if (!music || music.paused || music.source || music.starting || !audio.context) return;
    music.starting = true;
    audio.decode(music.path).then(buffer => {
      music.starting = false;
      if (!buffer || audio.music !== music || music.paused || music.source) return;
      music.gain = audio.context.createGain();
      music.gain.connect(audio.context.destination);
      audio.ramp(music.gain, 1, audio.musicFade, 0);
      music.source = audio.startSource(buffer, music.loop, 1, music.offset, music.gain);
      music.startedAt = audio.context.currentTime - music.offset;
      music.duration = buffer.duration;
    });
  };
  audio.stopMusicSource = () => {
    const music = audio.music;
    if (!music || !music.source) return;
    music.offset = (audio.context.currentTime - music.startedAt) % (music.duration || 1);
    music.source.onended = null;
    audio.fadeOutSource(music.source, music.gain, audio.musicFade);
    music.source = null;
  };
  audio.unlock = () => {
    if (!audio.context) {
      try {
        audio.context = new Context();
      } catch (e) {
        return;
      }
    }
    if (audio.context.state !== "running") audio.context.resume().catch(() => {});
    for (const path of audio.preloads.splice(0)) audio.decode(path);
    audio.startMusic();
    if (audio.context.state === "running") {
      for (const kind of ["touchstart", "touchend", "pointerdown", "mousedown", "keydown"]) {
        document.removeEventListener(kind, audio.unlock, true);
      }
    }
  };
  for (const kind of ["touchstart", "touchend", "pointerdown", "mousedown", "keydown"]) {
    document.addEventListener(kind, audio.unlock, true);
  }
});
// clang-format on

// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, stage_web_music_play, (const char* path_ptr, int loop), {
  const audio = Module.stageAudio;
  audio.stopMusicSource();
  audio.music = {path: UTF8ToString(path_ptr), loop: !!loop, offset: 0, paused: false, source: null};
  audio.startMusic();
});
// clang-format on

// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, stage_web_music_pause, (), {
  const audio = Module.stageAudio;
  if (!audio.music || audio.music.paused) return;
  audio.stopMusicSource();
  audio.music.paused = true;
});
// clang-format on

// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, stage_web_music_resume, (), {
  const audio = Module.stageAudio;
  if (!audio.music || !audio.music.paused) return;
  audio.music.paused = false;
  audio.startMusic();
});
// clang-format on

// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, stage_web_music_stop, (), {
  const audio = Module.stageAudio;
  audio.stopMusicSource();
  audio.music = null;
});
// clang-format on

// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(int, stage_web_effect_play,
      (int id, const char* path_ptr, int loop, float pitch, float pan, float gain), {
  const audio = Module.stageAudio;
  if (!audio.context || audio.effectsPaused) return 0;
  const path = UTF8ToString(path_ptr);
  const effect = {path, loop: !!loop, pitch, level: gain, source: null, offset: 0, startedAt: 0};
  const context = audio.context;
  effect.gain = context.createGain();
  effect.gain.gain.value = gain;
  effect.output = effect.gain;
  if (pan !== 0 && context.createStereoPanner) {
    const panner = context.createStereoPanner();
    panner.pan.value = pan;
    effect.gain.connect(panner);
    panner.connect(context.destination);
  } else {
    effect.gain.connect(context.destination);
  }
  audio.effects.set(id, effect);
  // A resumed effect fades in from silence; a new one starts as its file starts.
  effect.begin = (buffer, fadeIn) => {
    effect.buffer = buffer;
    if (fadeIn) audio.ramp(effect.gain, effect.level, audio.effectFade, 0);
    effect.source = audio.startSource(buffer, effect.loop, effect.pitch, effect.offset, effect.output);
    effect.startedAt = context.currentTime - effect.offset / effect.pitch;
    effect.source.onended = () => audio.effects.delete(id);
  };
  audio.decode(path).then(buffer => {
    if (!buffer) {
      audio.effects.delete(id);
    } else if (audio.effects.get(id) === effect && !audio.effectsPaused) {
      effect.begin(buffer);
    }
  });
  return id;
});
// clang-format on

// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, stage_web_effects_pause, (), {
  const audio = Module.stageAudio;
  if (audio.effectsPaused) return;
  audio.effectsPaused = true;
  for (const effect of audio.effects.values()) {
    if (!effect.source) continue;
    effect.offset = (audio.context.currentTime - effect.startedAt) * effect.pitch;
    effect.source.onended = null;
    audio.fadeOutSource(effect.source, effect.gain, audio.effectFade);
    effect.source = null;
  }
});
// clang-format on

// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, stage_web_effects_resume, (), {
  const audio = Module.stageAudio;
  if (!audio.effectsPaused) return;
  audio.effectsPaused = false;
  // Destructuring is avoided here: this toolchain's JS optimiser cannot read it.
  for (const id of Array.from(audio.effects.keys())) {
    const effect = audio.effects.get(id);
    if (!effect.buffer) continue;
    if (!effect.loop && effect.offset >= effect.buffer.duration) {
      audio.effects.delete(id);
      continue;
    }
    effect.begin(effect.buffer, true);
  }
});
// clang-format on

// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, stage_web_effect_preload, (const char* path_ptr), {
  const audio = Module.stageAudio;
  const path = UTF8ToString(path_ptr);
  if (audio.context) {
    audio.decode(path);
  } else if (audio.preloads && !audio.preloads.includes(path)) {
    audio.preloads.push(path);
  }
});
// clang-format on

}  // namespace

WebAudio::WebAudio(Assets& assets) : assets_(assets) {
  stage_web_audio_init();
}

std::string WebAudio::resolve(std::string_view file) {
  std::string path = assets_.file_path(file);
  if (path.empty()) assets_.report_missing_once("sound", file);
  return path;
}

void WebAudio::play_music(std::string_view file, bool loop) {
  Assets& assets = assets_;
  // The page may bring the music after the first screens: it is asked for by its place in the
  // file system and starts when the page says it has landed.
  std::string path = assets.file_path(file);
  if (path.empty() && assets.later_assets_pending() && !file.empty()) {
    path = assets.root() + "/" + std::string(file);
  }
  if (path.empty()) path = resolve(file);
  if (path.empty()) {
    stop_music();
    return;
  }
  stage_web_music_play(path.c_str(), loop ? 1 : 0);
}

int WebAudio::play_effect(std::string_view file, bool loop, float pitch, float pan, float gain) {
  const std::string path = resolve(file);
  if (path.empty()) return 0;
  const int id = next_id_++;
  return stage_web_effect_play(id, path.c_str(), loop ? 1 : 0, pitch > 0 ? pitch : 1.0f, pan, gain);
}

void WebAudio::command(AudioCommand what) {
  // In the order of AudioCommand.
  static constexpr std::array<void (*)(), kAudioCommandCount> kSteps = {
      stage_web_music_pause, stage_web_music_resume, stage_web_music_stop, stage_web_effects_pause,
      stage_web_effects_resume};
  kSteps.at(static_cast<std::size_t>(what))();
}

void WebAudio::preload_effect(std::string_view file) {
  const std::string path = resolve(file);
  if (!path.empty()) stage_web_effect_preload(path.c_str());
}

}  // namespace stage::web
