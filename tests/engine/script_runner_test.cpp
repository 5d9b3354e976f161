// The headless script language, its runner and the trace, on the null backend.
#include "stage/script_runner.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lifecycle_probe.h"
#include "stage/application.h"
#include "stage/director.h"
#include "stage/host_bridge.h"
#include "stage/layer.h"
#include "stage/log.h"
#include "stage/state_writer.h"
#include "stage/trace.h"
#include "stage_null/harness.h"

namespace {

using stage::ParsedLine;
using stage::ScriptCommand;
using stage::ScriptError;
using Kind = ScriptCommand::Kind;

// --- A strict reader for the trace's flat JSON objects ---------------------------------------

// Parses one line holding a flat JSON object (values: strings, numbers, booleans, null, arrays
// of numbers) into raw value texts, strings unescaped. Fails on anything else, so a record that
// is not valid JSON fails the test that reads it.
class FlatJson {
 public:
  // Succeeds only if the object ends exactly where the line does, so text after the closing brace
  // is a failure too.
  static bool parse(const std::string& line, std::map<std::string, std::string>& out) {
    FlatJson p{line};
    return p.object(out) && p.at_ == line.size();
  }

 private:
  explicit FlatJson(const std::string& text) : text_(text) {}
  // No whitespace is skipped between tokens, so the trace has to be written compactly. A trailing
  // comma fails, because after each comma the loop demands another quoted key.
  bool object(std::map<std::string, std::string>& out) {
    if (!eat('{')) return false;
    if (eat('}')) return true;
    do {
      std::string key, value;
      if (!string(key) || !eat(':') || !value_text(value)) return false;
      if (!out.emplace(key, value).second) return false;  // duplicate key
    } while (eat(','));
    return eat('}');
  }
  // The first character picks the kind of value. Strings come back unescaped; the rest keep their
  // raw text, so a test compares an array with "[0,0,0,0]" and a number with "0.5".
  bool value_text(std::string& value) {
    if (peek() == '"') return string(value);
    if (peek() == '[') {
      const std::size_t start = at_++;
      // An empty array skips the loop, which would otherwise insist on at least one number.
      if (!eat(']')) {
        do {
          std::string n;
          if (!number(n)) return false;
        } while (eat(','));
        if (!eat(']')) return false;
      }
      value = text_.substr(start, at_ - start);
      return true;
    }
    for (const char* word : {"true", "false", "null"}) {
      // `at_` never passes the end of the text, so `compare` cannot throw here, and a word cut
      // short by the end of the line simply does not match.
      if (text_.compare(at_, std::char_traits<char>::length(word), word) == 0) {
        value = word;
        at_ += value.size();
        return true;
      }
    }
    return number(value);
  }
  // Takes an optional minus, digits, then an optional fraction and exponent, each needing a digit
  // of its own: "-0.25" and "1e-07" pass, while "1.", ".5" and "nan" fail. The value is the text
  // as written, so tests also check how a number was formatted.
  bool number(std::string& value) {
    const std::size_t start = at_;
    if (peek() == '-') ++at_;
    // `std::isdigit` is undefined for negative arguments other than EOF, which a plain char above
    // 127 can give; hence the cast.
    if (!std::isdigit(static_cast<unsigned char>(peek()))) return false;
    while (std::isdigit(static_cast<unsigned char>(peek()))) ++at_;
    if (peek() == '.') {
      ++at_;
      if (!std::isdigit(static_cast<unsigned char>(peek()))) return false;
      while (std::isdigit(static_cast<unsigned char>(peek()))) ++at_;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (peek() == '+' || peek() == '-') ++at_;
      if (!std::isdigit(static_cast<unsigned char>(peek()))) return false;
      while (std::isdigit(static_cast<unsigned char>(peek()))) ++at_;
    }
    value = text_.substr(start, at_ - start);
    return true;
  }
  // Reads a quoted string and stores it unescaped. The loop stops at the closing quote or at the
  // end of the text; in the second case the final `eat` fails, so an unterminated string is
  // rejected.
  bool string(std::string& value) {
    if (!eat('"')) return false;
    value.clear();
    while (at_ < text_.size() && text_[at_] != '"') {
      const char c = text_[at_++];
      // JSON demands that control characters be escaped; a raw tab or newline inside a string
      // means that the writer missed one.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        value += c;
        continue;
      }
      if (at_ >= text_.size()) return false;
      const char e = text_[at_++];
      // The two strings run in parallel: the letter found at index i of `simple` stands for the
      // character at index i of `meaning`. For example, `n` is at index 5, where `meaning` holds
      // the newline.
      const std::string simple = "\"\\/bfnrt";
      const std::string meaning = "\"\\/\b\f\n\r\t";
      if (const auto i = simple.find(e); i != std::string::npos) {
        value += meaning[i];
      } else if (e == 'u' && at_ + 4 <= text_.size()) {
        value += static_cast<char>(std::stoi(text_.substr(at_, 4), nullptr, 16));
        at_ += 4;
      } else {
        return false;
      }
    }
    return eat('"');
  }
  // Gives a null character at the end of the text, which matches no token, so callers can look
  // ahead without checking the bounds.
  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  bool eat(char c) {
    if (peek() != c) return false;
    ++at_;
    return true;
  }
  // A reference, not a copy: the line must outlive the parser, which holds because the parser is a
  // local of `parse`.
  const std::string& text_;
  std::size_t at_ = 0;
};

