// The window (or offscreen surface) and renderer both C++ sprite-benchmark peers draw into, made
// the same way for both: the same driver hint, batching on, vsync off, linear filtering.
#pragma once

#include <SDL.h>

#include <string>

namespace bench {

inline void set_render_hints(const std::string& driver) {
  if (!driver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
  // Naming a driver turns SDL's command batching off unless it is asked for again.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
}

// Name of the driver a renderer uses, for the result line.
inline std::string renderer_name(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0) return "none";
  return info.name;
}

}  // namespace bench
