// A customer part's image name (kind prefix + suffix) built in place, so that changing a face
// during play does not allocate.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "gameplay/customer_rig.h"

namespace game {

class ImageName {
 public:
  ImageName(int kind, std::string_view suffix) {
    append(kind_prefix(kind));
    append(suffix);
  }
  // Taken wherever a name is: set_image(game::ImageName(kind, "_mouth_2.png")).
  operator std::string_view() const { return {text_.data(), size_}; }  // NOLINT

 private:
  void append(std::string_view part) {
    const std::size_t n = std::min(part.size(), text_.size() - size_);
    std::memcpy(text_.data() + size_, part.data(), n);
    size_ += n;
  }
  std::array<char, 64> text_{};
  std::size_t size_ = 0;
};

}  // namespace game
