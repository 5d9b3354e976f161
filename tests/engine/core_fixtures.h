// Helpers for the engine core tests: a throw-away asset folder with PNG files that carry only
// what the null renderer reads (the signature and the IHDR size), and a log capture.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "stage/log.h"
#include "stage/types.h"
#include "temp_folder.h"

namespace core_test {

// Each object has a TempFolder of its own, and png and file write below root(). Copying is off, so
// two objects can't share one folder.
class TempAssetDir {
 public:
  TempAssetDir() = default;
  TempAssetDir(const TempAssetDir&) = delete;
  TempAssetDir& operator=(const TempAssetDir&) = delete;

  const std::string& root() const { return root_; }

  // Writes `set`/`name` ("1x" or "2x") as a PNG header of the given pixel size.
  void png(const std::string& set, const std::string& name, std::uint32_t w, std::uint32_t h) {
    std::filesystem::create_directories(std::filesystem::path(root_) / set);
    std::ofstream out(std::filesystem::path(root_) / set / name, std::ios::binary);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.write(reinterpret_cast<const char*>(signature), 8);
    // The length counts the chunk's data only: 4 bytes of width, 4 of height and the 5 in rest
    // make 13.
    const unsigned char length[4] = {0, 0, 0, 13};
    out.write(reinterpret_cast<const char*>(length), 4);
    out.write("IHDR", 4);
    for (std::uint32_t v : {w, h}) {
      // PNG numbers are big-endian, so the shifts fix the order on any machine: 300 becomes 0, 0,
      // 1, 44.
      const unsigned char be[4] = {
          static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
          static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
      out.write(reinterpret_cast<const char*>(be), 4);
    }
    // Eight bits per channel, RGBA, no interlacing. The file ends here at 29 bytes, with no
    // checksum or pixel data, so a full PNG decoder can't read it.
    const unsigned char rest[5] = {8, 6, 0, 0, 0};
    out.write(reinterpret_cast<const char*>(rest), 5);
  }

  // Unlike png, this makes no folders: if name lies in a folder that doesn't exist, the stream
  // fails to open and nothing is written, without an error.
  void file(const std::string& name, const std::string& contents) {
    std::ofstream out(std::filesystem::path(root_) / name, std::ios::binary);
    out << contents;
  }

 private:
  test_support::TempFolder folder_{"stage-core"};
  // Must stay declared after folder_, because members are initialised in that order and this one
  // reads the folder's path.
  std::string root_ = folder_.path().string();
};

// Collects log lines while alive.
class LogCapture {
 public:
  // The sink holds this, which is why copying is off and the destructor removes it. The destructor
  // sets an empty sink instead of restoring an earlier one, so after a nested capture ends the
  // outer one collects nothing more.
  LogCapture() {
    stage::set_log_sink([this](stage::LogLevel, std::string_view tag, std::string_view message) {
      lines_.push_back(std::string(tag) + ": " + std::string(message));
    });
  }
  ~LogCapture() { stage::set_log_sink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // Counts lines, not occurrences, and searches the joined "tag: message" text, so a needle can
  // span both. An empty needle matches every line.
  int count_containing(const std::string& needle) const {
    int n = 0;
    for (const auto& l : lines_) n += l.find(needle) != std::string::npos ? 1 : 0;
    return n;
  }

 private:
  std::vector<std::string> lines_;
};

// Compares each field by itself with an absolute tolerance: at the default, 10.0005 matches 10 and
// 10.002 does not. Failures are not fatal and are reported at these lines, so a caller with
// several rectangles needs a SCOPED_TRACE to tell them apart.
inline void expect_rect_near(const stage::Rect& actual, const stage::Rect& expected,
                             float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace core_test
