// The seeded random source: reproducible by seed, and uniform in the low bits that the game reads
// through `r % 2` and `r % 3`.
#include "stage/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint32_t> draw(stage::Random& random, int count) {
  std::vector<std::uint32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(random.next_u32());
  return values;
}

TEST(Random, SameSeedSameSequence) {
  stage::Random a(42);
  stage::Random b(42);
  EXPECT_EQ(draw(a, 1000), draw(b, 1000));

  stage::Random other(43);
  stage::Random again(42);
  EXPECT_NE(draw(other, 16), draw(again, 16));
}

TEST(Random, ReseedRestartsTheSequence) {
  stage::Random random(7);
  const auto first = draw(random, 100);
  random.reseed(7);
  EXPECT_EQ(draw(random, 100), first);
  stage::Random fresh(7);
  fresh.next_u32();
  fresh.reseed(7);
  EXPECT_EQ(draw(fresh, 100), first);
}

TEST(Random, LowBitsAreUniformAndUnpatterned) {
  constexpr int kDraws = 100000;
  for (const std::uint64_t seed : {1ULL, 2ULL, 0x5eed5eedULL}) {
    SCOPED_TRACE(seed);
    stage::Random random(seed);
    std::array<int, 3> thirds{};
    // Pairs of consecutive parities: a plain congruential generator alternates its low bit,
    // which splits 50/50 overall but never gives "even, even".
    std::array<int, 4> parity_pairs{};
    std::uint32_t previous = random.next_u32();
    for (int i = 0; i < kDraws; ++i) {
      const std::uint32_t r = random.next_u32();
      ++thirds[r % 3];
      ++parity_pairs[(previous % 2) * 2 + r % 2];
      previous = r;
    }
    // About five standard deviations: a sound generator stays well inside.
    for (const int count : thirds) EXPECT_NEAR(count, kDraws / 3.0, 750.0);
    for (const int count : parity_pairs) EXPECT_NEAR(count, kDraws / 4.0, 700.0);
  }
}

TEST(Random, HighBitsCoverTheRange) {
  stage::Random random(3);
  std::array<int, 16> top_nibble{};
  for (int i = 0; i < 16000; ++i) ++top_nibble[random.next_u32() >> 28];
  for (const int count : top_nibble) EXPECT_NEAR(count, 1000, 160);
}

}  // namespace
