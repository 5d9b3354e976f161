// The sprite benchmark on bare SDL2: the peer the engine is measured against. It moves the same
// sprites as the engine's version and draws them the way a hand-written SDL2 game would, all in
// one SDL_RenderGeometry call per frame with the same texture, vertex layout and renderer.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <vector>

#include "bench_args.h"
#include "bunny_motion.h"
#include "sdl_window.h"

namespace {

// Either window or surface is set, never both: surface with --offscreen, window otherwise. The
// renderer draws into whichever one exists, so main destroys the renderer before it.
struct Target {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// Kept between frames because clear() leaves the capacity in place: with a fixed number of
// sprites, only the first frame has to grow it.
std::vector<SDL_Vertex> g_vertices;
// Only ever grows. The indices of a quad depend on its position in the list and not on where the
// sprite is, so those written once stay right for later frames.
std::vector<int> g_indices;

void draw(SDL_Renderer* renderer, SDL_Texture* texture, const bench::BunnyWorld& world) {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  g_vertices.clear();
  const SDL_Color white{255, 255, 255, 255};
  constexpr float s = bench::kSpriteSize;
  for (const bench::Bunny& b : world.bunnies()) {
    // Corners go top-left, top-right, bottom-right, bottom-left (y down); the index pattern below
    // relies on this order.
    g_vertices.push_back({{b.x, b.y}, white, {0.0f, 0.0f}});
    g_vertices.push_back({{b.x + s, b.y}, white, {1.0f, 0.0f}});
    g_vertices.push_back({{b.x + s, b.y + s}, white, {1.0f, 1.0f}});
    g_vertices.push_back({{b.x, b.y + s}, white, {0.0f, 1.0f}});
  }
  const std::size_t quads = world.bunnies().size();
  // Six indices make a quad, so size() / 6 is the number of quads already indexed. With 1000
  // sprites the first frame appends 6000 indices and later frames append none.
  for (std::size_t q = g_indices.size() / 6; q < quads; ++q) {
    // Quad 2 starts at vertex 8 and gets 8, 9, 10 and 8, 10, 11: two triangles sharing the
    // diagonal from top-left to bottom-right.
    const int first = static_cast<int>(q * 4);
    g_indices.insert(g_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  SDL_RenderGeometry(renderer, texture, g_vertices.data(), static_cast<int>(g_vertices.size()),
                     g_indices.data(), static_cast<int>(quads * 6));
}

void frame(SDL_Renderer* renderer, SDL_Texture* texture, bench::BunnyWorld& world) {
  SDL_Event event;
  // Drains the queue and drops every event, so closing the window does not end the run early.
  while (SDL_PollEvent(&event) != 0) {
  }
  world.step();
  draw(renderer, texture, world);
  SDL_RenderPresent(renderer);
}

}  // namespace

// The warm-up frames and the measured ones go through different functions, so the instruction
// counter can take exactly the measured frames (bench_frame), less SDL_RenderPresent.
extern "C" __attribute__((noinline)) void bench_warmup_frame(SDL_Renderer* renderer,
                                                             SDL_Texture* texture,
                                                             bench::BunnyWorld& world) {
  frame(renderer, texture, world);
}
extern "C" __attribute__((noinline)) void bench_frame(SDL_Renderer* renderer, SDL_Texture* texture,
                                                      bench::BunnyWorld& world) {
  frame(renderer, texture, world);
}

int main(int argc, char** argv) {
  bench::Args args;
  if (!bench::parse_args(argc, argv, args)) return 2;
  // Must come before the renderer is created, since SDL reads these hints at that moment.
  bench::set_render_hints(args.renderer);
  // Offscreen starts no video subsystem, because a software renderer on a plain surface needs no
  // display.
  if (SDL_Init(args.offscreen ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
    return 2;
  }
  IMG_Init(IMG_INIT_PNG);
  Target target;
  if (args.offscreen) {
    // The surface takes the fixed size of the sprites' world; --size changes only the window.
    target.surface = SDL_CreateRGBSurfaceWithFormat(0, bench::kScreenWidth, bench::kScreenHeight,
                                                    32, SDL_PIXELFORMAT_ARGB8888);
    if (target.surface != nullptr) target.renderer = SDL_CreateSoftwareRenderer(target.surface);
  } else {
    target.window =
        SDL_CreateWindow("sprite benchmark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         args.width, args.height, SDL_WINDOW_SHOWN);
    if (target.window != nullptr) {
      target.renderer = SDL_CreateRenderer(target.window, -1, SDL_RENDERER_ACCELERATED);
    }
  }
  // Also catches a failed window or surface, since the renderer then stays null.
  if (target.renderer == nullptr) {
    std::fprintf(stderr, "cannot create a renderer: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Texture* texture = IMG_LoadTexture(target.renderer, args.texture.c_str());
  if (texture == nullptr) {
    std::fprintf(stderr, "cannot load %s: %s\n", args.texture.c_str(), IMG_GetError());
    return 2;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

  // The fixed seed gives every run with the same sprite count the same motion.
  bench::BunnyWorld world(args.sprites, 1);
  for (int i = 0; i < args.warmup; ++i) bench_warmup_frame(target.renderer, texture, world);
  // Started after the warm-up, so the first growth of the buffers is not timed unless --warmup is
  // 0.
  const bench::Stopwatch watch;
  for (int i = 0; i < args.frames; ++i) bench_frame(target.renderer, texture, world);
  const double seconds = watch.seconds();
  // 300 frames in 1.5 s print as 1000 * 1.5 / 300 = 5.0000 ms. parse_args refuses fewer than one
  // frame, so the division is never by zero.
  std::printf(
      "{\"peer\":\"sdl\",\"sprites\":%d,\"frames\":%d,\"ms_per_frame\":%.4f,\"renderer\":\"%s\","
      "\"peak_resident_kb\":%ld}\n",
      args.sprites, args.frames, 1000.0 * seconds / args.frames,
      bench::renderer_name(target.renderer).c_str(), bench::peak_resident_kb());

  // The texture belongs to the renderer and the renderer draws into the surface or window, so they
  // are released in that order.
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(target.renderer);
  if (target.surface != nullptr) SDL_FreeSurface(target.surface);
  if (target.window != nullptr) SDL_DestroyWindow(target.window);
  IMG_Quit();
  SDL_Quit();
  return 0;
}
