// A tagged, levelled log. The sink belongs to the current director (reset() restores the
// default, which writes to standard error); the headless runner installs one that writes trace
// records.
#pragma once

#include <functional>
#include <string_view>

namespace stage {

// How serious a log line is.
enum class LogLevel { Debug, Info, Warning, Error };

// Sends one line to the current director's sink.
void log(LogLevel level, std::string_view tag, std::string_view message);
// Shorthands for log() at each level.
inline void log_debug(std::string_view tag, std::string_view m) {
  log(LogLevel::Debug, tag, m);
}
inline void log_info(std::string_view tag, std::string_view m) {
  log(LogLevel::Info, tag, m);
}
inline void log_warning(std::string_view tag, std::string_view m) {
  log(LogLevel::Warning, tag, m);
}
inline void log_error(std::string_view tag, std::string_view m) {
  log(LogLevel::Error, tag, m);
}

// Receives every log line.
using LogSink = std::function<void(LogLevel, std::string_view tag, std::string_view message)>;
// Replaces the current director's sink; an empty function restores the default.
void set_log_sink(LogSink sink);
// "debug", "info", "warning" or "error".
std::string_view level_name(LogLevel level);

}  // namespace stage
