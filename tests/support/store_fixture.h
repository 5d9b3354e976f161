// What the store tests share: a fresh folder per test, the warnings logged meanwhile, and whole
// files read and written as bytes.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "stage/log.h"
#include "temp_folder.h"

namespace store_fixture {

using test_support::TempFolder;

// Collects the warnings (and worse) logged while alive, then restores the default sink.
class WarningCapture {
 public:
  WarningCapture() {
    stage::set_log_sink([this](stage::LogLevel level, std::string_view, std::string_view text) {
      if (level >= stage::LogLevel::Warning) lines_.emplace_back(text);
    });
  }
  ~WarningCapture() { stage::set_log_sink({}); }
  WarningCapture(const WarningCapture&) = delete;
  WarningCapture& operator=(const WarningCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace store_fixture
