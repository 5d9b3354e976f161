// Parses and runs headless script lines: fixed 1/60 s frames, touches at design points,
// screenshots, lifecycle calls and state reports, each answered in the trace.
#include "stage/script_runner.h"

#include <cmath>
#include <istream>
#include <string>
#include <vector>

#include "decimal.h"
#include "stage/application.h"
#include "stage/director.h"
#include "stage/input_recorder.h"
#include "stage/layer.h"
#include "stage/log.h"
#include "stage/png_writer.h"
#include "stage/state_writer.h"
#include "stage/touch.h"
#include "stage/trace.h"

namespace stage {
namespace {

using Kind = ScriptCommand::Kind;

constexpr std::string_view kSpaces = " \t\r\n";

// Text made only of spaces has no first character to keep and gives an empty view, which callers
// treat as nothing given.
std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kSpaces);
  return text.substr(first, last - first + 1);
}

// The words of a command, up to a word that starts a comment.
std::vector<std::string_view> words_of(std::string_view text) {
  // The words are views into `text`, so the line they were cut from must outlive them.
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    at = text.find_first_not_of(kSpaces, at);
    if (at == std::string_view::npos) break;
    std::size_t end = text.find_first_of(kSpaces, at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(at, end - at);
    // Only a '#' at the start of a word begins a comment: "1 2 #note" gives two words, while "a#b"
    // stays a single word.
    if (word.front() == '#') break;
    words.push_back(word);
    at = end;
  }
  return words;
}

bool parse_number(std::string_view word, double& value) {
  return detail::parse_decimal(word, value);
}

// `numbers` is the largest count accepted, and the smallest is `numbers - optional`. With 3 and 1,
// a touch command takes two or three arguments.
struct Grammar {
  std::string_view name;
  Kind kind;
  int numbers;             // count of numeric arguments
  int optional;            // of which this many may be left out at the end
  std::string_view usage;  // the message for a wrong argument count
};

// Commands whose arguments are not all numbers (key, resize, screenshot) are absent here because
// parse_script_line handles them before it looks at this table. An entry with more than five
// numbers would also need a larger array there.
constexpr Grammar kGrammar[] = {
    {"wait", Kind::Wait, 1, 0, "wait needs SECONDS"},
    {"tap", Kind::Tap, 2, 0, "tap needs X and Y"},
    {"down", Kind::Down, 3, 1, "down needs X and Y, and may take a FINGER"},
    {"move", Kind::Move, 3, 1, "move needs X and Y, and may take a FINGER"},
    {"up", Kind::Up, 3, 1, "up needs X and Y, and may take a FINGER"},
    {"cancel", Kind::Cancel, 0, 0, "cancel takes no arguments"},
    {"drag", Kind::Drag, 5, 0, "drag needs X1 Y1 X2 Y2 SECONDS"},
    {"background", Kind::Background, 0, 0, "background takes no arguments"},
    {"foreground", Kind::Foreground, 0, 0, "foreground takes no arguments"},
    {"state", Kind::State, 0, 0, "state takes no arguments"},
    {"quit", Kind::Quit, 0, 0, "quit takes no arguments"},
};

// The largest view a script may ask for, as the desktop's --size allows.
constexpr int kMaxViewSide = 16384;
// The error text in parse_resize spells this limit out, so the two have to change together.
constexpr double kMaxPixelRatio = 8.0;

// "WxH": two whole numbers from 1 to kMaxViewSide.
bool parse_view_size(std::string_view word, int& width, int& height) {
  // Splits at the first 'x'; a second one ends up in the height part and is refused there as a
  // non-digit.
  const std::size_t x = word.find('x');
  if (x == std::string_view::npos) return false;
  const auto whole = [](std::string_view digits, int& value) {
    // Five digits are enough for the largest side and keep the sum at 99999 or less, so it cannot
    // overflow. Signs and spaces fail the digit test, while leading zeros pass.
    if (digits.empty() || digits.size() > 5) return false;
    value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= kMaxViewSide;
  };
  // The width may already be written when the height turns out wrong, so the outputs count only
  // when this returns true.
  return whole(word.substr(0, x), width) && whole(word.substr(x + 1), height);
}

