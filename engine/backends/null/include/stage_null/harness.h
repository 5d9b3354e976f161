// Test harness: puts the director in a known state with a null view of a given pixel size,
// recording audio, an in-memory store, the generated asset folder and a seeded random source;
// then drives it in fixed frames like the headless runner does. Resets the director on exit.
#pragma once

#include <string>

#include "stage/audio.h"
#include "stage/key.h"
#include "stage/store.h"
#include "stage/types.h"
#include "stage_null/null_backend.h"

namespace stage::testing {

struct HarnessOptions {
  int pixel_width = 1024;
  int pixel_height = 768;
  std::string asset_root;  // empty: the STAGE_ASSET_DIR the tests were built with, if any
  unsigned long long seed = 1;
  bool create_view = true;        // false: install the factory only, the game creates the view
  Size design{1024.0f, 768.0f};   // the design resolution the harness's view is given
  KeyMap keys = KeyMap::every();  // what key_down passes on until the game installs its own
};

class Harness {
 public:
  explicit Harness(const HarnessOptions& options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  RecordingAudio& audio();
  MemoryStore& store();

  static constexpr double kFrame = 1.0 / 60.0;
  // Steps whole frames of `frame` seconds until `seconds` have passed (rounded to frames).
  void advance(double seconds, double frame = kFrame);
  void frames(int count, double frame = kFrame);
  // Touch down and up at a world point (y up), with one frame in between as a player would.
  void tap(Vec2 world);
  void tap(float x, float y) { tap(Vec2{x, y}); }
  void down(Vec2 world);
  void move(Vec2 world);
  void up(Vec2 world);
};

}  // namespace stage::testing
