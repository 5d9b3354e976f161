#include "stage_web/web_render_view.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "stage/director.h"

namespace stage::web {
namespace {

// The image set chosen by the page before the download (Module.stageImageSet), 0 when unset.
// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(int, stage_web_image_set, (), { return Module.stageImageSet | 0; });
// clang-format on

}  // namespace

CanvasSize drawing_buffer_size(double css_width, double css_height, double device_pixel_ratio) {
  double ratio = std::clamp(device_pixel_ratio, 1.0, kMaxPixelRatio);
  if (css_height * ratio > kMaxPixelHeight && css_height > 0) {
    ratio = std::max(1.0, kMaxPixelHeight / css_height);
  }
  return {std::max(1, static_cast<int>(std::lround(css_width * ratio))),
          std::max(1, static_cast<int>(std::lround(css_height * ratio)))};
}

WebRenderView::WebRenderView(std::string name, std::string canvas_selector)
    : RenderView(std::move(name)), canvas_(std::move(canvas_selector)), renderer_(canvas_) {
  fit_to_page();
}

int WebRenderView::content_scale() const {
  const int chosen = stage_web_image_set();
  return chosen == 1 || chosen == 2 ? chosen : RenderView::content_scale();
}

bool WebRenderView::fit_to_page() {
  double css_width = 0, css_height = 0;
  emscripten_get_element_css_size(canvas_.c_str(), &css_width, &css_height);
  const double device_ratio = emscripten_get_device_pixel_ratio();
  CanvasSize wanted = drawing_buffer_size(css_width, css_height, device_ratio);
  if (resolution_ < 1.0) {
    // Never below half the device's pixels along each side.
    const double floor = 0.5 * std::max(device_ratio, 1.0);
    const auto side = [&](int full, double css) {
      return std::max({1, static_cast<int>(std::lround(full * resolution_)),
                       static_cast<int>(std::lround(css * floor))});
    };
    wanted = {std::min(wanted.width, side(wanted.width, css_width)),
              std::min(wanted.height, side(wanted.height, css_height))};
  }
  if (wanted.width == size_.width && wanted.height == size_.height) return false;
  size_ = wanted;
  emscripten_set_canvas_element_size(canvas_.c_str(), size_.width, size_.height);
  return true;
}

void install_view_factory(const std::string& canvas_selector) {
  RenderView::set_factory([canvas_selector](std::string_view name) -> std::unique_ptr<RenderView> {
    auto view = std::make_unique<WebRenderView>(std::string(name), canvas_selector);
    // Only the image set the page downloaded exists in the file system.
    director().assets().set_content_scale(view->content_scale());
    return view;
  });
}

}  // namespace stage::web
