// The recording audio backend: plays nothing, remembers every call in order.
#include "stage/audio.h"

namespace stage {

// Appends an entry to calls_ for each request, with the operation's name and its arguments, so
// that the sequence can be read back later.
void RecordingAudio::play_music(std::string_view file, bool loop) {
  calls_.push_back({"play_music", std::string(file), loop});
}

void RecordingAudio::pause_music() {
  calls_.push_back({"pause_music", {}});
}

void RecordingAudio::resume_music() {
  calls_.push_back({"resume_music", {}});
}

void RecordingAudio::stop_music() {
  calls_.push_back({"stop_music", {}});
}

// The id counts up by one per call and is not stored in the entry.
int RecordingAudio::play_effect(std::string_view file, bool loop, float pitch, float pan,
                                float gain) {
  calls_.push_back({"play_effect", std::string(file), loop, pitch, pan, gain});
  return next_id_++;
}

void RecordingAudio::pause_all_effects() {
  calls_.push_back({"pause_all_effects", {}});
}

void RecordingAudio::resume_all_effects() {
  calls_.push_back({"resume_all_effects", {}});
}

void RecordingAudio::preload_effect(std::string_view file) {
  calls_.push_back({"preload_effect", std::string(file)});
}

// Lists files in the order played, repeats included; preloads do not count. Playing a, preloading
// b and playing a again gives a, a.
std::vector<std::string> RecordingAudio::effects() const {
  std::vector<std::string> files;
  for (const Call& call : calls_) {
    if (call.op == "play_effect") files.push_back(call.file);
  }
  return files;
}

}  // namespace stage
