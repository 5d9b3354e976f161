// Music and sound effects through the page's WebAudio. Each file is read from the virtual file
// system and decoded once; effects overlap freely. Browsers keep audio silent until the player
// first touches the page, so the audio context is made (or resumed) by the first touch, click or
// key; music asked for before that starts then, effects asked for before that are dropped.
#pragma once

#include <string>
#include <string_view>

#include "stage/audio.h"

namespace stage {
class Assets;
}

namespace stage::web {

class WebAudio : public Audio {
 public:
  // Files are found (and missing ones reported) through `assets`, which must outlive the audio.
  explicit WebAudio(Assets& assets);
  void play_music(std::string_view file, bool loop) override;
  int play_effect(std::string_view file, bool loop, float pitch, float pan, float gain) override;
  void preload_effect(std::string_view file) override;
  void command(AudioCommand what) override;

 private:
  // The file's path in the asset folder; empty (and logged once) when it is missing.
  std::string resolve(std::string_view file);
  Assets& assets_;
  int next_id_ = 1;
};

}  // namespace stage::web
