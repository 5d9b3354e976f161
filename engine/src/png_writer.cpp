// PNG encoding through stb_image_write (Debian's libstb-dev), which builds for every backend,
// the browser's included.
#include "stage/png_writer.h"

#include <cstdio>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace stage {
namespace {

// The encoder may hand over its output in several pieces; context is the vector encode_png passed
// in, and each piece goes at its end.
void append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> encode_png(const std::uint8_t* rgba, int width, int height) {
  std::vector<std::uint8_t> png;
  if (rgba == nullptr || width <= 0 || height <= 0) return png;
  // Rows must be packed without padding, four bytes a pixel: a 2 x 3 image has a stride of 8 and
  // needs 24 bytes. An empty result stands for failure.
  if (stbi_write_png_to_func(append, &png, width, height, 4, rgba, width * 4) == 0) png.clear();
  return png;
}

bool write_png(const std::string& path, const std::uint8_t* rgba, int width, int height) {
  const std::vector<std::uint8_t> png = encode_png(rgba, width, height);
  if (png.empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // Closing comes first in the test so that the file is closed even after a short write; buffered
  // bytes may fail to reach the disk only at this point.
  return std::fclose(file) == 0 && written;
}

}  // namespace stage
