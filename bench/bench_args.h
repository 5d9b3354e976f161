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

// The options that take a whole number or a text, and the field each one sets.
struct NumberOption {
  std::string_view flag;
  int Args::*field;
};
struct TextOption {
  std::string_view flag;
  std::string Args::*field;
};
inline constexpr NumberOption kNumberOptions[] = {
    {"--sprites", &Args::sprites}, {"--frames", &Args::frames}, {"--warmup", &Args::warmup}};
inline constexpr TextOption kTextOptions[] = {{"--renderer", &Args::renderer},
                                              {"--texture", &Args::texture},
                                              {"--assets", &Args::assets},
                                              {"--script", &Args::script}};

// A whole number from 0 to ten million, nothing else in the text.
inline bool parse_count(const char* text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == nullptr || end == text || *end != '\0' || value < 0 || value > 10'000'000)
    return false;
  out = static_cast<int>(value);
  return true;
}

inline bool parse_size(const char* text, int& width, int& height) {
  return std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0 &&
         width <= 16384 && height <= 16384;
}

// Reads the option at argv[i] and its value, moving i past what it used; false when the option
// is unknown, its value missing or bad.
inline bool parse_option(int argc, char** argv, int& i, Args& args) {
  const std::string_view flag = argv[i];
  if (flag == "--offscreen") {
    args.offscreen = true;
    return true;
  }
  if (i + 1 >= argc) return false;
  const char* value = argv[++i];
  for (const NumberOption& option : kNumberOptions) {
    if (flag == option.flag) return parse_count(value, args.*option.field);
  }
  for (const TextOption& option : kTextOptions) {
    if (flag != option.flag) continue;
    args.*option.field = value;
    return true;
  }
  if (flag == "--size") return parse_size(value, args.width, args.height);
  return false;
}

inline bool parse_args(int argc, char** argv, Args& args) {
  for (int i = 1; i < argc; ++i) {
    const int at = i;
    if (!parse_option(argc, argv, i, args)) {
      std::fprintf(stderr, "%s: bad or incomplete option %s\n", argv[0], argv[at]);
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
