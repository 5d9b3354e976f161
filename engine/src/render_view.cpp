// The rendering view's fixed-height fit and its coordinate mappings; the view factory and the
// context attributes live on the current director.
#include "stage/render_view.h"

#include <algorithm>
#include <cmath>

#include "stage/director.h"

namespace stage {
// Both context attribute calls forward to the director, so the setting is shared by the whole
// program and not held per view.
void RenderView::set_context_attributes(const ContextAttributes& attributes) {
  director().set_context_attributes(attributes);
}

const ContextAttributes& RenderView::context_attributes() {
  return director().context_attributes();
}

// Returns null while no factory has been set, so a caller must test the result before using it.
std::unique_ptr<RenderView> RenderView::create(std::string_view name) {
  const Factory& factory = director().view_factory();
  if (!factory) return nullptr;
  return factory(name);
}

void RenderView::set_factory(Factory factory) {
  director().set_view_factory(std::move(factory));
}

// The size and the policy are accepted separately: a zero, negative or NaN side leaves the earlier
// design size in place, yet the policy is still replaced.
void RenderView::set_design_resolution(float width, float height, FitPolicy policy) {
  if (width > 0.0f && height > 0.0f) design_ = {width, height};
  policy_ = policy;
}

Size RenderView::design_resolution() const {
  if (design_.height > 0.0f) return design_;
  return {static_cast<float>(pixel_width()), static_cast<float>(pixel_height())};
}

// The design width plays no part once a design height is set. With a design height of 640 and a
// 1920x1080 window the result is about 1137.8 by 640. A window with no area would divide by zero,
// so it gets the design size instead.
Size RenderView::visible_size() const {
  const int pw = pixel_width();
  const int ph = pixel_height();
  if (design_.height <= 0.0f) return design_resolution();
  if (pw <= 0 || ph <= 0) return design_;
  // Fixed height: all of the design height is shown; the width follows the window's aspect.
  return {design_.height * static_cast<float>(pw) / static_cast<float>(ph), design_.height};
}

float RenderView::pixels_per_point() const {
  const int ph = pixel_height();
  return ph > 0 && design_.height > 0.0f ? static_cast<float>(ph) / design_.height : 1.0f;
}

// World y grows upwards and pixel y downwards, hence the negative scale and the shift by the view
// height. With 2 pixels per point and a height of 800, world (10, 100) lands on pixel (20, 600);
// pixels_to_world is the exact inverse and must change together with this.
Affine RenderView::world_to_pixels() const {
  const float k = pixels_per_point();
  return {k, 0.0f, 0.0f, -k, 0.0f, static_cast<float>(pixel_height())};
}

Vec2 RenderView::pixels_to_world(Vec2 pixel) const {
  const float k = pixels_per_point();
  return {pixel.x / k, (static_cast<float>(pixel_height()) - pixel.y) / k};
}

// A square view counts as needing the turn, while one with no width never shows the hint.
bool RenderView::turn_hint_shown() const {
  return shows_turn_hint() && pixel_width() > 0 && pixel_height() >= pixel_width();
}

void RenderView::set_pixel_ratio(float ratio) {
  pixel_ratio_ = std::isfinite(ratio) && ratio > 0.0f ? ratio : 1.0f;
}

void RenderView::set_safe_area(Insets insets) {
  const auto edge = [](float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; };
  safe_area_ = {edge(insets.left), edge(insets.top), edge(insets.right), edge(insets.bottom)};
}

// Insets are stored in CSS pixels and converted on each call, so they follow later changes of
// ratio or size. With a ratio of 2 and 4 pixels per point, an inset of 40 becomes 20 points. Each
// edge is capped at the visible size.
Insets RenderView::safe_area_points() const {
  const float k = pixel_ratio_ / pixels_per_point();  // points per CSS px
  const Size visible = visible_size();
  const auto along = [k](float css, float room) { return std::min(css * k, room); };
  return {along(safe_area_.left, visible.width), along(safe_area_.top, visible.height),
          along(safe_area_.right, visible.width), along(safe_area_.bottom, visible.height)};
}

}  // namespace stage
