// Scenes and layers: plain containers whose content fills the visible area. Their anchor is the
// lower-left corner, so a layer at (0, 0) covers the screen exactly.
#pragma once

#include "stage/node.h"
#include "stage/touch.h"

namespace stage {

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
  virtual void on_touch_moved(const Touch& touch) { (void)touch; }
  virtual void on_touch_ended(const Touch& touch) { (void)touch; }
  // Registers a non-swallowing listener that calls the three handlers above.
  void listen_to_touches();
};

class Scene : public Node {
 public:
  Scene();  // content size = the director's visible size, anchor (0, 0)
};

}  // namespace stage
