// The engine log: one sink for every tagged line, kept by the current director. The default
// writes "[level] tag: message" to standard error; the headless runner swaps in a sink that
// records trace lines.
#include "stage/log.h"

#include <cstdio>
#include <string>
#include <utility>

#include "stage/director.h"

namespace stage {
namespace {

void write_to_stderr(LogLevel level, std::string_view tag, std::string_view message) {
  std::string line;
  line.reserve(tag.size() + message.size() + 16);
  line += '[';
  line += level_name(level);
  line += "] ";
  line += tag;
  line += ": ";
  line += message;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

std::string_view level_name(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "unknown";
}

void log(LogLevel level, std::string_view tag, std::string_view message) {
  const LogSink& sink = director().log_sink();
  if (sink) {
    sink(level, tag, message);
  } else {
    write_to_stderr(level, tag, message);
  }
}

void set_log_sink(LogSink sink) {
  director().set_log_sink(std::move(sink));
}

}  // namespace stage
