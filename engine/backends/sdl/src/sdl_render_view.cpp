// Window and offscreen views on SDL2.
#include "sdl_render_view.h"

#include <algorithm>
#include <cmath>

#include "stage/log.h"

namespace stage::sdl {
namespace {

// 96 dpi is one CSS px per pixel. Displays report their DPI from their physical size, which is
// rarely exact (a 24-inch full-HD panel reads about 92): quarter steps, and never below 1, keep
// an ordinary desktop at 1.
float ratio_of_display(SDL_Window* window) {
  const int display = SDL_GetWindowDisplayIndex(window);
  float diagonal_dpi = 0.0f;
  // The negated comparison also rejects a NaN. Without a usable reading the ratio is 1.
  if (display < 0 || SDL_GetDisplayDPI(display, &diagonal_dpi, nullptr, nullptr) != 0 ||
      !(diagonal_dpi > 0.0f)) {
    return 1.0f;
  }
  // 144 dpi gives 1.5. 110 dpi is 1.146, or 4.58 quarters, which rounds to 5 and gives 1.25. 92
  // dpi rounds to 4 quarters and gives 1.
  return std::max(1.0f, std::round(diagonal_dpi / 96.0f * 4.0f) / 4.0f);
}

}  // namespace

// Takes ownership of the handles it is given. The factories pass either a window or a surface, and
// a null window selects deferred drawing, where a frame is recorded and drawn only when its pixels
// are read.
SdlRenderView::SdlRenderView(std::string name, SDL_Window* window, SDL_Surface* surface,
                             SDL_Renderer* renderer, bool vsync)
    : RenderView(std::move(name)),
      window_(window),
      surface_(surface),
      renderer_(std::make_unique<SdlRenderer>(renderer, window == nullptr
                                                            ? SdlRenderer::Drawing::Deferred
                                                            : SdlRenderer::Drawing::Immediate)),
      vsync_(vsync) {
  // Asks the renderer for its output size, so it has to come after renderer_ is built.
  refresh_size();
}

SdlRenderView::~SdlRenderView() {
  // Destroying an SDL renderer also frees its textures, so the target must be destroyed while the
  // renderer still exists.
  if (target_ != nullptr) SDL_DestroyTexture(target_);
  renderer_.reset();  // the renderer goes before what it draws into
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

std::unique_ptr<SdlRenderView> SdlRenderView::create_window(std::string name,
                                                            const std::string& title, int width,
                                                            int height, std::string& error) {
  // Width and height are window units here. On a high-DPI display the renderer's output can have
  // more pixels, which is why the view's size is read from the renderer.
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  if (window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) {
    // No GPU driver (a virtual display, say): the software renderer still draws the game.
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer == nullptr) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  // Read back from the renderer, since vsync is a request it may not meet, and the software
  // fallback does not ask for it.
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  log_info("sdl", std::string("drawing with the ") + info.name + " renderer" +
                      (vsync ? ", vsync on" : ", vsync off"));
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<SdlRenderView>(
      new SdlRenderView(std::move(name), window, nullptr, renderer, vsync));
}

std::unique_ptr<SdlRenderView> SdlRenderView::create_offscreen(std::string name, int width,
                                                               int height, std::string& error) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    error = std::string("cannot create an offscreen surface: ") + SDL_GetError();
    return nullptr;
  }
  // The software renderer draws into the surface without owning it, so the view keeps the surface
  // and frees it after the renderer.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    error = std::string("cannot create the software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderView>(
      new SdlRenderView(std::move(name), nullptr, surface, renderer, false));
}

void SdlRenderView::present() {
  // Offscreen there is nothing to show: the frame is fetched through the renderer's read_pixels.
  if (window_ != nullptr) SDL_RenderPresent(renderer_->sdl_renderer());
}

bool SdlRenderView::set_pixel_size(int width, int height) {
  if (window_ != nullptr || width <= 0 || height <= 0) return false;
  // The software renderer cannot change the surface it was made for, and the images it made
  // must stay usable: it draws into a target texture of the new size instead.
  SDL_Renderer* renderer = renderer_->sdl_renderer();
  // The new target is created and set before the old one is given up, so a failure at either step
  // leaves the view with its former target and size.
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
  if (target == nullptr) {
    log_error("sdl", std::string("cannot resize the offscreen view: ") + SDL_GetError());
    return false;
  }
  if (SDL_SetRenderTarget(renderer, target) != 0) {
    log_error("sdl", std::string("cannot resize the offscreen view: ") + SDL_GetError());
    SDL_DestroyTexture(target);
    return false;
  }
  // The renderer already points at the new target, so the old one is no longer drawn into.
  if (target_ != nullptr) SDL_DestroyTexture(target_);
  target_ = target;
  pixel_width_ = width;
  pixel_height_ = height;
  return true;
}

void SdlRenderView::refresh_size() {
  if (target_ != nullptr) return;  // the target's size is the view's
  int width = 0, height = 0;
  // A failed query or an empty size keeps the last good size, so later scaling does not work with
  // zeros.
  if (SDL_GetRendererOutputSize(renderer_->sdl_renderer(), &width, &height) == 0 && width > 0 &&
      height > 0) {
    pixel_width_ = width;
    pixel_height_ = height;
  }
}

Vec2 SdlRenderView::window_to_pixels(float x, float y) const {
  if (window_ == nullptr) return {x, y};
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  // A window without area would mean dividing by zero, so the point is returned unscaled.
  if (width <= 0 || height <= 0) return {x, y};
  // In a window 800 units wide with 1600 output pixels, x = 100 becomes 200. The result relies on
  // refresh_size having run since the last resize.
  return {x * static_cast<float>(pixel_width_) / static_cast<float>(width),
          y * static_cast<float>(pixel_height_) / static_cast<float>(height)};
}

void SdlRenderView::follow_display_ratio() {
  follows_display_ = true;
  refresh_display_ratio();
}

bool SdlRenderView::refresh_display_ratio() {
  // A ratio set by hand stays as it is unless follow_display_ratio has been called.
  if (!follows_display_) return false;
  const float before = pixel_ratio();
  set_pixel_ratio(window_ != nullptr ? ratio_of_display(window_) : 1.0f);
  // Compares what pixel_ratio reports before and after, so moving between displays of equal ratio
  // returns false.
  return pixel_ratio() != before;
}

void SdlRenderView::toggle_fullscreen() {
  if (window_ == nullptr) return;
  // SDL's desktop fullscreen flag includes the bit of plain fullscreen, so either mode counts as
  // full and is left for a window.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  // Changes only the window. The stored pixel size follows when refresh_size is next called.
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace stage::sdl
