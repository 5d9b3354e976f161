// The SDL2 rendering view: a resizable high-DPI window with an accelerated, vsynced renderer, or
// an offscreen surface drawn by the software renderer. Its pixel size is the renderer's output
// size, so on a high-DPI screen it counts real pixels, not window units.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "sdl_renderer.h"
#include "stage/render_view.h"

namespace stage::sdl {

class SdlRenderView : public RenderView {
 public:
  static std::unique_ptr<SdlRenderView> create_window(std::string name, const std::string& title,
                                                      int width, int height, std::string& error);
  static std::unique_ptr<SdlRenderView> create_offscreen(std::string name, int width, int height,
                                                         std::string& error);
  ~SdlRenderView() override;

  int pixel_width() const override { return pixel_width_; }
  int pixel_height() const override { return pixel_height_; }
  // Offscreen, the view stands in for a phone's; a window has no turn hint.
  bool shows_turn_hint() const override { return window_ == nullptr; }
  // Offscreen only: from now on frames are drawn into a target of the new size.
  bool set_pixel_size(int width, int height) override;
  Renderer& renderer() override { return *renderer_; }
  void present() override;

  SDL_Window* window() const { return window_; }
  bool vsync() const { return vsync_; }
  // Re-reads the output size after the window changed size.
  void refresh_size();
  // Window units (mouse events) to output pixels.
  Vec2 window_to_pixels(float x, float y) const;
  void toggle_fullscreen();
  // From now on the pixel ratio is the window's display's DPI over 96 (offscreen: 1), read again
  // by refresh_display_ratio.
  void follow_display_ratio();
  // Re-reads the display's ratio when following it; true when the ratio changed.
  bool refresh_display_ratio();

 private:
  SdlRenderView(std::string name, SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer,
                bool vsync);

  SDL_Window* window_;             // null offscreen
  SDL_Surface* surface_;           // null in a window
  SDL_Texture* target_ = nullptr;  // offscreen after a change of size: what frames are drawn into
  std::unique_ptr<SdlRenderer> renderer_;
  bool vsync_;
  bool follows_display_ = false;
  int pixel_width_ = 0;
  int pixel_height_ = 0;
};

}  // namespace stage::sdl