// `resize WxH [RATIO]`: the view's new pixel size and, when given, its new pixel ratio.
ParsedLine parse_resize(const std::vector<std::string_view>& words) {
  constexpr std::string_view kUsage = "resize needs WIDTHxHEIGHT, and may take a pixel RATIO";
  if (words.empty() || words.size() > 2) return ScriptError{std::string(kUsage)};
  ScriptCommand command;
  command.kind = Kind::Resize;
  if (!parse_view_size(words[0], command.width, command.height)) {
    return ScriptError{"resize: \"" + std::string(words[0]) +
                       "\" is not WIDTHxHEIGHT of 1 to 16384 pixels each"};
  }
  if (words.size() == 2) {
    double ratio = 0.0;
    // The range is written as a negated "inside" test so that a NaN, for which every comparison is
    // false, is refused as well.
    if (!detail::parse_decimal(words[1], ratio) || !(ratio > 0.0 && ratio <= kMaxPixelRatio)) {
      return ScriptError{"resize: the pixel ratio \"" + std::string(words[1]) +
                         "\" is not a number above 0 and at most 8"};
    }
    // Set only when a ratio was given; ScriptRunner::resize applies the value only if it is above
    // 0.
    command.pixel_ratio = static_cast<float>(ratio);
  }
  return command;
}

// Leaves `key` untouched when the word names no key.
bool key_of(std::string_view word, Key& key) {
  const std::optional<Key> named = key_named(word);
  if (named) key = *named;
  return named.has_value();
}

ScriptError error_of(std::string message) {
  return ScriptError{std::move(message)};
}

// `key NAME`: a key as the window or the page would deliver it, by its script word.
ParsedLine parse_key(const std::vector<std::string_view>& words) {
  if (words.size() != 1)
    return error_of("key needs one key name, e.g. escape, space, enter, m, f9");
  ScriptCommand command;
  command.kind = Kind::Key;
  if (!key_of(words[0], command.key)) {
    return error_of("key: \"" + std::string(words[0]) +
                    "\" is not a key name (escape, enter, space, tab, backspace, delete, arrows "
                    "left right up down, home, end, pageup, pagedown, a-z, 0-9, f1-f12)");
  }
  return command;
}

// `screenshot PATH`: the path may hold spaces or '#', so it is the rest of the line as it stands.
ParsedLine parse_screenshot(std::string_view rest) {
  ScriptCommand command;
  command.kind = Kind::Screenshot;
  // `rest` still begins with the space after the command name, so it is trimmed, while spaces
  // inside the path survive: "shots/a b#1.png" is kept whole.
  command.path = std::string(trim(rest));
  if (command.path.empty()) return error_of("screenshot needs PATH");
  return command;
}

const Grammar* grammar_named(std::string_view name) {
  for (const Grammar& g : kGrammar) {
    if (g.name == name) return &g;
  }
  return nullptr;
}

// Reads `words` into `numbers`; the error names the first word that is no number a float holds.
std::optional<ScriptError> read_numbers(std::string_view name,
                                        const std::vector<std::string_view>& words,
                                        double* numbers) {
  // Writes one number per word without checking the room in `numbers`; parse_script_line checks
  // the word count first.
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!parse_number(words[i], numbers[i])) {
      return error_of(std::string(name) + ": \"" + std::string(words[i]) + "\" is not a number");
    }
    // Points and seconds are used as floats: 1e300 is a finite double but an infinite float.
    if (!std::isfinite(static_cast<float>(numbers[i]))) {
      return error_of(std::string(name) + ": \"" + std::string(words[i]) + "\" is out of range");
    }
  }
  return std::nullopt;
}

// The range is tested before converting, which keeps the frame count well within an int: 86400 s
// is 5184000 frames. A NaN would slip past both comparisons, but read_numbers has already refused
// it.
bool seconds_to_frames(double seconds, int& frames) {
  if (seconds < 0.0 || seconds > kMaxScriptSeconds) return false;
  frames = frames_for_seconds(seconds);
  return true;
}

