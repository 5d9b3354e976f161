// The alpha channel of a PNG file, for tests that check where a picture's visible pixels are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bc_test {

struct AlphaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;  // row by row, top row first

  std::uint8_t at(int x, int y) const {
    return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)];
  }
  // The first row from the top holding a pixel of alpha above `threshold`, or -1.
  int top_row(std::uint8_t threshold) const;
};

// The file's alpha, or nothing when it cannot be read as a PNG.
std::optional<AlphaImage> read_png_alpha(const std::string& path);

}  // namespace bc_test
