// Keys, background and foreground, the input observer and changes of the view's size, as the
// director hands them to the running scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "stage/application.h"
#include "stage/director.h"
#include "stage/layer.h"
#include "stage_null/harness.h"
#include "stage_null/null_backend.h"

namespace {

using stage::director;
using stage::InputEvent;
using stage::Key;
using stage::Size;
using stage::testing::Harness;

// Takes the keys it is given and notes every key and size change it hears.
class KeyLayer : public stage::Layer {
 public:
  // `heard` is not owned and must outlive the layer. Several layers can share one log, so the
  // order of its entries shows which layer was asked first.
  KeyLayer(std::string name, std::vector<Key> takes, std::vector<std::string>* heard)
      : name_(std::move(name)), takes_(std::move(takes)), heard_(heard) {}
  bool on_key_down(Key key) override {
    // Noted before the decision, so the log also shows keys that this layer was offered and did
    // not take.
    heard_->push_back(name_ + ":" + std::to_string(static_cast<int>(key)));
    return std::find(takes_.begin(), takes_.end(), key) != takes_.end();
  }
  void on_view_size_changed(Size old_size, Size new_size) override {
    sizes.emplace_back(old_size, new_size);
  }
  std::vector<std::pair<Size, Size>> sizes;

 private:
  std::string name_;
  std::vector<Key> takes_;
  std::vector<std::string>* heard_;
};

// Builds the same text as KeyLayer::on_key_down. The two formats have to change together.
std::string heard(Key key, const char* layer) {
  return std::string(layer) + ":" + std::to_string(static_cast<int>(key));
}

TEST(Keys, GoToTheFrontLayerFirstAndStopAtTheOneThatTakesThem) {
  Harness h;
  std::vector<std::string> log;
  auto scene = std::make_unique<stage::Scene>();
  scene->make_child<KeyLayer>(0, "back", std::vector<Key>{Key::Escape, Key::Space}, &log);
  scene->make_child<KeyLayer>(1, "front", std::vector<Key>{Key::Escape}, &log);
  director().run_with_scene(std::move(scene));

  // Escape is taken by the front layer, so the back one never hears it. Space is refused in front
  // and taken behind. F9 is refused by both, which makes key_down return false. That gives 1 + 2 +
  // 2 log entries.
  EXPECT_TRUE(director().key_down(Key::Escape));
  EXPECT_TRUE(director().key_down(Key::Space));
  EXPECT_FALSE(director().key_down(Key::F9));
  EXPECT_EQ(log, (std::vector<std::string>{heard(Key::Escape, "front"), heard(Key::Space, "front"),
                                           heard(Key::Space, "back"), heard(Key::F9, "front"),
                                           heard(Key::F9, "back")}));

  // During a fade no scene hears keys, as with touches.
  log.clear();
  director().replace_scene(std::make_unique<stage::Scene>(), 1.0f);
  // One frame is far shorter than the one-second fade, so the key below arrives while it is still
  // running.
  h.frames(1);
  EXPECT_FALSE(director().key_down(Key::Escape));
  EXPECT_TRUE(log.empty());
}

class CountingApp : public stage::Application {
 public:
  bool finished_launching() override { return true; }
  void entered_background() override { calls.push_back("background"); }
  void will_enter_foreground() override { calls.push_back("foreground"); }
  void screen_size_changed(int width, int height) override {
    calls.push_back(std::to_string(width) + "x" + std::to_string(height));
  }
  std::vector<std::string> calls;
};

TEST(InputObserver, HearsEveryEventWithTheStepItWasHandledAt) {
  Harness h;
  // The app is not handed to the director here. Constructing it is enough for the background and
  // foreground calls to reach it.
  CountingApp app;
  director().run_with_scene(std::make_unique<stage::Scene>());
  std::vector<std::pair<InputEvent, std::uint64_t>> seen;
  director().set_input_observer(
      [&](const InputEvent& e, std::uint64_t step) { seen.emplace_back(e, step); });

  director().touch_down({10, 20});
  h.frames(2);
  director().touch_move({11, 21});
  director().touch_up({12, 22});
  h.frames(1);
  director().key_down(Key::M);
  director().enter_background();
  director().enter_foreground();

  using Kind = InputEvent::Kind;
  // The step is the number of frames already run: 0 before the first, 2 after h.frames(2), 3 after
  // one more. Events between the same two frames share a step.
  const std::vector<std::pair<Kind, std::uint64_t>> expected = {
      {Kind::TouchDown, 0}, {Kind::TouchMove, 2},  {Kind::TouchUp, 2},
      {Kind::KeyDown, 3},   {Kind::Background, 3}, {Kind::Foreground, 3}};
  // Fatal on purpose, since the loop and the checks after it index `seen`.
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(seen[i].first.kind, expected[i].first) << i;
    EXPECT_EQ(seen[i].second, expected[i].second) << i;
  }
  EXPECT_EQ(seen[0].first.point, (stage::Vec2{10, 20}));
  EXPECT_EQ(seen[3].first.key, Key::M);
  EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));

  // The observer refers to `seen`, which is destroyed before the harness, so it must not stay
  // installed past this test.
  director().reset();
  director().touch_down({1, 1});
  EXPECT_EQ(seen.size(), expected.size()) << "reset removes the observer";
}

