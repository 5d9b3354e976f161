/*
 * Joins the tag and message of each engine log line into one string and hands it to a JavaScript
 * function, which picks the console method from the numeric level.
 */
#include "stage_web/console_log.h"

#include <emscripten.h>

#include <string>

#include "stage/log.h"

namespace stage::web {
namespace {

// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, stage_web_console, (int level, const char* line_ptr), {
  const line = UTF8ToString(line_ptr);
  if (level >= 3) {
    console.error(line);
  } else if (level == 2) {
    console.warn(line);
  } else {
    console.log(line);
  }
});
// clang-format on

}  // namespace

void install_console_log() {
  set_log_sink([](LogLevel level, std::string_view tag, std::string_view message) {
    // UTF8ToString reads up to a zero byte, which a string_view does not promise.
    std::string line;
    line.reserve(tag.size() + message.size() + 2);
    line.append(tag).append(": ").append(message);
    stage_web_console(static_cast<int>(level), line.c_str());
  });
}

}  // namespace stage::web
