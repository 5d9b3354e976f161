// The null rendering view and the factory that makes RenderView::create produce it.
#include "stage_null/null_backend.h"

namespace stage::null_backend {

NullRenderView::NullRenderView(std::string name, int pixel_width, int pixel_height)
    : RenderView(std::move(name)), width_(pixel_width), height_(pixel_height) {}

bool NullRenderView::set_pixel_size(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  width_ = width;
  height_ = height;
  return true;
}

void install_view_factory(int pixel_width, int pixel_height) {
  RenderView::set_factory([pixel_width, pixel_height](std::string_view name) {
    return std::make_unique<NullRenderView>(std::string(name), pixel_width, pixel_height);
  });
}

}  // namespace stage::null_backend
