// The run trace: one JSON object per line ("JSON Lines"), each with the game time `t` in seconds
// (three decimals) and an `event` name, followed by the event's own fields:
//
//   {"t":0.000,"event":"scene","name":"HelloWorld"}
//   {"t":1.500,"event":"audio","op":"play_effect","file":"Title_Sound.mp3","loop":false,...}
//   {"t":0.000,"event":"store","op":"write","key":"COIN_TEMP_KEY","value":5}
//
// The headless runner writes one; the window mode may. The decorators below put the audio and
// store calls into it while passing them on to the real services, and `attach_observers` routes
// log lines and host-bridge look-ups into it as well.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "stage/audio.h"
#include "stage/state_writer.h"
#include "stage/store.h"

namespace stage {

class Scene;

// Writes trace records as JSON Lines.
class Trace {
 public:
  // Writes into `out`, which must outlive the trace.
  explicit Trace(std::ostream& out);
  // Writes into the file at `target`, or to standard output when `target` is "-". Returns nullptr
  // (and a reason in `error`) when the file cannot be opened.
  static std::unique_ptr<Trace> open(const std::string& target, std::string& error);
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Writes {"t":...,"event":EVENT,<fields>}. `fields` is the inside of a JSON object.
  void record(std::string_view event, std::string_view fields = {});
  // Writes a record whose fields come from a StateWriter.
  void record(std::string_view event, const StateWriter& fields) { record(event, fields.body()); }
  // Pushes the records written so far to the file.
  void flush();
  // True once a write or flush has failed (a full disk, a closed pipe): from then on the trace
  // is incomplete. `write_error` says why, as " (reason)", or is empty.
  bool write_failed() const { return write_failed_; }
  // Why writing failed, or empty while it has not.
  const std::string& write_error() const { return write_error_; }

  // Writes a "state" record: the running scene's name, its own fields, whether the game is
  // paused, the view's pixel ratio and its safe area ([left, top, right, bottom] in CSS px) (the
  // headless `state` command, and the last record of a recorded window session).
  void record_state();

  // Writes a "scene" record when the running scene is not the one seen last time. Called after
  // every frame: a scene change takes effect at the end of a frame.
  void notice_scene_change();

  // Routes log lines and host-bridge look-ups into this trace until it is destroyed. Log lines
  // then go only here, not to standard error.
  void attach_observers();

  // The name the trace gives a scene: that of its first child (the game's layer), else the
  // scene's own name.
  static std::string scene_name(const Scene& scene);

 private:
  std::unique_ptr<std::ostream> owned_;
  std::ostream* out_;
  const Scene* last_scene_ = nullptr;
  bool observing_ = false;
  bool write_failed_ = false;
  std::string write_error_;
  void notice_write_failure();
};

// Passes every call on to `inner` and writes an "audio" record for it first.
class TracingAudio : public Audio {
 public:
  // Passes every call on to `inner` after recording it in `trace`.
  TracingAudio(std::unique_ptr<Audio> inner, Trace& trace);
  void play_music(std::string_view file, bool loop) override;
  int play_effect(std::string_view file, bool loop, float pitch, float pan, float gain) override;
  void preload_effect(std::string_view file) override;
  void command(AudioCommand what) override;
  // The audio the calls are passed on to.
  Audio& inner() { return *inner_; }

 private:
  std::unique_ptr<Audio> inner_;
  Trace& trace_;
};

// Passes every call on to `inner`; writes a "store" record for each write and flush (reads are
// not traced).
class TracingStore : public KeyValueStore {
 public:
  // Passes every call on to `inner`, recording the writes and flushes in `trace`.
  TracingStore(std::unique_ptr<KeyValueStore> inner, Trace& trace);
  int get_int(std::string_view key) override;
  bool contains(std::string_view key) override;
  void set_int(std::string_view key, int value) override;
  void flush() override;
  SaveProblem save_problem() const override { return inner_->save_problem(); }
  // The store the calls are passed on to.
  KeyValueStore& inner() { return *inner_; }

 private:
  std::unique_ptr<KeyValueStore> inner_;
  Trace& trace_;
};

// A float as the shortest decimal that reads back as the same float, so that 0.3f is traced as
// 0.3 rather than 0.300000012.
double tidy_float(float value);

}  // namespace stage
