// Starting and stopping SDL, and the view factory the game's launch calls.
#include "stage_sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "sdl_audio.h"
#include "sdl_display_loss.h"
#include "sdl_render_view.h"
#include "stage/director.h"
#include "stage/log.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace stage::sdl {

namespace {

// Decoded images and the textures made of them are megabytes each. glibc raises its threshold for
// serving a block from its own mapping each time such a block is freed, after which later ones
// come from the heap, where freeing them gives nothing back to the system: the memory of every
// scene left stays taken. A fixed threshold keeps large blocks in mappings of their own.
void give_large_blocks_back() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace

bool start(const PlatformConfig& config, std::string& error) {
  give_large_blocks_back();
  // Smooth scaling of sprites; the mouse stays a mouse (touches are made from real fingers only).
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Offscreen needs neither a display nor events: the software renderer draws into a surface.
  const Uint32 systems = config.offscreen ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  if (SDL_Init(systems) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  // From here on a lost display ends the process instead of hanging it (see sdl_display_loss.h).
  if (!config.offscreen) watch_display_loss();
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    log_warning("sdl", std::string("PNG support is missing: ") + IMG_GetError());
  }
  if (TTF_Init() != 0) {
    error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    SDL_Quit();
    return false;
  }
  RenderView::set_factory([config](std::string_view name) -> std::unique_ptr<RenderView> {
    std::string problem;
    std::unique_ptr<SdlRenderView> view =
        config.offscreen ? SdlRenderView::create_offscreen(std::string(name), config.width,
                                                           config.height, problem)
                         : SdlRenderView::create_window(std::string(name), config.title,
                                                        config.width, config.height, problem);
    if (view == nullptr) {
      log_error("sdl", problem);
      return view;
    }
    if (config.pixel_ratio) {
      view->set_pixel_ratio(*config.pixel_ratio);
    } else {
      view->follow_display_ratio();
    }
    view->set_safe_area(config.safe_area);
    return view;
  });
  return true;
}

std::unique_ptr<Audio> create_audio(Assets& assets) {
  return std::make_unique<SdlAudio>(assets);
}

void shutdown(Director& director) {
  // Scenes first, then the cached textures, the view and its renderer, and the audio device.
  director.reset();
  RenderView::set_factory({});
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

}  // namespace stage::sdl
