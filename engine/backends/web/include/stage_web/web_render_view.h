// The rendering view on the page's canvas. The canvas fills the window (the page's style sheet
// sees to that); its drawing buffer has the window's size times the device pixel ratio, capped so
// that a phone with a dense screen still fills every pixel sixty times a second.
#pragma once

#include <memory>
#include <string>

#include "stage/render_view.h"
#include "stage_web/webgl_renderer.h"

namespace stage::web {

// Drawing-buffer pixels per CSS pixel are at most this (a ratio-3 phone at full resolution more
// than doubled the GPU memory, as it also brings the 2x pictures, and drew no faster; see
// docs/performance.md)...
constexpr double kMaxPixelRatio = 2.0;
// ...and the buffer is at most this tall: twice the design height, the size the 2x art is drawn
// for; more would cost fill rate and show nothing new.
constexpr int kMaxPixelHeight = 1536;

struct CanvasSize {
  int width = 1;
  int height = 1;
};
// The drawing-buffer size for a canvas of `css_width` x `css_height` CSS pixels.
CanvasSize drawing_buffer_size(double css_width, double css_height, double device_pixel_ratio);

class WebRenderView : public RenderView {
 public:
  // A view on the canvas named by `canvas_selector`; `turn_hint_selector` names the page's
  // element that covers the canvas while the device is held upright ("" when there is none).
  WebRenderView(std::string name, std::string canvas_selector, std::string turn_hint_selector = {});
  int pixel_width() const override { return size_.width; }
  int pixel_height() const override { return size_.height; }
  Renderer& renderer() override { return renderer_; }
  // Whether the page shows its turn hint over the canvas, as its own style rule decides (looked
  // at whenever the canvas changes size, the only time an orientation rule can change); the
  // engine's rule (RenderView::turn_hint_shown) also asks for an upright view.
  bool shows_turn_hint() const override { return hint_shown_; }
  void present() override {}  // the browser shows the frame when the animation callback returns
  // The image set the page downloaded (1 or 2); the other set is not in the file system.
  int content_scale() const override;

  // Re-reads the canvas's size on the page and resizes the drawing buffer, and takes the pixel
  // ratio (drawing-buffer pixels per CSS px) and the safe-area insets; true when any changed.
  bool fit_to_page();
  // Renders at `share` (0.5..1) of the drawing buffer's full size along each side, never below
  // half the device's pixels; the page stretches the canvas over the window. Takes effect at
  // the next fit_to_page.
  void set_resolution(double share) { resolution_ = share; }
  const std::string& canvas_selector() const { return canvas_; }
  WebGLRenderer& webgl() { return renderer_; }

 private:
  std::string canvas_;
  std::string turn_hint_;
  bool hint_shown_ = false;
  CanvasSize size_;
  double css_width_ = -1;  // the canvas's size on the page when the insets and hint were read
  double css_height_ = -1;
  double resolution_ = 1.0;
  WebGLRenderer renderer_;
};

// Makes RenderView::create produce views on the canvas named by `canvas_selector`, covered by
// the page's element `turn_hint_selector` while upright ("" for none).
void install_view_factory(const std::string& canvas_selector,
                          const std::string& turn_hint_selector = {});

}  // namespace stage::web
