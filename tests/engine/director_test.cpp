// The director: pause, the animation switch, and scene changes with a fade asked for from inside
// callbacks.
#include "stage/director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "stage/action.h"
#include "stage/application.h"
#include "stage/layer.h"
#include "stage_null/harness.h"

namespace {

using stage::director;
using stage::Node;
using stage::Scene;
using stage::testing::Harness;

// A scene that records its touches and tells when it is freed.
class ProbeScene : public Scene {
 public:
  // The flag may be null. Otherwise it must outlive the scene, because the destructor writes
  // through it.
  explicit ProbeScene(bool* destroyed = nullptr) : destroyed_(destroyed) {
    stage::TouchListener listener;
    listener.began = [this](const stage::Touch&) {
      ++began;
      return true;
    };
    listener.ended = [this](const stage::Touch&) { ++ended; };
    add_touch_listener(std::move(listener));
  }
  ~ProbeScene() override {
    if (destroyed_ != nullptr) *destroyed_ = true;
  }
  int began = 0;
  int ended = 0;

 private:
  bool* destroyed_;
};

// The one-second move is split around the pause, half a second on each side. Landing on x = 100 at
// the end shows that the two paused seconds neither advanced the action nor cost it any time.
TEST(DirectorPause, StopsActionsAndCallbacksButNotDrawingOrTouches) {
  Harness h;
  auto scene = std::make_unique<ProbeScene>();
  ProbeScene* probe = scene.get();
  Node* node = scene->make_child<Node>(0);
  director().run_with_scene(std::move(scene));
  int calls = 0;
  node->schedule("tick", 0.1f, [&](float) { ++calls; });
  node->run_action(stage::move_to(1.0f, {100, 0}));

  h.advance(0.5);
  const int calls_before = calls;
  const float x_before = node->position().x;
  const auto frames_before = director().frame_count();
  director().pause();
  h.advance(2.0);
  EXPECT_EQ(calls, calls_before);
  EXPECT_EQ(node->position().x, x_before);
  // Two seconds at 60 frames a second make the 120.
  EXPECT_EQ(director().frame_count(), frames_before + 120) << "frames are still drawn";
  h.tap(10, 10);
  EXPECT_EQ(probe->began, 1);
  EXPECT_EQ(probe->ended, 1);

  director().resume();
  h.advance(0.5);
  EXPECT_GT(calls, calls_before);
  EXPECT_EQ(node->position().x, 100.0f);
}

// The node belongs to no scene, yet its callback runs, so the zero calls come from the stopped
// animation alone. The second spent stopped is not made up afterwards: three frames give three
// calls and a time of 0.05 s.
TEST(DirectorAnimation, StoppedAnimationRunsNoFrames) {
  Harness h;
  Node node;
  int calls = 0;
  node.schedule("tick", 0.0f, [&](float) { ++calls; });
  director().stop_animation();
  h.advance(1.0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(director().frame_count(), 0u);
  EXPECT_EQ(director().time(), 0.0);
  director().start_animation();
  h.frames(3);
  EXPECT_EQ(calls, 3);
  EXPECT_NEAR(director().time(), 3.0 / 60.0, 1e-6);
}

// A scene change asked for inside a callback: the incoming scene runs from the start of the fade,
// the outgoing one stops at once and is freed halfway, and no touch reaches either meanwhile.
TEST(DirectorFade, ReplaceFromACallbackRunsTheIncomingSceneDuringTheFade) {
  Harness h;
  bool old_destroyed = false;
  auto old_scene = std::make_unique<ProbeScene>(&old_destroyed);
  ProbeScene* old_probe = old_scene.get();
  int old_ticks = 0;
  old_scene->schedule("tick", 0.0f, [&](float) { ++old_ticks; });
  director().run_with_scene(std::move(old_scene));

  ProbeScene* new_probe = nullptr;
  int new_ticks = 0;
  bool new_once = false;
  Node* mover = nullptr;
  // The callback builds the whole incoming scene, with a tick for each frame, a one-off at 0.2 s
  // and a move of 0.4 s. Both timed pieces are short enough to finish in the first half of the
  // one-second fade.
  old_probe->schedule_once("leave", 0.5f, [&](float) {
    auto next = std::make_unique<ProbeScene>();
    new_probe = next.get();
    next->schedule("tick", 0.0f, [&](float) { ++new_ticks; });
    next->schedule_once("soon", 0.2f, [&](float) { new_once = true; });
    mover = next->make_child<Node>(0);
    mover->run_action(stage::move_to(0.4f, {40, 0}));
    // The call only asks for the change. The old scene is still the running one when it returns,
    // as the check below shows, and the swap comes after the callback is done.
    director().replace_scene(std::move(next), 1.0f);
    // Still inside the old scene's callback: the old scene must stay usable until it returns.
    old_probe->set_position(0, 0);
    EXPECT_EQ(director().running_scene(), old_probe);
  });

  h.down({5, 5});  // a touch in progress when the fade starts is cancelled
  h.advance(0.5);
  // Fatal, because new_probe and mover are set only inside the callback and are dereferenced from
  // here on.
  ASSERT_NE(new_probe, nullptr);
  EXPECT_EQ(director().running_scene(), new_probe);
  EXPECT_TRUE(director().in_transition());
  // Taken after the change, so the later comparison allows for no further tick of the old scene.
  const int old_ticks_at_change = old_ticks;

  // Stops at 0.45 s, just short of the halfway point at 0.5 s where the old scene is freed. That
  // is about 27 frames, so more than 20 ticks leaves some room.
  h.advance(0.45);
  EXPECT_EQ(old_ticks, old_ticks_at_change) << "the outgoing scene stopped at once";
  EXPECT_GT(new_ticks, 20);
  EXPECT_TRUE(new_once);
  EXPECT_EQ(mover->position().x, 40.0f);
  EXPECT_FALSE(old_destroyed) << "still drawn in the first half";
  h.up({5, 5});
  // A complete new tap, besides the release of the old touch: neither may reach a scene. old_probe
  // can still be read here, but not after the next advance.
  h.tap(5, 5);
  EXPECT_EQ(new_probe->began, 0) << "no touches during the fade";
  EXPECT_EQ(old_probe->ended, 0) << "the cancelled touch never ends";

  // Now 0.55 s into the fade, past the middle. The next half second brings it to 1.05 s, past the
  // end, and touches arrive again.
  h.advance(0.1);
  EXPECT_TRUE(old_destroyed);
  h.advance(0.5);
  EXPECT_FALSE(director().in_transition());
  h.tap(5, 5);
  EXPECT_EQ(new_probe->began, 1);
  EXPECT_EQ(new_probe->ended, 1);
}

TEST(DirectorFade, WithoutAFadeTheSwapHappensAtTheEndOfTheFrame) {
  Harness h;
  bool first_destroyed = false;
  auto first = std::make_unique<ProbeScene>(&first_destroyed);
  Node* child = first->make_child<Node>(0);
  int after_replace = 0;
  child->schedule_once("go", 0.0f, [&](float) {
    director().replace_scene(std::make_unique<ProbeScene>());
    // The requesting node and its scene are alive until the frame is over.
    child->set_rotation(10);
    // Takes away the node whose callback is running. The line after it still has to run, and
    // after_replace proves that it did.
    child->remove_from_parent();
    ++after_replace;
  });
  ProbeScene* first_raw = first.get();
  director().run_with_scene(std::move(first));
  // One frame covers it all: the callback, the request and the swap at the end.
  h.frames(1);
  EXPECT_EQ(after_replace, 1);
  EXPECT_TRUE(first_destroyed);
  // first_raw points to a freed scene by now, so it is only compared and never dereferenced.
  EXPECT_NE(director().running_scene(), first_raw);
  EXPECT_FALSE(director().in_transition());
  h.tap(1, 1);
  auto* second = dynamic_cast<ProbeScene*>(director().running_scene());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->began, 1);
}

// With A fading out to B, a change to C frees A at once and makes B the outgoing scene of a new
// fade with its own clock.
TEST(DirectorFade, ReplacingAgainDuringAFadeDropsTheFadingScene) {
  Harness h;
  bool a_destroyed = false, b_destroyed = false;
  director().run_with_scene(std::make_unique<ProbeScene>(&a_destroyed));
  director().replace_scene(std::make_unique<ProbeScene>(&b_destroyed), 1.0f);
  // Two frames are about 0.03 s, far from the middle of the first fade at 0.5 s, so A is freed by
  // the second request and not by the fade's own progress.
  h.frames(2);
  director().replace_scene(std::make_unique<ProbeScene>(), 0.5f);
  h.frames(1);
  EXPECT_TRUE(a_destroyed);
  EXPECT_FALSE(b_destroyed) << "now the fading-out scene";
  // The second fade lasts 0.5 s, so B goes at 0.25 s. This step passes that point, and the next
  // one passes the end.
  h.advance(0.3);
  EXPECT_TRUE(b_destroyed);
  h.advance(0.3);
  EXPECT_FALSE(director().in_transition());
}

// Gives the director something to lose of each kind before the reset. The touch listener comes
// from ProbeScene's constructor.
TEST(DirectorReset, DropsEverythingAndRestoresTheDefaults) {
  Harness h;
  auto scene = std::make_unique<ProbeScene>();
  scene->schedule("tick", 1.0f, [](float) {});
  scene->run_action(stage::rotate_by(1.0f, 10));
  director().run_with_scene(std::move(scene));
  director().pause();
  director().audio().play_effect("Button.mp3");
  director().store().set_int("K", 3);
  director().reset();
  EXPECT_EQ(director().running_scene(), nullptr);
  EXPECT_EQ(director().scheduler().size(), 0u);
  EXPECT_EQ(director().actions().size(), 0u);
  EXPECT_EQ(director().touch().size(), 0u);
  EXPECT_FALSE(director().paused());
  EXPECT_EQ(director().view(), nullptr);
  EXPECT_EQ(director().store().get_int("K"), 0);
  // The cast checks the kind of audio in place after a reset, and the empty list that the effect
  // played above is forgotten.
  auto* audio = dynamic_cast<stage::RecordingAudio*>(&director().audio());
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->calls().empty());
  EXPECT_EQ(director().visible_size(), stage::Size{}) << "the engine has no size of its own";
}

}  // namespace