using Record = std::map<std::string, std::string>;

// Every line of `text` as a record; fails the test on a line that is not a valid record.
std::vector<Record> records_of(const std::string& text) {
  std::vector<Record> records;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    Record record;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. A bad line is therefore reported and the loop goes on.
    EXPECT_TRUE(FlatJson::parse(line, record)) << "not a flat JSON object: " << line;
    EXPECT_TRUE(record.count("t") && record.count("event")) << "no t or event: " << line;
    // The game time, always with three decimals.
    const std::string& t = record["t"];
    // More than four characters means at least one before the point: in "0.500" the point is at
    // index 1, the fourth from the end. A missing `t` was inserted as an empty string by
    // `record["t"]` and fails here as well.
    EXPECT_TRUE(t.size() > 4 && t[t.size() - 4] == '.') << "t without 3 decimals: " << line;
    records.push_back(std::move(record));
  }
  return records;
}

// Each of `fields` stands in `record` with the given value (the record may have more fields).
void expect_fields(const Record& record, const Record& fields) {
  for (const auto& [key, value] : fields) {
    const auto found = record.find(key);
    // ASSERT leaves this helper only; the calling test runs on after the failure is recorded.
    ASSERT_NE(found, record.end()) << "no field " << key;
    EXPECT_EQ(found->second, value) << "field " << key;
  }
}

// Keeps the order of the trace. `at` throws for a record without an event, which `records_of` has
// by then reported as a failure.
std::vector<Record> of_event(const std::vector<Record>& records, const std::string& event) {
  std::vector<Record> matching;
  for (const Record& r : records) {
    if (r.at("event") == event) matching.push_back(r);
  }
  return matching;
}

// --- Parsing ---------------------------------------------------------------------------------

ScriptCommand command(Kind kind, int frames = 0, stage::Vec2 from = {}, stage::Vec2 to = {},
                      std::string path = {}) {
  // Builds the command that a line should parse to. Whatever is not passed keeps its default, so a
  // case names just what its line sets; commands with a single point use `from`, and `to` serves
  // the drag.
  ScriptCommand c;
  c.kind = kind;
  c.frames = frames;
  c.from = from;
  c.to = to;
  c.path = std::move(path);
  return c;
}