// The command of a line of `grammar` whose words were read as `numbers`.
ParsedLine command_of(const Grammar& grammar, const std::vector<std::string_view>& words,
                      const double* numbers) {
  ScriptCommand command;
  command.kind = grammar.kind;
  switch (grammar.kind) {
    case Kind::Wait:
      if (!seconds_to_frames(numbers[0], command.frames)) {
        return error_of("wait needs SECONDS from 0 to 86400");
      }
      break;
    case Kind::Drag:
      command.from = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
      command.to = {static_cast<float>(numbers[2]), static_cast<float>(numbers[3])};
      if (!seconds_to_frames(numbers[4], command.frames)) {
        return error_of("drag needs SECONDS from 0 to 86400");
      }
      break;
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
      // Three words mean that a finger was named; with two, the command keeps its default finger.
      // Values such as 1.5 or 0 are refused before the cast could turn them into some other
      // finger.
      if (words.size() == 3) {
        const double finger = numbers[2];
        if (finger != std::floor(finger) || finger < 1 || finger > kMaxFingers) {
          return error_of(std::string(grammar.name) + ": the finger \"" + std::string(words[2]) +
                          "\" is not a whole number from 1 to " + std::to_string(kMaxFingers));
        }
        command.finger = static_cast<int>(finger);
      }
      // The touch commands take their point from the first two numbers just as tap does.
      [[fallthrough]];
    case Kind::Tap:
      command.from = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
      break;
    // The remaining commands carry no arguments, so the kind alone describes them.
    default:
      break;
  }
  return command;
}

}  // namespace

// Rounds to the nearest frame, so 0.5 s is 30 frames, 0.01 s is 1 and 0.005 s is 0. A short wait
// can therefore pass without stepping at all.
int frames_for_seconds(double seconds) {
  return static_cast<int>(std::lround(seconds / kScriptFrameSeconds));
}

// The result is one of three: monostate for a blank or comment line, a ScriptError, or a command
// ready to run. Nothing is executed here.
ParsedLine parse_script_line(std::string_view line) {
  const std::string_view text = trim(line);
  if (text.empty() || text.front() == '#') return std::monostate{};

  // A command with no arguments has no space after it; the search then gives npos, which the
  // minimum turns into the end of the text.
  const std::size_t name_end = std::min(text.find_first_of(kSpaces), text.size());
  const std::string_view name = text.substr(0, name_end);
  const std::string_view rest = text.substr(name_end);
  if (name == "key") return parse_key(words_of(rest));
  if (name == "resize") return parse_resize(words_of(rest));
  if (name == "screenshot") return parse_screenshot(rest);

  const Grammar* grammar = grammar_named(name);
  if (grammar == nullptr) return error_of("unknown command \"" + std::string(name) + "\"");
  const std::vector<std::string_view> words = words_of(rest);
  const int given = static_cast<int>(words.size());
  // This must come before read_numbers, since it is what limits the words to the five places in
  // `numbers`.
  if (given > grammar->numbers || given < grammar->numbers - grammar->optional) {
    return error_of(std::string(grammar->usage));
  }
  double numbers[5] = {};
  if (std::optional<ScriptError> error = read_numbers(name, words, numbers)) return *error;
  return command_of(*grammar, words, numbers);
}

// The hook runs after the loop's steps, so a scene change in the middle of a long wait is noticed
// at its own frame and not at the end of the command. It captures `this`, so the runner must stay
// at the same address while the loop can call it. The starting scene is noted before the first
// line runs.
ScriptRunner::ScriptRunner(Director& director, Trace* trace)
    : trace_(trace), director_(director), loop_(director) {
  loop_.set_after_step([this] {
    if (trace_ != nullptr) trace_->notice_scene_change();
  });
  if (trace_ != nullptr) {
    trace_->notice_scene_change();
    trace_->flush();
  }
}

bool ScriptRunner::execute(std::string_view line) {
  // Counted before anything else, so blank lines and comments are included and reported numbers
  // match the script.
  ++line_number_;
  if (finished_) return false;
  // Kept for error(), which quotes the line in the trace.
  current_line_ = std::string(trim(line));
  const ParsedLine parsed = parse_script_line(line);
  if (const auto* problem = std::get_if<ScriptError>(&parsed)) {
    error(problem->message);
  } else if (const auto* command = std::get_if<ScriptCommand>(&parsed)) {
    run_command(*command);
  }
  // Done for every line, even a blank or wrong one, so that changes made outside a frame step, by
  // a touch for instance, are noticed and the answers are written out before the next line.
  if (trace_ != nullptr) {
    trace_->notice_scene_change();
    trace_->flush();
    // Nobody could see what the rest of the script does: the run stops and its caller reports.
    if (trace_->write_failed()) finished_ = true;
  }
  return !finished_;
}

void ScriptRunner::run(std::istream& in) {
  std::string line;
  while (!finished_ && std::getline(in, line)) execute(line);
  // Gives a script that runs out without `quit` its closing record; after `quit` or a failed trace
  // write this does nothing.
  finish();
}

