// Background music and sound effects. Files are named as in the asset folder; a missing file is
// silence, logged once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace stage {

// Music and sound effects; the backend's device or a recording stand-in.
class Audio {
 public:
  virtual ~Audio() = default;
  // Starts `file` as the music, looping when `loop` is set; replaces the music playing.
  virtual void play_music(std::string_view file, bool loop) = 0;
  // Pauses the music where it is.
  virtual void pause_music() = 0;
  // Resumes paused music.
  virtual void resume_music() = 0;
  // Stops the music.
  virtual void stop_music() = 0;
  // Returns an id for the playing effect (0 when nothing plays).
  virtual int play_effect(std::string_view file, bool loop = false, float pitch = 1.0f,
                          float pan = 0.0f, float gain = 1.0f) = 0;
  // Pauses every effect that is playing.
  virtual void pause_all_effects() = 0;
  // Resumes the paused effects.
  virtual void resume_all_effects() = 0;
  // Decodes an effect ahead of time so that its first play sounds at once.
  virtual void preload_effect(std::string_view file) = 0;
};

// Plays nothing and remembers every call in order; used by tests and the headless runner.
class RecordingAudio : public Audio {
 public:
  // Room for a long session's calls up front, so recording a sound does not allocate while a
  // scene plays (a level makes a few hundred calls at most).
  RecordingAudio() { calls_.reserve(4096); }
  // One call as it was made, with its arguments.
  struct Call {
    std::string op;  // "play_music", "pause_music", "resume_music", "stop_music",
                     // "play_effect", "pause_all_effects", "resume_all_effects", "preload_effect"
    std::string file;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
  };

  void play_music(std::string_view file, bool loop) override;
  void pause_music() override;
  void resume_music() override;
  void stop_music() override;
  int play_effect(std::string_view file, bool loop, float pitch, float pan, float gain) override;
  void pause_all_effects() override;
  void resume_all_effects() override;
  void preload_effect(std::string_view file) override;

  // Every call so far, oldest first.
  const std::vector<Call>& calls() const { return calls_; }
  // Files of the "play_effect" calls, in order.
  std::vector<std::string> effects() const;
  // Forgets the calls so far.
  void clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
  int next_id_ = 1;
};

}  // namespace stage
