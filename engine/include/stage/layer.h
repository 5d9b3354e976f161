// Scenes and layers: plain containers whose content fills the visible area. Their anchor is the
// lower-left corner, so a layer at (0, 0) covers the screen exactly.
#pragma once

#include "stage/input.h"
#include "stage/node.h"
#include "stage/touch.h"

namespace stage {

// A full-screen container for a screen's content; a game's screens are layers.
class Layer : public Node {
 public:
  Layer();  // content size = the director's visible size, anchor (0, 0)
  // Builds the layer's content; a game layer overrides it. Returns false on failure.
  virtual bool init() { return true; }
  // Handlers a layer may wire to a touch listener of its own (see add_touch_listener).
  virtual bool on_touch_began(const Touch& touch) {
    (void)touch;
    return false;
  }
  // The claimed touch moved.
  virtual void on_touch_moved(const Touch& touch) { (void)touch; }
  // The claimed touch ended.
  virtual void on_touch_ended(const Touch& touch) { (void)touch; }
  // The claimed touch was taken away before its end (another listener took it over, the window
  // lost the finger); it is heard no more.
  virtual void on_touch_cancelled(const Touch& touch) { (void)touch; }
  // Registers a non-swallowing listener that calls the four handlers above; with
  // `every_finger` it hears each finger as its own touch (see stage/touch.h), else only a finger
  // that goes down alone.
  void listen_to_touches(bool every_finger = false);

  // A key went down while the layer's scene runs; return true when the layer handled it (the
  // layers behind it then do not hear it).
  virtual bool on_key_down(Key key) {
    (void)key;
    return false;
  }
  // The visible area changed size (window resized, phone turned, full screen on or off), or the
  // view's pixel ratio or safe area changed (then the sizes may be equal); the layer's content
  // size already follows. A game layer lays itself out again here.
  virtual void on_view_size_changed(Size old_size, Size new_size) {
    (void)old_size;
    (void)new_size;
  }
};

// The root of what is on screen: the director runs one scene at a time.
class Scene : public Node {
 public:
  Scene();  // content size = the director's visible size, anchor (0, 0)

  // Offers `key` to the scene's layers, front-most first; true when one handled it.
  virtual bool key_down(Key key);
  // Takes the new visible size as the content size of the scene and of its layers that filled
  // the old one, then tells each layer (in draw order).
  virtual void view_size_changed(Size old_size, Size new_size);

  // The pixel ratio and the safe area (CSS px) the scene was built or last laid out for; the
  // director compares them with the view's to know whether the scene must hear of a change.
  float fitted_pixel_ratio() const { return fitted_pixel_ratio_; }
  Insets fitted_safe_area() const { return fitted_safe_area_; }
  void set_fitted_metrics(float pixel_ratio, Insets safe_area) {
    fitted_pixel_ratio_ = pixel_ratio;
    fitted_safe_area_ = safe_area;
  }

 private:
  float fitted_pixel_ratio_ = 1.0f;
  Insets fitted_safe_area_{};
};

}  // namespace stage