// A null view whose pixel size can change, as a window's does.
class ResizableView : public stage::null_backend::NullRenderView {
 public:
  ResizableView() : NullRenderView("resizable", 1024, 768) {
    // With FixedHeight the visible height stays 768 points and the width follows the shape of the
    // pixels.
    set_design_resolution(1024.0f, 768.0f, stage::FitPolicy::FixedHeight);
  }
  // Changes the numbers only. The director is not told, so a test can choose between calling
  // view_size_changed() and letting a scene find the new size when it starts.
  void resize(int w, int h) {
    width = w;
    height = h;
  }
  int pixel_width() const override { return width; }
  int pixel_height() const override { return height; }
  int width = 1024, height = 768;
};

TEST(ViewSize, AChangeReachesTheRunningSceneAndTouchesAtOnce) {
  stage::testing::HarnessOptions options;
  options.create_view = false;
  Harness h(options);
  CountingApp app;
  auto owned = std::make_unique<ResizableView>();
  // set_view() takes ownership, so this plain pointer is kept to resize the view later. It is
  // valid only as long as the director keeps the view.
  ResizableView* view = owned.get();
  director().set_view(std::move(owned));
  std::vector<std::string> keys;
  auto scene = std::make_unique<stage::Scene>();
  auto* layer = scene->make_child<KeyLayer>(0, "layer", std::vector<Key>{}, &keys);
  stage::Scene* running = scene.get();
  director().run_with_scene(std::move(scene));
  std::vector<stage::Vec2> touches;
  stage::TouchListener listener;
  listener.began = [&](const stage::Touch& t) {
    touches.push_back(t.location);
    return false;
  };
  layer->add_touch_listener(std::move(listener));

  view->resize(1280, 720);
  director().view_size_changed();
  // 768 * 1280 / 720 is about 1365.33 points wide. The sizes below are compared exactly.
  const Size wide{768.0f * 1280.0f / 720.0f, 768.0f};
  ASSERT_EQ(layer->sizes.size(), 1u);
  EXPECT_EQ(layer->sizes[0], std::make_pair(Size{1024, 768}, wide));
  EXPECT_EQ(running->content_size(), wide);
  EXPECT_EQ(layer->content_size(), wide);
  EXPECT_EQ(app.calls, (std::vector<std::string>{"1280x720"}));
  // Pixels count down from the top and points up from the bottom, so pixel (1280, 0) becomes about
  // (1365.33, 768).
  director().touch_down_at_pixel({1280, 0});  // the top right corner, before any step
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_NEAR(touches[0].x, wide.width, 1e-3);
  EXPECT_NEAR(touches[0].y, 768.0f, 1e-3);
  director().touch_up_at_pixel({1280, 0});

  director().view_size_changed();  // nothing changed: the scene hears nothing
  EXPECT_EQ(layer->sizes.size(), 1u);

  // A scene built before a change learns the size when it starts.
  auto next = std::make_unique<stage::Scene>();
  auto* next_layer = next->make_child<KeyLayer>(0, "next", std::vector<Key>{}, &keys);
  // The change waits for the next frame, so until h.frames(1) the old scene is the running one and
  // `next` hears nothing.
  director().replace_scene(std::move(next));
  view->resize(1024, 768);
  director().view_size_changed();
  EXPECT_EQ(layer->sizes.size(), 2u) << "the running scene still heard it";
  // No view_size_changed() here: the new scene has to notice by itself when it starts. It hears a
  // single change, from the size it was built at to 768 * 2160 / 1080 = 1536 points, and nothing
  // of the 1024 x 768 in between.
  view->resize(2160, 1080);
  h.frames(1);
  ASSERT_EQ(next_layer->sizes.size(), 1u);
  EXPECT_EQ(next_layer->sizes[0], std::make_pair(wide, Size{1536, 768}));
}

