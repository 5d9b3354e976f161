// One uniform source of 32-bit unsigned values, seedable for tests and replays.
#pragma once

#include <cstdint>

namespace stage {

// A permuted congruential generator: small, fast and the same on every platform.
class Random {
 public:
  // Starts the sequence of `seed`.
  explicit Random(std::uint64_t seed = 0x5eed5eedULL) { reseed(seed); }
  // Restarts at the sequence of `seed`.
  void reseed(std::uint64_t seed);
  // The next value, uniform over all 32-bit values.
  std::uint32_t next_u32();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

}  // namespace stage