// Runs its body once, so the trace holds at most one "end". Setting the flag is also what makes
// execute return false and run stop reading.
void ScriptRunner::finish() {
  if (finished_) return;
  finished_ = true;
  if (trace_ != nullptr) {
    trace_->record("end");
    trace_->flush();
  }
}

void ScriptRunner::step_frames(int count) {
  loop_.steps(count);
}

void ScriptRunner::run_command(const ScriptCommand& command) {
  Director& d = director_;
  switch (command.kind) {
    case Kind::Wait:
      step_frames(command.frames);
      break;
    // One frame passes between down and up, so the scene gets a step with the finger held.
    case Kind::Tap:
      d.touch_down(command.from);
      step_frames(1);
      d.touch_up(command.from);
      break;
    case Kind::Down:
      d.touch_down(command.from, command.finger);
      break;
    case Kind::Move:
      d.touch_move(command.from, command.finger);
      break;
    case Kind::Up:
      d.touch_up(command.from, command.finger);
      break;
    case Kind::Resize:
      resize(command);
      break;
    case Kind::Cancel:
      d.touch_cancel();
      break;
    case Kind::Drag:
      drag(command);
      break;
    case Kind::Screenshot:
      screenshot(command.path);
      break;
    case Kind::Background:
    // Both lifecycle calls need a running application, so they share the check and part ways only
    // after it.
    case Kind::Foreground:
      if (Application::current() == nullptr) {
        error("no application is running");
      } else if (command.kind == Kind::Background) {
        d.enter_background();
      } else {
        d.enter_foreground();
      }
      break;
    case Kind::Key:
      d.key_down(command.key);
      break;
    case Kind::State:
      report_state();
      break;
    case Kind::Quit:
      finish();
      break;
  }
}

void ScriptRunner::drag(const ScriptCommand& command) {
  Director& d = director_;
  d.touch_down(command.from);
  const Vec2 delta = command.to - command.from;
  for (int i = 1; i <= command.frames; ++i) {
    step_frames(1);
    const float along = static_cast<float>(i) / static_cast<float>(command.frames);
    d.touch_move(command.from + delta * along);
  }
  // With no frames the loop is skipped, and with it the division by zero; one move still takes the
  // finger to the end before it lifts.
  if (command.frames == 0) d.touch_move(command.to);
  d.touch_up(command.to);
}

void ScriptRunner::resize(const ScriptCommand& command) {
  Director& d = director_;
  RenderView* view = d.view();
  if (view == nullptr) return error("there is no view to resize");
  // The size goes first because it can be refused; the ratio and the director's notice then stay
  // untouched. On success the director is told last, when both values are in place.
  if (!view->set_pixel_size(command.width, command.height)) {
    return error("this view cannot change its size");
  }
  if (command.pixel_ratio > 0.0f) view->set_pixel_ratio(command.pixel_ratio);
  d.view_size_changed();
}

void ScriptRunner::screenshot(const std::string& path) {
  Director& d = director_;
  RenderView* view = d.view();
  if (view == nullptr) return error("there is no view to capture");
  if (d.frame_count() == 0) d.step_frame(0.0f);  // draws the first frame without using time
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  // The buffer must hold four bytes for each pixel before write_png is given its bare pointer. The
  // sides are checked as positive first, since a negative one would become huge when cast to an
  // unsigned size.
  if (!view->renderer().read_pixels(rgba, width, height) || width <= 0 || height <= 0 ||
      rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return error("this view cannot read back its pixels");
  }
  if (!write_png(path, rgba.data(), width, height)) {
    return error("cannot write " + path);
  }
  // Recorded only after the file was written, so a "screenshot" entry in the trace means that the
  // write succeeded.
  if (trace_ != nullptr) {
    trace_->record("screenshot",
                   StateWriter().field("path", path).field("width", width).field("height", height));
  }
}

// Without a trace there is nowhere to answer, so the command has no effect.
void ScriptRunner::report_state() {
  if (trace_ != nullptr) trace_->record_state();
}

// Reports the problem but does not end the run: `finished_` is left alone and the next line still
// executes. Without a trace the message goes to the log instead.
void ScriptRunner::error(std::string_view message) {
  if (trace_ == nullptr) {
    log_warning("script", "line " + std::to_string(line_number_) + ": " + std::string(message));
    return;
  }
  trace_->record("error", StateWriter()
                              .field("line", line_number_)
                              .field("text", current_line_)
                              .field("message", message));
}

}  // namespace stage
