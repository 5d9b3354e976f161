// Background music and sound effects. Files are named as in the asset folder; a missing file is
// silence, logged once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace stage {

// What can be done to the music or to every effect at once, without arguments.
enum class AudioCommand { kPauseMusic, kResumeMusic, kStopMusic, kPauseEffects, kResumeEffects };
inline constexpr int kAudioCommandCount = 5;

// The name a command is recorded and traced under: "pause_music", "resume_music", "stop_music",
// "pause_all_effects" or "resume_all_effects", as the Audio function that gives it.
const char* audio_command_name(AudioCommand command);

// Music and sound effects; the backend's device or a recording stand-in. A backend implements
// the four virtual functions; the argument-free calls all reach it as one `command`.
class Audio {
 public:
  virtual ~Audio() = default;
  // Starts `file` as the music, looping when `loop` is set; replaces the music playing.
  virtual void play_music(std::string_view file, bool loop) = 0;
  // Returns an id for the playing effect (0 when nothing plays).
  virtual int play_effect(std::string_view file, bool loop = false, float pitch = 1.0f,
                          float pan = 0.0f, float gain = 1.0f) = 0;
  // Decodes an effect ahead of time so that its first play sounds at once.
  virtual void preload_effect(std::string_view file) = 0;
  // Carries out one of the argument-free calls below.
  virtual void command(AudioCommand what) = 0;

  // Pauses the music where it is.
  void pause_music() { command(AudioCommand::kPauseMusic); }
  // Resumes paused music.
  void resume_music() { command(AudioCommand::kResumeMusic); }
  // Stops the music.
  void stop_music() { command(AudioCommand::kStopMusic); }
  // Pauses every effect that is playing.
  void pause_all_effects() { command(AudioCommand::kPauseEffects); }
  // Resumes the paused effects.
  void resume_all_effects() { command(AudioCommand::kResumeEffects); }
};

// Plays nothing and remembers every call in order; used by tests and the headless runner.
class RecordingAudio : public Audio {
 public:
  // Room for a long session's calls up front, so recording a sound does not allocate while a
  // scene plays (a level makes a few hundred calls at most).
  RecordingAudio() { calls_.reserve(4096); }
  // One call as it was made, with its arguments.
  struct Call {
    std::string op;  // "play_music", "play_effect", "preload_effect" or a command's name
    std::string file;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
  };

  void play_music(std::string_view file, bool loop) override;
  int play_effect(std::string_view file, bool loop, float pitch, float pan, float gain) override;
  void preload_effect(std::string_view file) override;
  void command(AudioCommand what) override;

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
