// One uniform source of 32-bit unsigned values, seedable for tests and replays.
#pragma once

#include <cstdint>

namespace stage {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed5eedULL) { reseed(seed); }
  void reseed(std::uint64_t seed);
  std::uint32_t next_u32();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

}  // namespace stage