// A line parses to one of three things: nothing (blank or comment), a command, or an error with
// the exact message that the trace will show. Times are turned into frames at 60 a second, so
// "wait 1.5" expects 90 and "wait 0.005", 0.3 of a frame, expects 0.
TEST(ScriptParse, LinesGiveCommandsOrErrors) {
  struct Case {
    std::string line;
    ParsedLine expected;
  };
  // Some cases differ by a single character. A `#` starts a comment at the start of a word but not
  // inside one, so "a#b.png" is a whole path and "tap#1" an unknown command. A path runs on over
  // spaces. The largest float is about 3.403e38, so 3.4e38 is accepted and -3.5e38 is out of
  // range.
  const std::vector<Case> cases = {
      {"", std::monostate{}},
      {"   \t ", std::monostate{}},
      {"# a comment", std::monostate{}},
      {"   # indented comment", std::monostate{}},
      {"wait 1.5", command(Kind::Wait, 90)},
      {"wait 0", command(Kind::Wait, 0)},
      {"wait 0.01", command(Kind::Wait, 1)},  // 0.6 of a frame rounds to one
      {"wait 0.005", command(Kind::Wait, 0)},
      {"wait 2 # then tap", command(Kind::Wait, 120)},
      {"wait 1\r", command(Kind::Wait, 60)},  // a script saved with CRLF line ends
      {"tap 820 180", command(Kind::Tap, 0, {820, 180})},
      {"  tap   -5.5\t1e2  ", command(Kind::Tap, 0, {-5.5f, 100})},
      {"down 1 2", command(Kind::Down, 0, {1, 2})},
      {"move 3 4", command(Kind::Move, 0, {3, 4})},
      {"up 5 6", command(Kind::Up, 0, {5, 6})},
      {"cancel", command(Kind::Cancel)},
      {"cancel 1", ScriptError{"cancel takes no arguments"}},
      {"drag 100 200 300 200 0.5", command(Kind::Drag, 30, {100, 200}, {300, 200})},
      {"drag 1 2 3 4 0", command(Kind::Drag, 0, {1, 2}, {3, 4})},
      {"screenshot shots/title 1.png", command(Kind::Screenshot, 0, {}, {}, "shots/title 1.png")},
      {"screenshot a#b.png", command(Kind::Screenshot, 0, {}, {}, "a#b.png")},
      {"background", command(Kind::Background)},
      {"foreground", command(Kind::Foreground)},
      {"state", command(Kind::State)},
      {"quit", command(Kind::Quit)},
      {"tap 1", ScriptError{"tap needs X and Y"}},
      {"tap 1 2 3", ScriptError{"tap needs X and Y"}},
      {"tap", ScriptError{"tap needs X and Y"}},
      {"tap x 2", ScriptError{"tap: \"x\" is not a number"}},
      {"tap 1,5 2", ScriptError{"tap: \"1,5\" is not a number"}},
      {"move 1 nan", ScriptError{"move: \"nan\" is not a number"}},
      // Finite as doubles, infinite as the floats points are kept in.
      {"move 600 1e300", ScriptError{"move: \"1e300\" is out of range"}},
      {"tap -3.5e38 1", ScriptError{"tap: \"-3.5e38\" is out of range"}},
      {"drag 0 0 1 1e39 1", ScriptError{"drag: \"1e39\" is out of range"}},
      {"tap 3.4e38 1", command(Kind::Tap, 0, {3.4e38f, 1})},
      {"wait", ScriptError{"wait needs SECONDS"}},
      {"wait 1s", ScriptError{"wait: \"1s\" is not a number"}},
      {"wait inf", ScriptError{"wait: \"inf\" is not a number"}},
      {"wait -1", ScriptError{"wait needs SECONDS from 0 to 86400"}},
      {"wait 86401", ScriptError{"wait needs SECONDS from 0 to 86400"}},
      {"drag 1 2 3 4", ScriptError{"drag needs X1 Y1 X2 Y2 SECONDS"}},
      {"drag 1 2 3 4 -1", ScriptError{"drag needs SECONDS from 0 to 86400"}},
      {"screenshot", ScriptError{"screenshot needs PATH"}},
      {"screenshot   ", ScriptError{"screenshot needs PATH"}},
      {"state now", ScriptError{"state takes no arguments"}},
      {"quit 0", ScriptError{"quit takes no arguments"}},
      {"jump 1 2", ScriptError{"unknown command \"jump\""}},
      {"Wait 1", ScriptError{"unknown command \"Wait\""}},
      {"tap#1 2", ScriptError{"unknown command \"tap#1\""}},
  };
  for (const Case& c : cases) {
    // The line is printed with a failure, as the loop would not otherwise tell which case it was.
    EXPECT_EQ(stage::parse_script_line(c.line), c.expected) << "line: \"" << c.line << "\"";
  }
}