namespace {

// The overrides do nothing: the test looks only at what constructing and destroying an application
// changes.
class LifecycleApp : public stage::Application {
 public:
  bool finished_launching() override { return true; }
  void entered_background() override {}
  void will_enter_foreground() override {}
};

TEST(ApplicationObject, IsCurrentWhileItLives) {
  EXPECT_EQ(stage::Application::current(), nullptr);
  {
    LifecycleApp first;
    EXPECT_EQ(stage::Application::current(), &first);
    {
      LifecycleApp second;
      EXPECT_EQ(stage::Application::current(), &second);
    }
    // Destroying the newest application leaves none current. It does not fall back to first,
    // although first is still alive.
    EXPECT_EQ(stage::Application::current(), nullptr) << "the newest one was current";
  }
  LifecycleApp app;
  EXPECT_DOUBLE_EQ(app.animation_interval(), 1.0 / 60.0);
  app.set_animation_interval(1.0 / 30.0);
  EXPECT_DOUBLE_EQ(app.animation_interval(), 1.0 / 30.0);
}

}  // namespace

// A node that notes, each time it is drawn, whether the scene it watches still exists.
class WatchingNode : public Node {
 public:
  // Both pointers are borrowed and used at each draw, so the flag and the list must last as long
  // as the node can be drawn.
  WatchingNode(const bool* watched_destroyed, std::vector<bool>* drawn_with_it_alive)
      : watched_destroyed_(watched_destroyed), log_(drawn_with_it_alive) {}
  void draw(stage::RenderQueue&, const stage::Affine&, std::uint8_t) const override {
    log_->push_back(!*watched_destroyed_);
  }

