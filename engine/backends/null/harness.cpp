// The test harness: a clean director on the null backend, driven in fixed frames.
#include "stage_null/harness.h"

#include <cmath>
#include <cstdlib>

#include "stage/director.h"
#include "stage/log.h"

#ifndef STAGE_DEFAULT_ASSET_DIR
#define STAGE_DEFAULT_ASSET_DIR ""
#endif

namespace stage::testing {
namespace {

// The pointer form of dynamic_cast yields null on a mismatch instead of throwing; that case logs
// the given text and aborts, so a caller only ever gets a reference of the type it asked for.
template <class T, class Base>
T& service_as(Base& service, const char* what) {
  auto* typed = dynamic_cast<T*>(&service);
  if (typed == nullptr) {
    log_error("harness", what);
    std::abort();
  }
  return *typed;
}

}  // namespace

// All harnesses drive the one shared director, so constructing a second resets the state the first
// set up.
Harness::Harness(const HarnessOptions& options) {
  Director& d = director();
  d.reset();
  // Has to precede RenderView::create below, and runs even without create_view so that a view made
  // later by the game comes from this factory.
  null_backend::install_view_factory(options.pixel_width, options.pixel_height);
  d.assets().set_root(options.asset_root.empty() ? std::string(STAGE_DEFAULT_ASSET_DIR)
                                                 : options.asset_root);
  if (options.create_view) {
    std::unique_ptr<RenderView> view = RenderView::create("stage-test");
    view->set_design_resolution(options.design.width, options.design.height,
                                FitPolicy::FixedHeight);
    d.set_view(std::move(view));  // also picks the image set for the view's height
  }
  d.set_audio(std::make_unique<RecordingAudio>());
  d.set_store(std::make_unique<MemoryStore>());
  d.random().reseed(options.seed);
  d.set_key_map(options.keys);
}

Harness::~Harness() {
  director().reset();
}

RecordingAudio& Harness::audio() {
  return service_as<RecordingAudio>(director().audio(), "the director's audio is not recording");
}

MemoryStore& Harness::store() {
  return service_as<MemoryStore>(director().store(), "the director's store is not in memory");
}

// Rounds to the nearest frame: at 1/60 s, 1 s runs 60 frames and 0.02 s (1.2 frames) runs one. A
// frame length of zero or less runs nothing, which also keeps it out of the division.
void Harness::advance(double seconds, double frame) {
  if (frame <= 0.0) return;
  frames(static_cast<int>(std::llround(seconds / frame)), frame);
}

void Harness::frames(int count, double frame) {
  for (int i = 0; i < count; ++i) director().step_frame(static_cast<float>(frame));
}

// Advances time by one default frame. No frame follows the release, so a test waiting on later
// work must step further itself.
void Harness::tap(Vec2 world) {
  down(world);
  frames(1);
  up(world);
}

void Harness::down(Vec2 world) {
  director().touch_down(world);
}
void Harness::move(Vec2 world) {
  director().touch_move(world);
}
void Harness::up(Vec2 world) {
  director().touch_up(world);
}

}  // namespace stage::testing