// Optional last arguments: a finger from 1 to 10 for the touch commands, and a pixel ratio above 0
// and up to 8 for `resize`.
TEST(ScriptParse, FingersAndResizes) {
  const auto finger = [](Kind kind, stage::Vec2 at, int number) {
    ScriptCommand c = command(kind, 0, at);
    c.finger = number;
    return c;
  };
  // A ratio of 0 means that the line gave none. It cannot be confused with a real one, because a
  // written 0 is an error.
  const auto resize = [](int width, int height, float ratio) {
    ScriptCommand c = command(Kind::Resize);
    c.width = width;
    c.height = height;
    c.pixel_ratio = ratio;
    return c;
  };
  struct Case {
    std::string line;
    ParsedLine expected;
  };
  // The limits are tested from both sides: finger 10 and 16384 pixels pass, finger 11 and 16385
  // fail. The size must be written with a small x, so "1024X768" is refused.
  const std::vector<Case> cases = {
      {"down 1 2 3", finger(Kind::Down, {1, 2}, 3)},
      {"move 3 4 10", finger(Kind::Move, {3, 4}, 10)},
      {"up 5 6 1", finger(Kind::Up, {5, 6}, 1)},
      {"down 1 2 0", ScriptError{"down: the finger \"0\" is not a whole number from 1 to 10"}},
      {"up 1 2 11", ScriptError{"up: the finger \"11\" is not a whole number from 1 to 10"}},
      {"move 1 2 1.5", ScriptError{"move: the finger \"1.5\" is not a whole number from 1 to 10"}},
      {"down 1 2 3 4", ScriptError{"down needs X and Y, and may take a FINGER"}},
      {"down 1", ScriptError{"down needs X and Y, and may take a FINGER"}},
      {"resize 2340x1080", resize(2340, 1080, 0)},
      {"resize 780x360 3  # a phone", resize(780, 360, 3)},
      {"resize 16384x1 0.5", resize(16384, 1, 0.5f)},
      {"resize", ScriptError{"resize needs WIDTHxHEIGHT, and may take a pixel RATIO"}},
      {"resize 10x10 3 4", ScriptError{"resize needs WIDTHxHEIGHT, and may take a pixel RATIO"}},
      {"resize 0x768",
       ScriptError{"resize: \"0x768\" is not WIDTHxHEIGHT of 1 to 16384 pixels each"}},
      {"resize 16385x768",
       ScriptError{"resize: \"16385x768\" is not WIDTHxHEIGHT of 1 to 16384 pixels each"}},
      {"resize 1024X768",
       ScriptError{"resize: \"1024X768\" is not WIDTHxHEIGHT of 1 to 16384 pixels each"}},
      {"resize 1024x-768",
       ScriptError{"resize: \"1024x-768\" is not WIDTHxHEIGHT of 1 to 16384 pixels each"}},
      {"resize 10x10 0",
       ScriptError{"resize: the pixel ratio \"0\" is not a number above 0 and at most 8"}},
      {"resize 10x10 9",
       ScriptError{"resize: the pixel ratio \"9\" is not a number above 0 and at most 8"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stage::parse_script_line(c.line), c.expected) << "line: \"" << c.line << "\"";
  }
}

// The factors 0.49 and 1.51 lie just beside the halfway points, so truncating (1 for the second)
// or rounding up (1 for the first) would fail.
TEST(ScriptParse, SecondsRoundToTheNearestFrame) {
  EXPECT_EQ(stage::frames_for_seconds(1.5), 90);
  EXPECT_EQ(stage::frames_for_seconds(1.0 / 60.0 * 0.49), 0);
  EXPECT_EQ(stage::frames_for_seconds(1.0 / 60.0 * 1.51), 2);
  EXPECT_EQ(stage::frames_for_seconds(60.0), 3600);
}

// --- Running ---------------------------------------------------------------------------------

// A layer that remembers what it hears and reports a field of its own.
class ProbeLayer : public stage::Layer {
 public:
  // The name is what the trace shows as the scene's name, though it is set on the layer and not on
  // the scene.
  ProbeLayer() {
    set_name("Probe_Screen");
    listen_to_touches();
  }
  bool on_touch_began(const stage::Touch& touch) override {
    // The frame count is stored with each event, so tests can tell in which frame it came as well
    // as in which order.
    events.push_back({'b', touch.location, stage::director().frame_count()});
    return true;
  }
  void on_touch_moved(const stage::Touch& touch) override {
    events.push_back({'m', touch.location, stage::director().frame_count()});
  }
  void on_touch_ended(const stage::Touch& touch) override {
    events.push_back({'e', touch.location, stage::director().frame_count()});
  }
  // `touches` counts the events heard, so one tap reports 2. The quotes in the label check that
  // the trace escapes strings.
  void report_state(stage::StateWriter& out) const override {
    out.field("touches", static_cast<int>(events.size())).field("label", "a \"quoted\" name");
  }
  // `kind` is b for began, m for moved and e for ended.
  struct Event {
    char kind;
    stage::Vec2 at;
    std::uint64_t frame;
  };
  std::vector<Event> events;
};

// The scene owns the layer; the pointer handed out through `layer` is valid only as long as the
// scene lives. Pass nothing if the test does not need it.
std::unique_ptr<stage::Scene> probe_scene(ProbeLayer** layer = nullptr) {
  auto scene = std::make_unique<stage::Scene>();
  auto* probe = scene->make_child<ProbeLayer>(0);
  if (layer != nullptr) *layer = probe;
  return scene;
}

using bc_test::LifecycleProbe;

// Each test starts with the probe scene running on a fresh harness, and makes its own runner,
// since creating one already writes to the trace.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override { stage::director().run_with_scene(probe_scene(&layer)); }
  // Parses the whole output again on each call, so it also checks lines that the test does not
  // look at.
  std::vector<Record> records() { return records_of(out.str()); }

  // The order of these members matters: the harness comes first, so it is there before the trace
  // and goes after it, and `out` comes before `trace`, which writes to it.
  stage::testing::Harness harness;
  std::ostringstream out;
  stage::Trace trace{out};
  ProbeLayer* layer = nullptr;
};

TEST_F(ScriptRunnerTest, StartsWithTheRunningSceneAndWaitsInWholeFrames) {
  stage::ScriptRunner runner(stage::director(), &trace);
  const auto start_frames = stage::director().frame_count();
  EXPECT_TRUE(runner.execute("wait 1.5"));
  EXPECT_EQ(stage::director().frame_count() - start_frames, 90u);
  EXPECT_NEAR(stage::director().time(), 1.5, 1e-4);
  // 0.004 * 60 is 0.24 of a frame, which rounds to 0.
  EXPECT_TRUE(runner.execute("wait 0.004"));  // under half a frame: no frame at all
  EXPECT_EQ(stage::director().frame_count() - start_frames, 90u);

  const auto scenes = of_event(records(), "scene");
  // The scene was started in `SetUp`, before there was a runner, so this record shows that a new
  // runner reports the scene it finds.
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].at("name"), "Probe_Screen");
  EXPECT_EQ(scenes[0].at("t"), "0.000");
}