// The pixel ratio and safe area a backend sets: read back cleaned, converted to points, and a
// change of either reaches the running scene like a change of size.
TEST(ViewMetrics, ReachTheSceneAndConvertToPoints) {
  stage::testing::HarnessOptions options;
  options.create_view = false;
  Harness h(options);
  EXPECT_EQ(director().pixel_ratio(), 1.0f) << "without a view";
  EXPECT_EQ(director().safe_area(), stage::Insets{});
  auto owned = std::make_unique<ResizableView>();
  ResizableView* view = owned.get();
  director().set_view(std::move(owned));
  // Done before the scene is built, so the layer starts out at 1664 x 768 points and the first
  // change it hears is the new ratio.
  view->resize(2340, 1080);  // a phone sideways: 780 x 360 CSS px at ratio 3
  std::vector<std::string> keys;
  auto scene = std::make_unique<stage::Scene>();
  auto* layer = scene->make_child<KeyLayer>(0, "layer", std::vector<Key>{}, &keys);
  director().run_with_scene(std::move(scene));
  const Size wide{768.0f * 2340.0f / 1080.0f, 768.0f};

  view->set_pixel_ratio(3.0f);
  director().view_size_changed();
  ASSERT_EQ(layer->sizes.size(), 1u) << "a new ratio alone relays the scene out";
  // Old and new size are equal here, so a handler must not take a call to mean that the size
  // differs.
  EXPECT_EQ(layer->sizes[0], std::make_pair(wide, wide));
  // The order is left, top, right, bottom, in CSS px.
  view->set_safe_area({47.0f, 0.0f, 47.0f, 21.0f});
  director().view_size_changed();
  EXPECT_EQ(layer->sizes.size(), 2u) << "so do new insets";
  director().view_size_changed();
  EXPECT_EQ(layer->sizes.size(), 2u) << "nothing changed";

  // 360 CSS px of height are 768 points: one CSS px is 768 / 360 points.
  const stage::Insets points = director().safe_area_points();
  // The height in CSS px is 1080 / 3 = 360, so 47 becomes about 100.27 points and 21 becomes 44.8.
  EXPECT_NEAR(points.left, 47.0f * 768.0f / 360.0f, 1e-3);
  EXPECT_NEAR(points.bottom, 21.0f * 768.0f / 360.0f, 1e-3);
  EXPECT_EQ(points.top, 0.0f);
  // The rectangle starts at its lower left corner, about (100.27, 44.8). It ends at 1664 - 100.27
  // = 1563.73 across and, with no top inset, at the full 768 up.
  const stage::Rect safe = director().safe_rect();
  EXPECT_NEAR(safe.x, points.left, 1e-3);
  EXPECT_NEAR(safe.y, points.bottom, 1e-3);
  EXPECT_NEAR(safe.max_x(), wide.width - points.right, 1e-2);
  EXPECT_NEAR(safe.max_y(), 768.0f, 1e-3);

  // Nonsense from a backend is cleaned; insets wider than the screen end at its size.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN needs its own case because it compares false with everything, so a plain test for zero or
  // less would let it through.
  for (const float bad : {0.0f, -2.0f, nan, std::numeric_limits<float>::infinity()}) {
    view->set_pixel_ratio(bad);
    EXPECT_EQ(view->pixel_ratio(), 1.0f) << bad;
  }
  // The view turns the negative and the NaN inset into 0 but keeps 100000, as it does not limit
  // insets to the screen. The director does that when converting: at ratio 1, as the loop left it,
  // 100000 * 768 / 1080 is about 71111 points, cut to the width of 1664. The safe width is then 0,
  // not negative.
  view->set_safe_area({-5.0f, nan, 100000.0f, 3.0f});
  EXPECT_EQ(view->safe_area(), (stage::Insets{0.0f, 0.0f, 100000.0f, 3.0f}));
  EXPECT_EQ(director().safe_area_points().right, wide.width);
  EXPECT_EQ(director().safe_rect().width, 0.0f);
}

}  // namespace
