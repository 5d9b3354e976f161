#include "gameplay/screen_scale.h"

#include "stage/director.h"
#include "stage/render_view.h"

namespace game {

ScreenScale ScreenScale::of_view() {
  stage::Director& director = stage::director();
  const stage::RenderView* view = director.view();
  // World points per CSS px: device pixels per CSS px over device pixels per world point.
  const float points_per_css = view != nullptr && view->pixels_per_point() > 0.0f
                                   ? director.pixel_ratio() / view->pixels_per_point()
                                   : 1.0f;
  return ScreenScale(director.visible_size(), points_per_css, director.safe_area_points());
}

}  // namespace game
