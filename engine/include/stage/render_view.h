// The rendering view: the window (or offscreen surface, or canvas) the director draws into, and
// the mapping from the design resolution to its pixels.
//
// Fixed-height fit: the view's height always shows the full design height; the visible width is
// design_height * pixel_width / pixel_height, so it is wider than the design width on screens
// wider than the design's aspect and narrower on narrower ones.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "stage/renderer.h"
#include "stage/types.h"

namespace stage {

// The drawing surface's bit depths and multisampling, as the application asks for them.
struct ContextAttributes {
  int red_bits = 8;
  int green_bits = 8;
  int blue_bits = 8;
  int alpha_bits = 8;
  int depth_bits = 24;
  int stencil_bits = 8;
  int multisampling = 0;

  friend bool operator==(const ContextAttributes&, const ContextAttributes&) = default;
};

// How the design resolution fits the view; only fixed height so far.
enum class FitPolicy { FixedHeight };

// Where frames are drawn; each backend has its own.
class RenderView {
 public:
  // A view named `name` (the window's or the canvas's name).
  explicit RenderView(std::string name) : name_(std::move(name)) {}
  virtual ~RenderView() = default;

  // Attributes every view is created with; set by the application before the first view (kept
  // by the current director).
  static void set_context_attributes(const ContextAttributes& attributes);
  // The attributes set last on the current director.
  static const ContextAttributes& context_attributes();
  // Creates a view through the factory the backend installed on the current director (nullptr
  // when none is installed).
  static std::unique_ptr<RenderView> create(std::string_view name);
  // Makes a view named `name`.
  using Factory = std::function<std::unique_ptr<RenderView>(std::string_view name)>;
  // Installs the factory on the current director.
  static void set_factory(Factory factory);

  // The name the view was made with.
  const std::string& name() const { return name_; }
  // Sets the size of the design space in points and how it fits the view. The application gives
  // it: the engine knows no game's size. Until then a point is a pixel.
  void set_design_resolution(float width, float height, FitPolicy policy);
  // The design space's size in points (the pixel size while none was given).
  Size design_resolution() const;
  // The part of the design space that is on screen, in points (origin at 0, 0).
  Size visible_size() const;
  // Pixels per design point: the view's pixel height over the design height.
  float pixels_per_point() const;
  // Maps world points (y up) to window pixels (y down).
  Affine world_to_pixels() const;
  // Converts a window pixel position (y down) to world points (y up).
  Vec2 pixels_to_world(Vec2 pixel) const;

  // View pixels per CSS pixel (Android: per dp), the unit platforms give touch targets and
  // text sizes in: 1 on a 96-dpi desktop, 2 to 3 on a phone (a page drawing its canvas at fewer
  // pixels than the device has reports its canvas's ratio). 1 until the backend sets it.
  float pixel_ratio() const { return pixel_ratio_; }
  // Sets the ratio; a ratio that is not a finite number above zero counts as 1.
  void set_pixel_ratio(float ratio);
  // The screen's edges nothing a player reads or taps may lie under (a notch, rounded corners,
  // system bars), in CSS px; zero until the backend sets them.
  Insets safe_area() const { return safe_area_; }
  // Sets the insets; negative or non-finite edges count as 0.
  void set_safe_area(Insets insets);
  // The safe-area insets in world points (CSS px -> device pixels -> points), each edge at most
  // the visible size along its axis.
  Insets safe_area_points() const;

  // True when the platform covers this view with a "turn your device" hint while it is held
  // upright: a page or a phone app's view, and the headless view that stands in for them. A
  // desktop window has no hint: it is resized freely.
  virtual bool shows_turn_hint() const { return true; }
  // The hint rule, in one place: the view shows the hint while it is upright, its height at
  // least its width (as the page's "orientation: portrait" query has it).
  bool turn_hint_shown() const;

  // The drawing surface's size in pixels.
  virtual int pixel_width() const = 0;
  virtual int pixel_height() const = 0;
  // Gives the drawing surface a new size in pixels, as turning a phone or resizing a window does
  // (the caller then tells the director). False when the view cannot: a window follows the size
  // its user gives it.
  virtual bool set_pixel_size(int width, int height) {
    (void)width;
    (void)height;
    return false;
  }
  // The renderer that draws into this view.
  virtual Renderer& renderer() = 0;
  // Shows the finished frame (no-op offscreen).
  virtual void present() = 0;
  // 1 or 2: which image set fits this screen (2 from 1080 pixels of height).
  virtual int content_scale() const { return pixel_height() >= 1080 ? 2 : 1; }

 private:
  std::string name_;
  Size design_{};  // none until the application gives it
  FitPolicy policy_ = FitPolicy::FixedHeight;
  float pixel_ratio_ = 1.0f;
  Insets safe_area_{};
};

}  // namespace stage
