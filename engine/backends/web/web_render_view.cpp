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

// The safe-area insets in CSS px, measured on a hidden element padded by env(safe-area-inset-*)
// (the page asks for the whole screen with viewport-fit=cover, so the insets reach it).
EM_JS(void, stage_web_safe_area, (double* out), {
  let probe = document.getElementById("stage-safe-area");
  if (!probe) {
    probe = document.createElement("div");
    probe.id = "stage-safe-area";
    probe.setAttribute("aria-hidden", "true");
    probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;" +
        "pointer-events:none;padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
        "env(safe-area-inset-bottom) env(safe-area-inset-left)";
    document.body.appendChild(probe);
  }
  const style = getComputedStyle(probe);
  const edges = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom];
  for (let i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = parseFloat(edges[i]) || 0;
});

// Whether the page's element `selector` is laid out (its style does not hide it).
EM_JS(int, stage_web_element_shown, (const char* selector), {
  const element = document.querySelector(UTF8ToString(selector));
  return element && getComputedStyle(element).display !== "none" ? 1 : 0;
});
// clang-format on

Insets page_safe_area() {
  double edges[4] = {0, 0, 0, 0};
  stage_web_safe_area(edges);
  return {static_cast<float>(edges[0]), static_cast<float>(edges[1]), static_cast<float>(edges[2]),
          static_cast<float>(edges[3])};
}

}  // namespace

CanvasSize drawing_buffer_size(double css_width, double css_height, double device_pixel_ratio) {
  double ratio = std::clamp(device_pixel_ratio, 1.0, kMaxPixelRatio);
  if (css_height * ratio > kMaxPixelHeight && css_height > 0) {
    ratio = std::max(1.0, kMaxPixelHeight / css_height);
  }
  return {std::max(1, static_cast<int>(std::lround(css_width * ratio))),
          std::max(1, static_cast<int>(std::lround(css_height * ratio)))};
}

WebRenderView::WebRenderView(std::string name, std::string canvas_selector,
                             std::string turn_hint_selector)
    : RenderView(std::move(name)),
      canvas_(std::move(canvas_selector)),
      turn_hint_(std::move(turn_hint_selector)),
      renderer_(canvas_) {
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
  // The insets and the hint change only when the page does (a turn, a resize): read then, not
  // every frame.
  bool changed = false;
  if (css_width != css_width_ || css_height != css_height_) {
    css_width_ = css_width;
    css_height_ = css_height;
    const Insets before = safe_area();
    set_safe_area(page_safe_area());
    const bool hint = !turn_hint_.empty() && stage_web_element_shown(turn_hint_.c_str()) != 0;
    changed = safe_area() != before || hint != hint_shown_;
    hint_shown_ = hint;
  }
  if (wanted.width != size_.width || wanted.height != size_.height) {
    size_ = wanted;
    emscripten_set_canvas_element_size(canvas_.c_str(), size_.width, size_.height);
    changed = true;
  }
  // View pixels per CSS px: the device's ratio, unless the buffer is drawn at fewer pixels.
  const float before = pixel_ratio();
  if (css_height > 0) set_pixel_ratio(static_cast<float>(size_.height / css_height));
  return changed || pixel_ratio() != before;
}

void install_view_factory(const std::string& canvas_selector,
                          const std::string& turn_hint_selector) {
  RenderView::set_factory(
      [canvas_selector, turn_hint_selector](std::string_view name) -> std::unique_ptr<RenderView> {
        auto view =
            std::make_unique<WebRenderView>(std::string(name), canvas_selector, turn_hint_selector);
        // Only the image set the page downloaded exists in the file system.
        director().assets().set_content_scale(view->content_scale());
        return view;
      });
}

}  // namespace stage::web
