// A tagged, levelled log. The default sink writes to standard error; the headless runner
// installs one that also writes trace records.
#pragma once

#include <functional>
#include <string_view>

namespace stage {

enum class LogLevel { Debug, Info, Warning, Error };

void log(LogLevel level, std::string_view tag, std::string_view message);
inline void log_debug(std::string_view tag, std::string_view m) { log(LogLevel::Debug, tag, m); }
inline void log_info(std::string_view tag, std::string_view m) { log(LogLevel::Info, tag, m); }
inline void log_warning(std::string_view tag, std::string_view m) { log(LogLevel::Warning, tag, m); }
inline void log_error(std::string_view tag, std::string_view m) { log(LogLevel::Error, tag, m); }

using LogSink = std::function<void(LogLevel, std::string_view tag, std::string_view message)>;
// Replaces the sink; an empty function restores the default.
void set_log_sink(LogSink sink);
std::string_view level_name(LogLevel level);

}  // namespace stage
