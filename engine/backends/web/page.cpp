/*
 * Ties a page to one director: finger events reach it as touches in pixels, through lambdas that
 * hold it by reference, so it must stay alive while they can run.
 */
#include "stage_web/page.h"

#include <utility>

#include "stage/director.h"

namespace stage::web {

Page::Page(Director& director, std::string canvas_selector)
    : director_(director),
      canvas_(std::move(canvas_selector)),
      finger_(Finger::Sink{
          [&director](Vec2 p, int finger) { director.touch_down_at_pixel(p, finger); },
          [&director](Vec2 p, int finger) { director.touch_move_at_pixel(p, finger); },
          [&director](Vec2 p, int finger) { director.touch_up_at_pixel(p, finger); },
          [&director] { director.touch_cancel(); },
      }),
      loop_(director) {}

}  // namespace stage::web
