// Command line shared by the benchmark programs, and the one-line JSON result they print.
//
//   --sprites N      sprites in the sprite benchmark (default 1000)
//   --frames N       frames measured after the warm-up (default 300)
//   --warmup N       frames run before measuring (default 30)
//   --renderer NAME  SDL render driver of the window (default: SDL's choice)
//   --offscreen      draw with the software renderer into a surface; no display needed
//   --texture PATH   the sprite image (bench/make_sprite.py writes it)
//   --size WxH       the window's size (default 1024x768; the game's benchmark, and the bare
//                    SDL peer's window), or the game's offscreen surface
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace bench {

struct Args {
  int sprites = 1000;
  int frames = 300;
  int warmup = 30;
  std::string renderer;
  bool offscreen = false;
  std::string texture;
  std::string assets;
  std::string script;
  int width = 1024;
  int height = 768;
};

inline bool parse_args(int argc, char** argv, Args& args) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    const bool has_value = i + 1 < argc;
    auto number = [&](int& out) {
      if (!has_value) return false;
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (end == nullptr || *end != '\0' || value < 0 || value > 10'000'000) return false;
      out = static_cast<int>(value);
      return true;
    };
    auto text = [&](std::string& out) {
      if (!has_value) return false;
      out = argv[++i];
      return true;
    };
    bool ok = true;
    if (flag == "--sprites") {
      ok = number(args.sprites);
    } else if (flag == "--frames") {
      ok = number(args.frames);
    } else if (flag == "--warmup") {
      ok = number(args.warmup);
    } else if (flag == "--renderer") {
      ok = text(args.renderer);
    } else if (flag == "--texture") {
      ok = text(args.texture);
    } else if (flag == "--assets") {
      ok = text(args.assets);
    } else if (flag == "--script") {
      ok = text(args.script);
    } else if (flag == "--size") {
      ok = has_value && std::sscanf(argv[++i], "%dx%d", &args.width, &args.height) == 2 &&
           args.width > 0 && args.height > 0 && args.width <= 16384 && args.height <= 16384;
    } else if (flag == "--offscreen") {
      args.offscreen = true;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "%s: bad or incomplete option %s\n", argv[0], argv[i]);
      return false;
    }
  }
  if (args.frames < 1) {
    std::fprintf(stderr, "%s: --frames must be at least 1\n", argv[0]);
    return false;
  }
  return true;
}

// The most memory the process has held in RAM so far, in kilobytes.
inline long peak_resident_kb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class Stopwatch {
 public:
  Stopwatch() : start_(std::chrono::steady_clock::now()) {}
  double seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace bench