// The tap steps one frame between press and release, so the scene gets to run with the finger
// down: the press carries frame N and the release N + 1.
TEST_F(ScriptRunnerTest, TapIsDownOneFrameUpAtThePoint) {
  stage::ScriptRunner runner(stage::director(), &trace);
  const auto frame = stage::director().frame_count();
  runner.execute("tap 820 180");
  ASSERT_EQ(layer->events.size(), 2u);
  EXPECT_EQ(layer->events[0].kind, 'b');
  EXPECT_EQ(layer->events[0].at, (stage::Vec2{820, 180}));
  EXPECT_EQ(layer->events[0].frame, frame);
  EXPECT_EQ(layer->events[1].kind, 'e');
  EXPECT_EQ(layer->events[1].at, (stage::Vec2{820, 180}));
  EXPECT_EQ(layer->events[1].frame, frame + 1);
}

// Unlike `tap`, these commands step no frames; a script that wants time to pass between them has
// to say `wait`.
TEST_F(ScriptRunnerTest, DownMoveUpAreSingleEventsWithoutFrames) {
  stage::ScriptRunner runner(stage::director(), &trace);
  const auto frame = stage::director().frame_count();
  runner.execute("down 10 20");
  runner.execute("move 30 40");
  runner.execute("up 50 60");
  ASSERT_EQ(layer->events.size(), 3u);
  EXPECT_EQ(layer->events[1].kind, 'm');
  EXPECT_EQ(layer->events[1].at, (stage::Vec2{30, 40}));
  EXPECT_EQ(layer->events[2].at, (stage::Vec2{50, 60}));
  EXPECT_EQ(stage::director().frame_count(), frame);
}

// A cancelled touch is over: its release is not heard, and the observer hears the cancel only
// when there was a touch to take away.
TEST_F(ScriptRunnerTest, CancelEndsTheTouchWithoutARelease) {
  std::vector<stage::InputEvent::Kind> heard;
  stage::director().set_input_observer(
      [&heard](const stage::InputEvent& event, std::uint64_t) { heard.push_back(event.kind); });
  stage::ScriptRunner runner(stage::director(), &trace);
  // Nothing is down yet, so this cancel leaves no trace in `heard`.
  runner.execute("cancel");
  runner.execute("down 10 20");
  runner.execute("cancel");
  // The observer still hears this release, as it sees the raw input, but the layer does not,
  // because its touch is gone. That is why `heard` has five entries and the layer three.
  runner.execute("up 50 60");
  runner.execute("tap 70 80");
  ASSERT_EQ(layer->events.size(), 3u);
  EXPECT_EQ(layer->events[0].kind, 'b');
  EXPECT_EQ(layer->events[1].kind, 'b');
  EXPECT_EQ(layer->events[1].at, (stage::Vec2{70, 80}));
  EXPECT_EQ(layer->events[2].kind, 'e');
  using Input = stage::InputEvent::Kind;
  EXPECT_EQ(heard, (std::vector<Input>{Input::TouchDown, Input::TouchCancel, Input::TouchUp,
                                       Input::TouchDown, Input::TouchUp}));
}

// Each numbered finger is its own touch; the layer's one-finger listener follows the first.
TEST_F(ScriptRunnerTest, FingersAreTouchesOfTheirOwn) {
  std::vector<int> fingers;
  stage::director().set_input_observer([&fingers](const stage::InputEvent& event, std::uint64_t) {
    fingers.push_back(event.finger);
  });
  stage::ScriptRunner runner(stage::director(), &trace);
  runner.execute("down 10 20 2");
  // Without a number the command means finger 1.
  runner.execute("down 30 40");
  EXPECT_TRUE(stage::director().touch().finger_down(1));
  EXPECT_TRUE(stage::director().touch().finger_down(2));
  runner.execute("move 35 45 1");
  runner.execute("up 15 25 2");
  runner.execute("tap 50 60");  // finger 1 is still down: its touch starts again
  // In order: down 2, down 1, move 1, up 2, then the press and release of the tap.
  EXPECT_EQ(fingers, (std::vector<int>{2, 1, 1, 2, 1, 1}));
  // Finger 2 came down first; finger 1 then reached no one-finger listener, until it came down
  // again alone.
  ASSERT_EQ(layer->events.size(), 4u);
  EXPECT_EQ(layer->events[0].at, (stage::Vec2{10, 20}));
  EXPECT_EQ(layer->events[1].kind, 'e');
  EXPECT_EQ(layer->events[1].at, (stage::Vec2{15, 25}));
  EXPECT_EQ(layer->events[2].kind, 'b');
  EXPECT_EQ(layer->events[2].at, (stage::Vec2{50, 60}));
  EXPECT_EQ(layer->events[3].kind, 'e');
  EXPECT_FALSE(stage::director().touch().finger_down());
}

