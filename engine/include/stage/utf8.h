// Reading UTF-8 text one code point at a time, for backends that lay out text glyph by glyph.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace stage {

// The next code point of UTF-8 `text` from `at`, which it moves past; U+FFFD for a bad sequence.
inline std::uint32_t next_code_point(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at++);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead > 0xF4) return 0xFFFD;
  std::uint32_t value = lead & (0x3Fu >> extra);
  for (int i = 0; i < extra; ++i) {
    if (at >= text.size() || (byte(at) & 0xC0u) != 0x80u) return 0xFFFD;
    value = (value << 6) | (byte(at++) & 0x3Fu);
  }
  return value;
}

}  // namespace stage
