// Touch dispatch over a large scene: N nodes in a flat layer, each with a listener that does not
// claim the touch, so every touch-down walks the whole tree and offers it to every listener. The
// peer is a bare recursive walk over the same nodes calling the same listener functions in the
// same front-to-back order: the least any dispatch must do. Both run in one process; the
// instruction counter measures bench_dispatch and bench_bare_walk (see the README's benchmark
// notes), and the program prints the time ratio as a rough figure.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/director.h"
#include "stage/layer.h"
#include "stage/node.h"
#include "stage_null/harness.h"

namespace {

int g_offers = 0;

// Not inlined, so the instruction counter can take exactly the measured work.
extern "C" __attribute__((noinline)) void bench_dispatch(int touches) {
  for (int i = 0; i < touches; ++i) {
    stage::director().touch_down({10.0f, 10.0f});
    stage::director().touch_up({10.0f, 10.0f});
  }
}

void walk(const stage::Node& node, const std::function<bool(const stage::Touch&)>& began,
          const stage::Touch& touch) {
  const auto& kids = node.children_in_draw_order();
  for (std::size_t i = kids.size(); i-- > 0;) walk(*kids[i], began, touch);
  // The scene and the layer have no listener; the nodes under the layer have one each.
  if (node.parent() != nullptr && node.parent()->parent() != nullptr) began(touch);
}

extern "C" __attribute__((noinline)) void bench_bare_walk(
    const stage::Node* root, int touches, const std::function<bool(const stage::Touch&)>& began) {
  const stage::Touch touch{{10.0f, 10.0f}, {10.0f, 10.0f}, {10.0f, 10.0f}, {10.0f, 758.0f}};
  for (int i = 0; i < touches; ++i) walk(*root, began, touch);
}

double seconds_of(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int nodes = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int touches = argc > 2 ? std::atoi(argv[2]) : 10;
  stage::testing::Harness harness;
  auto scene = std::make_unique<stage::Scene>();
  auto* layer = scene->make_child<stage::Layer>(0);
  const std::function<bool(const stage::Touch&)> began = [](const stage::Touch&) {
    ++g_offers;
    return false;
  };
  for (int i = 0; i < nodes; ++i) {
    stage::TouchListener listener;
    listener.began = began;
    layer->make_child<stage::Node>(i)->add_touch_listener(std::move(listener));
  }
  const stage::Scene* root = scene.get();
  stage::director().run_with_scene(std::move(scene));

  g_offers = 0;
  const double dispatch = seconds_of([&] { bench_dispatch(touches); });
  const int dispatch_offers = g_offers;
  g_offers = 0;
  const double bare = seconds_of([&] { bench_bare_walk(root, touches, began); });
  std::printf(
      "{\"nodes\":%d,\"touches\":%d,\"offers\":%d,\"bare_offers\":%d,"
      "\"dispatch_ms\":%.3f,\"bare_ms\":%.3f,\"ratio\":%.2f}\n",
      nodes, touches, dispatch_offers, g_offers, dispatch * 1e3, bare * 1e3, dispatch / bare);
  return dispatch_offers == g_offers ? 0 : 1;
}
