// Encodes RGBA pixels as a PNG image, for screenshots; every backend, the browser's included,
// writes the same files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stage {

// `rgba` holds `height` rows of `width` RGBA pixels, top row first. Empty when there is nothing
// to encode.
std::vector<std::uint8_t> encode_png(const std::uint8_t* rgba, int width, int height);
// Writes the PNG to `path`; false when the file cannot be written.
bool write_png(const std::string& path, const std::uint8_t* rgba, int width, int height);

}  // namespace stage
