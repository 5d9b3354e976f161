// Reads a PNG's alpha through stb_image (Debian's libstb-dev), as the engine writes screenshots
// through stb_image_write (see png_alpha.h).
#include "png_alpha.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace bc_test {

int AlphaImage::top_row(std::uint8_t threshold) const {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (at(x, y) > threshold) return y;
    }
  }
  return -1;
}

std::optional<AlphaImage> read_png_alpha(const std::string& path) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // Grey and alpha: the alpha is every second byte.
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 2);
  if (pixels == nullptr) return std::nullopt;
  AlphaImage out;
  out.width = width;
  out.height = height;
  out.alpha.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < out.alpha.size(); ++i) out.alpha[i] = pixels[2 * i + 1];
  stbi_image_free(pixels);
  return out;
}

}  // namespace bc_test