// The design height stays at 768 and the width follows the shape of the window: 768 * 2340 / 1080
// is 1664, and about 354.5 once it is turned upright.
TEST_F(ScriptRunnerTest, ResizeChangesTheViewAndTheSceneHearsIt) {
  stage::ScriptRunner runner(stage::director(), &trace);
  runner.execute("resize 2340x1080 3");
  stage::RenderView* view = stage::director().view();
  EXPECT_EQ(view->pixel_width(), 2340);
  EXPECT_EQ(view->pixel_height(), 1080);
  EXPECT_EQ(view->pixel_ratio(), 3.0f);
  EXPECT_NEAR(layer->content_size().width, 768.0f * 2340.0f / 1080.0f, 1e-3f);
  runner.execute("resize 1080x2340");  // turned upright; the ratio stays
  EXPECT_EQ(view->pixel_ratio(), 3.0f);
  EXPECT_NEAR(layer->content_size().width, 768.0f * 1080.0f / 2340.0f, 1e-3f);
  runner.execute("state");
  const auto states = of_event(records(), "state");
  ASSERT_EQ(states.size(), 1u);
  // Whole numbers are traced without a fraction, and the array is compared as raw text.
  EXPECT_EQ(states[0].at("pixel_ratio"), "3");
  EXPECT_EQ(states[0].at("safe_area"), "[0,0,0,0]");
  EXPECT_TRUE(of_event(records(), "error").empty());
}

// 300 points in 30 frames make 10 points a frame on each axis. Move i is heard in frame N + i, so
// the last one is already at the end point, and the release follows there without a further frame.
TEST_F(ScriptRunnerTest, DragMovesOnceAFrameAlongTheLine) {
  stage::ScriptRunner runner(stage::director(), &trace);
  const auto frame = stage::director().frame_count();
  runner.execute("drag 100 200 400 500 0.5");  // 30 frames
  ASSERT_EQ(layer->events.size(), 32u);        // down, 30 moves, up
  EXPECT_EQ(layer->events.front().kind, 'b');
  EXPECT_EQ(layer->events.front().at, (stage::Vec2{100, 200}));
  for (int i = 1; i <= 30; ++i) {
    // Index 0 is the press, so move i stands at index i.
    const auto& move = layer->events[static_cast<std::size_t>(i)];
    EXPECT_EQ(move.kind, 'm');
    EXPECT_EQ(move.frame, frame + static_cast<std::uint64_t>(i));
    EXPECT_NEAR(move.at.x, 100.0f + 10.0f * static_cast<float>(i), 1e-3f);
    EXPECT_NEAR(move.at.y, 200.0f + 10.0f * static_cast<float>(i), 1e-3f);
  }
  EXPECT_EQ(layer->events.back().kind, 'e');
  EXPECT_EQ(layer->events.back().at, (stage::Vec2{400, 500}));
  EXPECT_EQ(stage::director().frame_count(), frame + 30);
}

TEST_F(ScriptRunnerTest, BadLinesGiveErrorRecordsAndTheRunGoesOn) {
  stage::ScriptRunner runner(stage::director(), &trace);
  EXPECT_TRUE(runner.execute("# header"));
  EXPECT_TRUE(runner.execute("tap 1"));
  EXPECT_TRUE(runner.execute("  fly \"away\"  "));
  EXPECT_TRUE(runner.execute("tap 5 5"));
  EXPECT_EQ(layer->events.size(), 2u);  // the good tap still ran

  const auto errors = of_event(records(), "error");
  ASSERT_EQ(errors.size(), 2u);
  expect_fields(errors[0], {{"line", "2"}, {"text", "tap 1"}, {"message", "tap needs X and Y"}});
  expect_fields(errors[1],
                {{"line", "3"}, {"text", "fly \"away\""}, {"message", "unknown command \"fly\""}});
}

TEST_F(ScriptRunnerTest, StateReportsSceneLayerFieldsAndPause) {
  stage::ScriptRunner runner(stage::director(), &trace);
  runner.execute("tap 1 1");
  // Paused after the tap, so that the tap's frame still runs; `state` needs no frame and answers
  // during the pause.
  stage::director().pause();
  runner.execute("state");
  const auto states = of_event(records(), "state");
  ASSERT_EQ(states.size(), 1u);
  expect_fields(states[0], {{"scene", "Probe_Screen"},
                            {"touches", "2"},
                            {"label", "a \"quoted\" name"},
                            {"paused", "true"}});
}

