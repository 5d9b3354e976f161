// Audio that traces every call before passing it on, so a run's sound can be checked from its
// trace whether it is played (window) or only recorded (headless).
#include "stage/trace.h"

namespace stage {
namespace {

// Wraps another Audio: each call is first recorded as one "audio" event, built by op with the
// call's name in front and its arguments chained after it, and then forwarded to the wrapped
// object.
StateWriter op(std::string_view name) {
  StateWriter fields;
  fields.field("op", name);
  return fields;
}

}  // namespace

// Takes ownership of inner, which must not be null because the methods use it unchecked. The trace
// is only borrowed and must outlive this object.
TracingAudio::TracingAudio(std::unique_ptr<Audio> inner, Trace& trace)
    : inner_(std::move(inner)), trace_(trace) {}

void TracingAudio::play_music(std::string_view file, bool loop) {
  trace_.record("audio", op("play_music").field("file", file).field("loop", loop));
  inner_->play_music(file, loop);
}

int TracingAudio::play_effect(std::string_view file, bool loop, float pitch, float pan,
                              float gain) {
  // Only the traced pitch, pan and gain go through tidy_float; inner receives the original floats.
  // The line is written before the call, so the int that inner returns does not appear in it.
  trace_.record("audio", op("play_effect")
                             .field("file", file)
                             .field("loop", loop)
                             .field("pitch", tidy_float(pitch))
                             .field("pan", tidy_float(pan))
                             .field("gain", tidy_float(gain)));
  return inner_->play_effect(file, loop, pitch, pan, gain);
}

void TracingAudio::preload_effect(std::string_view file) {
  trace_.record("audio", op("preload_effect").field("file", file));
  inner_->preload_effect(file);
}

void TracingAudio::command(AudioCommand what) {
  trace_.record("audio", op(audio_command_name(what)));
  inner_->command(what);
}

}  // namespace stage
