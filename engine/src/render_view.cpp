// The rendering view's fixed-height fit and its coordinate mappings; the view factory and the
// context attributes live on the current director.
#include "stage/render_view.h"

#include "stage/director.h"

namespace stage {
void RenderView::set_context_attributes(const ContextAttributes& attributes) {
  director().set_context_attributes(attributes);
}

const ContextAttributes& RenderView::context_attributes() {
  return director().context_attributes();
}

std::unique_ptr<RenderView> RenderView::create(std::string_view name) {
  const Factory& factory = director().view_factory();
  if (!factory) return nullptr;
  return factory(name);
}

void RenderView::set_factory(Factory factory) {
  director().set_view_factory(std::move(factory));
}

void RenderView::set_design_resolution(float width, float height, FitPolicy policy) {
  if (width > 0.0f && height > 0.0f) design_ = {width, height};
  policy_ = policy;
}

Size RenderView::visible_size() const {
  const int pw = pixel_width();
  const int ph = pixel_height();
  if (pw <= 0 || ph <= 0) return design_;
  // Fixed height: all of the design height is shown; the width follows the window's aspect.
  return {design_.height * static_cast<float>(pw) / static_cast<float>(ph), design_.height};
}

float RenderView::pixels_per_point() const {
  const int ph = pixel_height();
  return ph > 0 ? static_cast<float>(ph) / design_.height : 1.0f;
}

Affine RenderView::world_to_pixels() const {
  const float k = pixels_per_point();
  return {k, 0.0f, 0.0f, -k, 0.0f, static_cast<float>(pixel_height())};
}

Vec2 RenderView::pixels_to_world(Vec2 pixel) const {
  const float k = pixels_per_point();
  return {pixel.x / k, (static_cast<float>(pixel_height()) - pixel.y) / k};
}

}  // namespace stage