TEST_F(ScriptRunnerTest, SceneChangesAreTracedAfterTheyTakeEffect) {
  stage::ScriptRunner runner(stage::director(), &trace);
  runner.execute("wait 0.5");
  auto next = std::make_unique<stage::Scene>();
  next->make_child<stage::Layer>(0)->set_name("Next_Screen");
  // Called on the director and not through the runner, which has to notice the new scene by itself
  // while it steps the next frames.
  stage::director().replace_scene(std::move(next));
  runner.execute("wait 0.1");
  const auto scenes = of_event(records(), "scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1].at("name"), "Next_Screen");
  // Half a second was waited before the change, so an earlier time would mean that the record was
  // dated wrongly.
  EXPECT_GE(std::stod(scenes[1].at("t")), 0.5);
}

TEST_F(ScriptRunnerTest, LifecycleCommandsCallTheApplication) {
  // The probe is not handed to the runner; the commands find the application on their own. `calls`
  // gains one letter per call, so the string shows the order too.
  LifecycleProbe app;
  stage::ScriptRunner runner(stage::director(), &trace);
  runner.execute("background");
  runner.execute("foreground");
  runner.execute("background");
  EXPECT_EQ(app.calls, "BFB");
  EXPECT_TRUE(of_event(records(), "error").empty());
}

// The null view has no pixels to give. The failure shows up as an error record with the line's
// text, and no screenshot record may claim that a file was written.
TEST_F(ScriptRunnerTest, ScreenshotOnAViewThatCannotReadPixelsIsAnError) {
  stage::ScriptRunner runner(stage::director(), &trace);
  runner.execute("screenshot never.png");
  const auto errors = of_event(records(), "error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].at("text"), "screenshot never.png");
  EXPECT_TRUE(of_event(records(), "screenshot").empty());
}

// `execute` returns false once the run is over, for `quit` itself and for later lines, which have
// no effect. The extra `finish` checks that the end record is not written twice.
TEST_F(ScriptRunnerTest, QuitEndsTheRunOnceAndIgnoresLaterLines) {
  stage::ScriptRunner runner(stage::director(), &trace);
  EXPECT_FALSE(runner.execute("quit"));
  EXPECT_TRUE(runner.finished());
  EXPECT_FALSE(runner.execute("tap 1 1"));
  runner.finish();
  EXPECT_TRUE(layer->events.empty());
  const auto all = records();
  EXPECT_EQ(of_event(all, "end").size(), 1u);
  EXPECT_EQ(all.back().at("event"), "end");
}

TEST_F(ScriptRunnerTest, RunStopsAtQuitOrAtTheEndOfInput) {
  {
    std::istringstream script("tap 1 1\nquit\ntap 2 2\n");
    stage::ScriptRunner runner(stage::director(), &trace);
    runner.run(script);
    EXPECT_EQ(layer->events.size(), 2u);
    // `run` takes one line at a time, so the stream is left at the start of "tap 2 2".
    EXPECT_EQ(script.peek(), 't');  // the line after quit is not read
  }
  {
    std::istringstream script("wait 0.1\ntap 3 3");  // no newline at the end
    stage::ScriptRunner runner(stage::director(), &trace);
    runner.run(script);
    EXPECT_TRUE(runner.finished());
    // The layer is shared by both blocks: two events from the first script and two from this one,
    // whose last line runs even without a newline.
    EXPECT_EQ(layer->events.size(), 4u);
  }
  // One from each runner; both write to the same trace.
  EXPECT_EQ(of_event(records(), "end").size(), 2u);
}

// --- Trace records from the decorators and observers ------------------------------------------

TEST(Trace, AudioCallsAreTracedAndPassedOn) {
  stage::testing::Harness harness;
  std::ostringstream out;
  stage::Trace trace(out);
  auto recording = std::make_unique<stage::RecordingAudio>();
  // Taken before the recording is moved into the decorator, which owns it from then on; it shows
  // what was passed on.
  stage::RecordingAudio* inner = recording.get();
  stage::TracingAudio audio(std::move(recording), trace);
  audio.play_music("BG.mp3", true);
  audio.play_effect("Button.mp3", false, 1.0f, 0.0f, 1.0f);
  audio.play_effect("Coin.mp3", true, 0.5f, -0.25f, 0.3f);
  audio.pause_music();
  audio.pause_all_effects();
  audio.resume_music();
  audio.resume_all_effects();
  audio.preload_effect("Coin.mp3");
  audio.stop_music();

  ASSERT_EQ(inner->calls().size(), 9u);
  // The inner audio gets the float unchanged; only the traced text is tidied.
  EXPECT_EQ(inner->calls()[2].gain, 0.3f);
  const auto records = records_of(out.str());
  ASSERT_EQ(records.size(), 9u);
  // Compared as a whole record, so a field too many fails as well.
  EXPECT_EQ(records[0], (Record{{"t", "0.000"},
                                {"event", "audio"},
                                {"op", "play_music"},
                                {"file", "BG.mp3"},
                                {"loop", "true"}}));
  EXPECT_EQ(records[1], (Record{{"t", "0.000"},
                                {"event", "audio"},
                                {"op", "play_effect"},
                                {"file", "Button.mp3"},
                                {"loop", "false"},
                                {"pitch", "1"},
                                {"pan", "0"},
                                {"gain", "1"}}));
  // The gain as written, not 0.300000012.
  expect_fields(records[2], {{"pitch", "0.5"}, {"pan", "-0.25"}, {"gain", "0.3"}});
  const std::vector<std::string> ops = {"pause_music",        "pause_all_effects", "resume_music",
                                        "resume_all_effects", "preload_effect",    "stop_music"};
  // The three play calls come first, so `ops[i]` belongs to record i + 3; the preload, `ops[4]`,
  // is record 7.
  for (std::size_t i = 0; i < ops.size(); ++i) EXPECT_EQ(records[i + 3].at("op"), ops[i]);
  EXPECT_EQ(records[7].at("file"), "Coin.mp3");
}

TEST(Trace, StoreWritesAndFlushesAreTracedReadsAreNot) {
  stage::testing::Harness harness;
  // Moves the game clock off zero, so the records show that `t` is the time of the call.
  harness.advance(0.5);
  std::ostringstream out;
  stage::Trace trace(out);
  auto memory = std::make_unique<stage::MemoryStore>();
  stage::MemoryStore* inner = memory.get();
  stage::TracingStore store(std::move(memory), trace);
  store.set_int("COIN_TEMP_KEY", 5);
  store.flush();
  // The reads reach the inner store, where an absent key gives 0, but neither adds a record: two
  // records, for the write and the flush.
  EXPECT_EQ(store.get_int("COIN_TEMP_KEY"), 5);
  EXPECT_EQ(store.get_int("ABSENT"), 0);

  EXPECT_EQ(inner->stored("COIN_TEMP_KEY"), 5);
  ASSERT_EQ(inner->events().size(), 2u);
  const auto records = records_of(out.str());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], (Record{{"t", "0.500"},
                                {"event", "store"},
                                {"op", "write"},
                                {"key", "COIN_TEMP_KEY"},
                                {"value", "5"}}));
  EXPECT_EQ(records[1], (Record{{"t", "0.500"}, {"event", "store"}, {"op", "flush"}}));
}