 private:
  const bool* watched_destroyed_;
  std::vector<bool>* log_;
};

// Without a fade the old scene goes at the end of the frame, before the next one draws. With a
// one-second fade it goes at 0.5 s, and the incoming scene is first drawn after that, though it
// has been running from the start.
TEST(DirectorFade, TheSceneLeftIsFreedBeforeTheNextOneFirstDraws) {
  // Images are decoded when first drawn: the two scenes' pixels are then never held at once.
  for (const float fade : {0.0f, 1.0f}) {
    SCOPED_TRACE(fade);
    Harness h;
    bool first_destroyed = false;
    director().run_with_scene(std::make_unique<ProbeScene>(&first_destroyed));
    h.frames(2);
    std::vector<bool> drawn_with_first_alive;
    auto next = std::make_unique<ProbeScene>();
    // The arguments after the first go on to WatchingNode's constructor.
    next->make_child<WatchingNode>(0, &first_destroyed, &drawn_with_first_alive);
    director().replace_scene(std::move(next), fade);
    h.advance(1.5);
    // Without this check the count below would also be zero if the node had never been drawn, and
    // the test would prove nothing.
    ASSERT_FALSE(drawn_with_first_alive.empty());
    EXPECT_EQ(std::count(drawn_with_first_alive.begin(), drawn_with_first_alive.end(), true), 0);
  }
}
