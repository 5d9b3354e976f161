// The recording audio backend: plays nothing, remembers every call in order.
#include "stage/audio.h"

#include <array>
#include <cstddef>

namespace stage {

// Music, effects and commands all append to one list of calls, so their relative order is kept. A
// command is stored under the text name that the table here gives it, with no file, and the list
// of effects is filtered out of the same record on request.
const char* audio_command_name(AudioCommand command) {
  // In the order of AudioCommand.
  static constexpr std::array<const char*, kAudioCommandCount> kNames = {
      "pause_music", "resume_music", "stop_music", "pause_all_effects", "resume_all_effects"};
  // A value past the table makes at() throw std::out_of_range rather than read beyond the names.
  return kNames.at(static_cast<std::size_t>(command));
}

void RecordingAudio::play_music(std::string_view file, bool loop) {
  calls_.push_back({"play_music", std::string(file), loop});
}

int RecordingAudio::play_effect(std::string_view file, bool loop, float pitch, float pan,
                                float gain) {
  calls_.push_back({"play_effect", std::string(file), loop, pitch, pan, gain});
  return next_id_++;
}

void RecordingAudio::preload_effect(std::string_view file) {
  calls_.push_back({"preload_effect", std::string(file)});
}

void RecordingAudio::command(AudioCommand what) {
  calls_.push_back({audio_command_name(what), {}});
}

std::vector<std::string> RecordingAudio::effects() const {
  std::vector<std::string> files;
  for (const Call& call : calls_) {
    // Preloads are left out, and a file played twice is listed twice.
    if (call.op == "play_effect") files.push_back(call.file);
  }
  return files;
}

}  // namespace stage
