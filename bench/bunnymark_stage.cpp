// The sprite benchmark on the engine: one scene of N sprites whose positions follow the shared
// motion, drawn by the director's frame (scene walk, render queue, SDL2 backend).
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_args.h"
#include "bunny_motion.h"
#include "sdl_window.h"
#include "stage/director.h"
#include "stage/layer.h"
#include "stage/log.h"
#include "stage/render_view.h"
#include "stage/sprite.h"
#include "stage_sdl/sdl_platform.h"

namespace {

std::vector<stage::Sprite*> g_sprites;

void frame(bench::BunnyWorld& world) {
  SDL_PumpEvents();
  world.step();
  const auto& bunnies = world.bunnies();
  for (std::size_t i = 0; i < bunnies.size(); ++i) {
    // The world is y down in pixels; the scene is y up in points, sprites hung by their top-left.
    g_sprites[i]->set_position(bunnies[i].x,
                               static_cast<float>(bench::kScreenHeight) - bunnies[i].y);
  }
  stage::director().step_frame(1.0f / 60.0f);
}

}  // namespace

// The warm-up frames and the measured ones go through different functions, so the instruction
// counter can take exactly the measured frames (bench_frame), less SDL_RenderPresent.
extern "C" __attribute__((noinline)) void bench_warmup_frame(bench::BunnyWorld& world) {
  frame(world);
}
extern "C" __attribute__((noinline)) void bench_frame(bench::BunnyWorld& world) {
  frame(world);
}

int main(int argc, char** argv) {
  bench::Args args;
  if (!bench::parse_args(argc, argv, args)) return 2;
  bench::set_render_hints(args.renderer);
  std::string renderer = args.offscreen ? "software" : "unknown";
  stage::set_log_sink([&renderer](stage::LogLevel, std::string_view tag, std::string_view message) {
    constexpr std::string_view kPrefix = "drawing with the ";
    if (tag == "sdl" && message.starts_with(kPrefix)) {
      const std::string_view rest = message.substr(kPrefix.size());
      renderer = std::string(rest.substr(0, rest.find(' ')));
    }
  });

  std::string error;
  stage::sdl::PlatformConfig platform;
  platform.offscreen = args.offscreen;
  platform.width = bench::kScreenWidth;
  platform.height = bench::kScreenHeight;
  platform.title = "sprite benchmark";
  if (!stage::sdl::start(platform, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  stage::Director& director = stage::director();
  // The sprite is looked up by name in an asset folder: <folder>/1x/<name>.
  const std::filesystem::path texture(args.texture);
  director.assets().set_root(texture.parent_path().parent_path().string());
  std::unique_ptr<stage::RenderView> view = stage::RenderView::create("bench");
  if (view == nullptr) return 2;
  view->set_design_resolution(bench::kScreenWidth, bench::kScreenHeight,
                              stage::FitPolicy::FixedHeight);
  director.set_view(std::move(view));

  bench::BunnyWorld world(args.sprites, 1);
  auto scene = std::make_unique<stage::Scene>();
  auto* layer = scene->make_child<stage::Layer>(0);
  const std::string name = texture.filename().string();
  for (int i = 0; i < args.sprites; ++i) {
    auto* sprite = layer->make_child<stage::Sprite>(0, name);
    sprite->set_anchor({0.0f, 1.0f});
    g_sprites.push_back(sprite);
  }
  director.run_with_scene(std::move(scene));

  for (int i = 0; i < args.warmup; ++i) bench_warmup_frame(world);
  const bench::Stopwatch watch;
  for (int i = 0; i < args.frames; ++i) bench_frame(world);
  const double seconds = watch.seconds();
  std::printf(
      "{\"peer\":\"stage\",\"sprites\":%d,\"frames\":%d,\"ms_per_frame\":%.4f,\"renderer\":\"%s\","
      "\"batches\":%zu}\n",
      args.sprites, args.frames, 1000.0 * seconds / args.frames, renderer.c_str(),
      director.render_queue().batches_this_frame());
  g_sprites.clear();
  stage::sdl::shutdown(director);
  return 0;
}
