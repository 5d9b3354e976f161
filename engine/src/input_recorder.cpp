#include "stage/input_recorder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "stage/director.h"
#include "stage/fixed_step_loop.h"

namespace stage {
namespace {

// The fewest decimals that read back, through the script's double and then float, as `value`
// ("820", "106.666664"); a value that needs more is written in full.
std::string point_number(float value) {
  char text[64];
  // Tries 0 decimals first and adds one at a time: 0.5 fails as "0" and returns as "0.5".
  for (int decimals = 0; decimals <= 12; ++decimals) {
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    if (static_cast<float>(std::strtod(text, nullptr)) == value) return text;
  }
  std::snprintf(text, sizeof text, "%.17g", static_cast<double>(value));
  return text;
}

// A script's `wait` takes at most a day; a longer pause is written as several.
constexpr std::uint64_t kMaxStepsPerWait = 24ull * 60 * 60 * 60;

}  // namespace

InputRecorder::InputRecorder(std::ostream& out) : out_(out) {}

void InputRecorder::comment(std::string_view text) {
  line("# " + std::string(text));
}

void InputRecorder::attach(Director& director) {
  last_step_ = director.frame_count();
  if (const RenderView* view = director.view()) {
    view_ = {InputEvent::Kind::Resize, {}, {}};
    view_.width = view->pixel_width();
    view_.height = view->pixel_height();
    view_.pixel_ratio = view->pixel_ratio();
  }
  director.set_input_observer(
      [this](const InputEvent& event, std::uint64_t step) { record(event, step); });
}

void InputRecorder::record(const InputEvent& event, std::uint64_t step) {
  if (finished_) return;
  if (event.kind == InputEvent::Kind::Resize) {
    // The view is told of changes that change nothing it records (a safe area, a window shown).
    if (event.width == view_.width && event.height == view_.height &&
        event.pixel_ratio == view_.pixel_ratio) {
      return;
    }
    view_ = event;
  }
  wait_until(step);
  line(command_for(event));
}

void InputRecorder::finish(std::uint64_t step) {
  if (finished_) return;
  wait_until(step);
  line("state");
  finished_ = true;
}

// The text `finish` would write at `step`, returned without touching the stream or `last_step_`,
// so recording can go on.
std::string InputRecorder::ending(std::uint64_t step) const {
  return waits(last_step_, step) + "state\n";
}

// Covers the gap in pieces of at most `kMaxStepsPerWait`: 5,184,010 steps become waits of
// 5,184,000 and 10. Empty when `to` is not after `from`.
std::string InputRecorder::waits(std::uint64_t from, std::uint64_t to) {
  std::string out;
  while (to > from) {
    const std::uint64_t steps = std::min(to - from, kMaxStepsPerWait);
    // Six decimals read back as the same whole number of steps (the script rounds to steps).
    char text[64];
    std::snprintf(text, sizeof text, "wait %.6f  # step %llu\n",
                  static_cast<double>(steps) * FixedStepLoop::kStepSeconds,
                  static_cast<unsigned long long>(from + steps));
    out += text;
    from += steps;
  }
  return out;
}

void InputRecorder::wait_until(std::uint64_t step) {
  if (step <= last_step_) return;
  out_ << waits(last_step_, step);
  out_.flush();
  notice_write_failure();
  last_step_ = step;
}

void InputRecorder::line(std::string_view text) {
  out_ << text << '\n';
  out_.flush();
  notice_write_failure();
}

void InputRecorder::notice_write_failure() {
  if (write_failed_ || out_) return;
  write_failed_ = true;
  const int error = errno;
  write_error_ = error != 0 ? " (" + std::string(std::strerror(error)) + ")" : std::string();
}

std::string InputRecorder::command_for(const InputEvent& event) {
  // Finger 1 is left out, so that a one-finger session reads as it always has.
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on the chain of "+".
  const auto at = [&event](const char* name) {
    std::string line = name;
    line += ' ';
    line += point_number(event.point.x);
    line += ' ';
    line += point_number(event.point.y);
    if (event.finger != 1) {
      line += ' ';
      line += std::to_string(event.finger);
    }
    return line;
  };
  switch (event.kind) {
    case InputEvent::Kind::TouchDown:
      return at("down");
    case InputEvent::Kind::TouchMove:
      return at("move");
    case InputEvent::Kind::TouchUp:
      return at("up");
    case InputEvent::Kind::TouchCancel:
      return "cancel";
    case InputEvent::Kind::Background:
      return "background";
    case InputEvent::Kind::Foreground:
      return "foreground";
    case InputEvent::Kind::KeyDown:
      return "key " + std::string(key_name(event.key));
    case InputEvent::Kind::Resize:
      return "resize " + std::to_string(event.width) + "x" + std::to_string(event.height) + " " +
             point_number(event.pixel_ratio);
  }
  return "# unknown input";
}

}  // namespace stage
