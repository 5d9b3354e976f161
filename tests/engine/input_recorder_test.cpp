// The session recorder writes lines the headless runner reads back to the very same input: the
// same points to the last bit, the same keys, the same number of steps in between.
#include "stage/input_recorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "stage/script_runner.h"

namespace {

using stage::InputEvent;
using stage::InputRecorder;
using stage::Key;
using stage::ScriptCommand;

// Splits on newlines and drops them. The newline that ends the last line adds no empty entry, so
// expected lists hold just the written lines, and empty text gives an empty vector.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The parser returns a variant of command or error. A line that gives no command is reported as a
// non-fatal failure together with its text, and a default command is returned, so the caller's
// comparisons still run without a null pointer.
ScriptCommand parsed(const std::string& line) {
  const stage::ParsedLine result = stage::parse_script_line(line);
  const auto* command = std::get_if<ScriptCommand>(&result);
  EXPECT_NE(command, nullptr) << line;
  return command != nullptr ? *command : ScriptCommand{};
}

TEST(InputRecorder, TouchPointsReadBackBitForBit) {
  // The tiny values are here because a fixed six decimals would turn 1e-7 into 0, and 106.666664
  // and 0.33333334 because their last digits matter. Hence the exact comparison below instead of a
  // tolerance.
  const std::vector<stage::Vec2> points = {{820.0f, 180.0f},
                                           {106.666664f, 0.1f},
                                           {1365.3334f, 767.999f},
                                           {-3.5e-6f, 1e-7f},
                                           {123456.79f, 0.33333334f}};
  for (const stage::Vec2 point : points) {
    for (const InputEvent::Kind kind :
         {InputEvent::Kind::TouchDown, InputEvent::Kind::TouchMove, InputEvent::Kind::TouchUp}) {
      const std::string line = InputRecorder::command_for({kind, point, {}});
      const ScriptCommand command = parsed(line);
      EXPECT_EQ(command.from.x, point.x) << line;
      EXPECT_EQ(command.from.y, point.y) << line;
      EXPECT_EQ(command.kind, kind == InputEvent::Kind::TouchDown   ? ScriptCommand::Kind::Down
                              : kind == InputEvent::Kind::TouchMove ? ScriptCommand::Kind::Move
                                                                    : ScriptCommand::Kind::Up);
    }
  }
  // Whole points stay short.
  EXPECT_EQ(InputRecorder::command_for({InputEvent::Kind::TouchDown, {820, 180}, {}}),
            "down 820 180");
}

TEST(InputRecorder, KeysAndLifecycleReadBackAsTheSameInput) {
  // Every key of the keyboard, not only the game's, is written and read back the same.
  for (std::size_t k = 0; k < stage::kKeyCount; ++k) {
    // The cast relies on the key values running from 0 to kKeyCount - 1 without gaps.
    const auto key = static_cast<Key>(k);
    const std::string line = InputRecorder::command_for({InputEvent::Kind::KeyDown, {}, key});
    const ScriptCommand command = parsed(line);
    EXPECT_EQ(command.kind, ScriptCommand::Kind::Key) << line;
    EXPECT_EQ(command.key, key) << line;
  }
  EXPECT_EQ(parsed(InputRecorder::command_for({InputEvent::Kind::TouchCancel, {}, {}})).kind,
            ScriptCommand::Kind::Cancel);
  EXPECT_EQ(parsed(InputRecorder::command_for({InputEvent::Kind::Background, {}, {}})).kind,
            ScriptCommand::Kind::Background);
  EXPECT_EQ(parsed(InputRecorder::command_for({InputEvent::Kind::Foreground, {}, {}})).kind,
            ScriptCommand::Kind::Foreground);
  // The parser has to refuse a missing name, a second name, unknown names and a known name in
  // capitals, so key names are case-sensitive.
  for (const char* wrong : {"key", "key escape space", "key tabulator", "key ESCAPE", "key f13"}) {
    EXPECT_TRUE(std::holds_alternative<stage::ScriptError>(stage::parse_script_line(wrong)))
        << wrong;
  }
}

TEST(InputRecorder, FingersAndResizesReadBackAsTheSameInput) {
  InputEvent second{InputEvent::Kind::TouchMove, {80, 90}, {}};
  second.finger = 2;
  // The finger is a third number after the point. The whole-point case above leaves the finger at
  // its default and expects no such number.
  EXPECT_EQ(InputRecorder::command_for(second), "move 80 90 2");
  EXPECT_EQ(parsed(InputRecorder::command_for(second)).finger, 2);
  InputEvent turned{InputEvent::Kind::Resize, {}, {}};
  turned.width = 2400;
  turned.height = 1080;
  turned.pixel_ratio = 2.625f;
  const ScriptCommand resize = parsed(InputRecorder::command_for(turned));
  EXPECT_EQ(resize.kind, ScriptCommand::Kind::Resize);
  EXPECT_EQ(resize.width, 2400);
  EXPECT_EQ(resize.height, 1080);
  EXPECT_EQ(resize.pixel_ratio, 2.625f);

  // A resize that changes neither size nor ratio (a safe area moved) is left out.
  std::ostringstream out;
  InputRecorder recorder(out);
  // The first resize is at step 0, so no wait precedes it. The repeat at step 2 adds no resize
  // line, and the new ratio, also at step 2, does. The two steps are waited once: 2 / 60 =
  // 0.033333 seconds.
  recorder.record(turned, 0);
  recorder.record(turned, 2);
  turned.pixel_ratio = 3.0f;
  recorder.record(turned, 2);
  EXPECT_EQ(lines_of(out.str()),
            (std::vector<std::string>{"resize 2400x1080 2.625", "wait 0.033333  # step 2",
                                      "resize 2400x1080 3"}));
}

// Steps between events become waits that run exactly as many steps, however long the pause.
TEST(InputRecorder, WaitsRunExactlyTheStepsBetweenEvents) {
  // One day of steps at 60 a second, 5,184,000, computed in 64 bits.
  const std::uint64_t day = 24ull * 60 * 60 * 60;
  // Gaps, not absolute steps. 0 puts an event on the very first step, 59 to 61 surround one
  // second, and 3599 is one step short of a minute.
  const std::vector<std::uint64_t> steps = {0,  1,    2,      7,   59,      60,
                                            61, 3599, 100003, day, day + 1, 3 * day + 17};
  std::ostringstream out;
  InputRecorder recorder(out);
  std::uint64_t at = 0;
  for (const std::uint64_t gap : steps) {
    at += gap;
    recorder.record({InputEvent::Kind::TouchDown, {1, 2}, {}}, at);
  }
  // Closing five steps after the last event must add those steps as a wait and then the "state"
  // line.
  recorder.finish(at + 5);
  recorder.record({InputEvent::Kind::TouchUp, {1, 2}, {}}, at + 9);  // after the end: ignored

  std::uint64_t replayed = 0;
  std::vector<std::uint64_t> downs;
  std::vector<std::string> lines = lines_of(out.str());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "state");
  // "state" is neither a wait nor a touch, so it has to go before the loop, which accepts nothing
  // else.
  lines.pop_back();
  for (const std::string& line : lines) {
    const ScriptCommand command = parsed(line);
    // Waits are summed as the frames the parser makes of them, not as seconds: one step is written
    // as 0.016667, and 60 times that is 1.00002. Summing also allows a gap to be spread over
    // several wait lines.
    if (command.kind == ScriptCommand::Kind::Wait) {
      replayed += static_cast<std::uint64_t>(command.frames);
    } else {
      ASSERT_EQ(command.kind, ScriptCommand::Kind::Down) << line;
      downs.push_back(replayed);
    }
  }
  std::vector<std::uint64_t> expected;
  at = 0;
  // Running sums of the gaps: 0, 1, 3, 10, 69, 129, 190, 3789 and so on. The loop leaves `at` at
  // the total again, which the check of the final wait needs.
  for (const std::uint64_t gap : steps) expected.push_back(at += gap);
  EXPECT_EQ(downs, expected);
  EXPECT_EQ(replayed, at + 5);
  EXPECT_TRUE(recorder.finished());
}

TEST(InputRecorder, AnEndingLeavesTheRecordingOpen) {
  std::ostringstream out;
  InputRecorder recorder(out);
  recorder.record({InputEvent::Kind::KeyDown, {}, Key::M}, 3);
  // ending() returns the closing lines without writing them or moving the recorder on. The event
  // was at step 3, so step 4 needs a one-step wait and step 3 none. The next event, at step 6,
  // still gets a wait of three steps, 0.050000, counted from step 3.
  EXPECT_EQ(recorder.ending(4), "wait 0.016667  # step 4\nstate\n");
  EXPECT_EQ(recorder.ending(3), "state\n");
  recorder.record({InputEvent::Kind::KeyDown, {}, Key::M}, 6);
  EXPECT_EQ(lines_of(out.str()), (std::vector<std::string>{"wait 0.050000  # step 3", "key m",
                                                           "wait 0.050000  # step 6", "key m"}));
}

}  // namespace