TEST(Trace, ObserversTraceLogLinesAndHostLookupsUntilTheTraceEnds) {
  stage::testing::Harness harness;
  std::ostringstream out;
  {
    stage::Trace trace(out);
    trace.attach_observers();
    stage::log_debug("main", "launch \"1\"\n");
    stage::host::StaticMethod method;
    // The lookup finds nothing here, and that is traced as well, with `found` false.
    EXPECT_FALSE(
        stage::host::find_static_method(method, "org/example/Host", "showInterstitial", "()V"));
  }
  const std::string written = out.str();
  stage::log_debug("main", "after the trace");  // back to standard error
  stage::host::StaticMethod method;
  stage::host::find_static_method(method, "org/example/Host", "later", "()V");
  EXPECT_EQ(out.str(), written);

  const auto records = records_of(written);
  ASSERT_EQ(records.size(), 2u);
  // The newline at the end of the message is kept but escaped, so the record still fits on one
  // line; a raw one would split it in `records_of`.
  EXPECT_EQ(records[0], (Record{{"t", "0.000"},
                                {"event", "log"},
                                {"level", "debug"},
                                {"tag", "main"},
                                {"message", "launch \"1\"\n"}}));
  EXPECT_EQ(records[1], (Record{{"t", "0.000"},
                                {"event", "host"},
                                {"method", "showInterstitial"},
                                {"signature", "()V"},
                                {"found", "false"}}));
}

// The folder does not exist, so the file cannot be created. The caller gets a null pointer and a
// message naming the path, not an exception.
TEST(Trace, OpenFailsCleanlyOnAnUnwritablePath) {
  std::string error;
  EXPECT_EQ(stage::Trace::open("no/such/folder/trace.jsonl", error), nullptr);
  EXPECT_NE(error.find("no/such/folder/trace.jsonl"), std::string::npos);
}

// Widened directly, 0.3f would be about 0.300000012 as a double; `tidy_float` gives the double of
// the short decimal instead, so exact comparison works here.
TEST(Trace, FloatsAreTracedAsTheyWereWritten) {
  EXPECT_EQ(stage::tidy_float(0.3f), 0.3);
  EXPECT_EQ(stage::tidy_float(1.0f), 1.0);
  EXPECT_EQ(stage::tidy_float(-0.25f), -0.25);
  EXPECT_EQ(stage::tidy_float(1e-7f), 1e-7);
}

}  // namespace
