// A null view whose pixel size can change, as a window's does, and the step that tells the
// director about a new size.
#pragma once

#include <memory>

#include "app/game_application.h"
#include "stage/director.h"
#include "stage_null/harness.h"
#include "stage_null/null_backend.h"

namespace game_test {

class ResizableView : public stage::null_backend::NullRenderView {
 public:
  ResizableView(int w, int h) : NullRenderView("resizable", w, h), width(w), height(h) {}
  int pixel_width() const override { return width; }
  int pixel_height() const override { return height; }
  int width, height;
};

// Harness options that leave the view to the test.
inline stage::testing::HarnessOptions options_without_view() {
  stage::testing::HarnessOptions options;
  options.create_view = false;
  return options;
}

// Installs a resizable view of the given pixel size, with the game's design resolution, as the
// director's view; returns it.
inline ResizableView* install_resizable_view(int w, int h) {
  auto owned = std::make_unique<ResizableView>(w, h);
  ResizableView* view = owned.get();
  view->set_design_resolution(kDesignResolution.width, kDesignResolution.height,
                              stage::FitPolicy::FixedHeight);
  stage::director().set_view(std::move(owned));
  return view;
}

// Gives the view a new pixel size and lets the director tell the running scene.
inline void resize(ResizableView& view, int w, int h) {
  view.width = w;
  view.height = h;
  stage::director().view_size_changed();
}

}  // namespace game_test
