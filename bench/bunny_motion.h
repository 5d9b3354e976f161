// The sprite benchmark's world, shared by every C++ peer so that each moves the same sprites the
// same way: N sprites of 32 x 32 pixels fall under gravity, bounce off the floor and the walls of
// a 1024 x 768 screen (pixels, y down), seeded from one small random source. bench/love/main.lua
// repeats the same rules and numbers in Lua.
#pragma once

#include <cstdint>
#include <vector>

namespace bench {

inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;
inline constexpr int kSpriteSize = 32;

// Park-Miller "minimal standard" generator. Its products stay below 2^47, so Lua's doubles
// compute the very same sequence.
class MinimalRandom {
 public:
  explicit MinimalRandom(std::uint32_t seed) : state_(seed % 2147483647u ? seed : 1u) {}
  // Uniform in [0, 1).
  double next() {
    state_ =
        static_cast<std::uint32_t>((static_cast<std::uint64_t>(state_) * 16807u) % 2147483647u);
    return static_cast<double>(state_) / 2147483647.0;
  }

 private:
  std::uint32_t state_;
};

struct Bunny {
  float x, y, vx, vy;
};

class BunnyWorld {
 public:
  BunnyWorld(int count, std::uint32_t seed) : random_(seed) {
    bunnies_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      Bunny b{};
      b.x = static_cast<float>(random_.next() * (kScreenWidth - kSpriteSize));
      b.y = static_cast<float>(random_.next() * (kScreenHeight / 2));
      b.vx = static_cast<float>(random_.next() * 10.0 - 5.0);
      b.vy = static_cast<float>(random_.next() * 10.0 - 5.0);
      bunnies_.push_back(b);
    }
  }

  // One frame of motion, in pixels per frame.
  void step() {
    constexpr float kGravity = 0.5f;
    constexpr float kMaxX = kScreenWidth - kSpriteSize;
    constexpr float kMaxY = kScreenHeight - kSpriteSize;
    for (Bunny& b : bunnies_) {
      b.x += b.vx;
      b.y += b.vy;
      b.vy += kGravity;
      if (b.x > kMaxX) {
        b.vx = -b.vx;
        b.x = kMaxX;
      } else if (b.x < 0.0f) {
        b.vx = -b.vx;
        b.x = 0.0f;
      }
      if (b.y > kMaxY) {
        b.vy *= -0.85f;
        b.y = kMaxY;
        if (random_.next() > 0.5) b.vy -= static_cast<float>(random_.next() * 6.0);
      } else if (b.y < 0.0f) {
        b.vy = 0.0f;
        b.y = 0.0f;
      }
    }
  }

  const std::vector<Bunny>& bunnies() const { return bunnies_; }

 private:
  MinimalRandom random_;
  std::vector<Bunny> bunnies_;
};

}  // namespace bench
