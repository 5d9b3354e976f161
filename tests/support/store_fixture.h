// What the store tests share: a fresh folder per test, the warnings logged meanwhile, whole
// files read and written as bytes, and a file saved with given values.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "stage/log.h"
#include "stage/store.h"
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

// A test's own folder, and the store file's usual place in it.
class StoreFolderTest : public ::testing::Test {
 protected:
  TempFolder folder;
  const std::string path = folder.file("progress.store");
};

// A store file at `path` as an earlier launch leaves it: these values set, then one flush.
inline void save_values(const std::string& path, std::string_view header,
                        const std::map<std::string, int>& values) {
  stage::FileStore store(path, header);
  for (const auto& [key, value] : values) store.set_int(key, value);
  store.flush();
}

}  // namespace store_fixture
