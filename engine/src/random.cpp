// PCG32 (permuted congruential generator, XSH-RR output): 64-bit state, 32-bit output. Every bit
// of the output is well mixed, so the low bits that `r % 2` and `r % 3` look at are as uniform as
// the high ones, which a plain linear congruential generator cannot promise.
#include "stage/random.h"

namespace stage {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// Any odd increment gives a full-period stream; this one is the generator's customary default.
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

}  // namespace

void Random::reseed(std::uint64_t seed) {
  increment_ = kIncrement;
  state_ = 0;
  next_u32();
  state_ += seed;
  next_u32();
}

std::uint32_t Random::next_u32() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + increment_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

}  // namespace stage
