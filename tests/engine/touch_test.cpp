// Touch dispatch: front-most first, claiming, swallowing, paused and invisible listeners, and
// listeners that change while a touch is dispatched.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "stage/director.h"
#include "stage/layer.h"
#include "stage_null/harness.h"

namespace {

using stage::director;
using stage::Node;
using stage::Touch;
using stage::testing::Harness;

// Nodes are made and listeners added in orders that differ from the expected one, so the tests
// pass only if the tree decides who is asked first: higher z before lower, and a child before its
// parent unless the child's z is negative. The log keeps one line per event heard, such as "began
// high".
class TouchOrder : public ::testing::Test {
 protected:
  // scene
  //   layer (z 0)          listener "layer"
  //     under (z -1)       listener "under"
  //     low   (z 0)        listener "low"
  //     high  (z 2)        listener "high"
  //       high_child (z 0) listener "high_child"
  void SetUp() override {
    auto scene = std::make_unique<stage::Scene>();
    layer = scene->make_child<stage::Layer>(0);
    under = layer->make_child<Node>(-1);
    high = layer->make_child<Node>(2);
    low = layer->make_child<Node>(0);
    high_child = high->make_child<Node>(0);
    director().run_with_scene(std::move(scene));
    listen(layer, "layer");
    listen(under, "under");
    listen(low, "low");
    listen(high, "high");
    listen(high_child, "high_child");
  }

  // claim is what the began handler returns; a listener that returns false does not hear the end
  // of that touch. swallow takes effect only together with a claim.
  void listen(Node* node, const std::string& name, bool claim = true, bool swallow = false) {
    stage::TouchListener l;
    l.began = [this, name, claim](const Touch&) {
      log.push_back("began " + name);
      return claim;
    };
    l.moved = [this, name](const Touch&) { log.push_back("moved " + name); };
    l.ended = [this, name](const Touch&) { log.push_back("ended " + name); };
    l.swallow = swallow;
    node->add_touch_listener(std::move(l));
  }

  std::vector<std::string> began_only() const {
    std::vector<std::string> out;
    for (const auto& line : log) {
      if (line.rfind("began ", 0) == 0) out.push_back(line.substr(6));
    }
    return out;
  }

  Harness h;
  stage::Layer* layer = nullptr;
  Node* under = nullptr;
  Node* low = nullptr;
  Node* high = nullptr;
  Node* high_child = nullptr;
  std::vector<std::string> log;
};

TEST_F(TouchOrder, FrontMostHearsFirstAndClaimersGetTheRest) {
  h.down({1, 1});
  h.move({2, 2});
  h.up({3, 3});
  EXPECT_EQ(began_only(),
            (std::vector<std::string>{"high_child", "high", "low", "layer", "under"}));
  // Every listener claimed, none swallowed: all of them hear the move and the end.
  EXPECT_EQ(log.size(), 15u);
  EXPECT_EQ(log[5], "moved high_child");
  EXPECT_EQ(log[14], "ended under");
}

TEST_F(TouchOrder, ASwallowingClaimStopsLowerListeners) {
  // The listener from SetUp has to go first, or high would hold two. high_child still hears the
  // tap because it lies in front of the swallowing node.
  director().touch().remove_listeners(high);
  listen(high, "high", /*claim=*/true, /*swallow=*/true);
  h.tap(1, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"began high_child", "began high", "ended high_child",
                                           "ended high"}));

  // A swallowing listener that does not claim lets the touch pass on.
  log.clear();
  director().touch().remove_listeners(high);
  listen(high, "high", /*claim=*/false, /*swallow=*/true);
  h.tap(1, 1);
  EXPECT_EQ(began_only(),
            (std::vector<std::string>{"high_child", "high", "low", "layer", "under"}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "ended high"), 0);
}

// high and layer fall silent while their children high_child, low and under still hear the tap.
// After the resume, layer is back in its place between low and under, and high stays paused.
TEST_F(TouchOrder, PausingANodesListenersLeavesItsChildrenListening) {
  director().touch().pause_listeners(high);
  director().touch().pause_listeners(layer);
  h.tap(1, 1);
  EXPECT_EQ(began_only(), (std::vector<std::string>{"high_child", "low", "under"}));
  log.clear();
  director().touch().resume_listeners(layer);
  h.tap(1, 1);
  EXPECT_EQ(began_only(), (std::vector<std::string>{"high_child", "low", "layer", "under"}));
}

TEST_F(TouchOrder, InvisibleSubtreesAndNodesOutsideTheSceneHearNothing) {
  // Hiding high silences high_child as well, though the child itself was not hidden. loose has a
  // listener but no parent, so the running scene does not reach it.
  high->set_visible(false);
  Node loose;
  listen(&loose, "loose");
  h.tap(1, 1);
  EXPECT_EQ(began_only(), (std::vector<std::string>{"low", "layer", "under"}));
}

TEST_F(TouchOrder, ReorderingChangesWhoHearsFirst) {
  // low now comes even before high_child: siblings are ordered together with their subtrees, so
  // the child of high stays behind low.
  layer->reorder_child(low, 2);  // same z as high, arrived later: now in front of it
  h.tap(1, 1);
  EXPECT_EQ(began_only(),
            (std::vector<std::string>{"low", "high_child", "high", "layer", "under"}));
}

TEST_F(TouchOrder, ListenersChangedDuringADispatchAreSafe) {
  // high's listener removes low (not yet asked) and itself, and adds a listener to layer.
  director().touch().remove_listeners(high);
  stage::TouchListener l;
  // high_child has been asked before this handler runs. low is gone before its turn, and high,
  // though it claims, will not hear the end. The captured this is used after high has been
  // removed, so the listener must stay alive until its call returns, even if its node does not.
  l.began = [this](const Touch&) {
    log.push_back("began high");
    low->remove_from_parent();
    high->remove_from_parent();
    listen(layer, "added");
    return true;
  };
  l.ended = [this](const Touch&) { log.push_back("ended high"); };
  high->add_touch_listener(std::move(l));
  h.tap(1, 1);
  EXPECT_EQ(began_only(), (std::vector<std::string>{"high_child", "high", "layer", "under"}))
      << "removed owners are skipped, the new listener waits for the next touch";
  EXPECT_EQ(std::count(log.begin(), log.end(), "ended high"), 0);
  log.clear();
  h.tap(1, 1);
  // Two listeners on one node are asked in the order they were added.
  EXPECT_EQ(began_only(), (std::vector<std::string>{"layer", "added", "under"}));
}

TEST_F(TouchOrder, LayerHandlersHearTouchesWithoutSwallowing) {
  class Handler : public stage::Layer {
   public:
    bool on_touch_began(const Touch& t) override {
      start = t.location;
      return true;
    }
    // Keeps the last move only. The touch goes from {10, 20} to {30, 40} to {50, 60}, so the
    // second move leaves {30, 40} here: the point just before it, not where the finger went down.
    void on_touch_moved(const Touch& t) override { previous = t.previous_location; }
    void on_touch_ended(const Touch& t) override { end = t.location; }
    stage::Vec2 start, previous, end;
  };
  // z 5 puts the handler in front of the other listeners. It claims the touch, so if it also
  // swallowed, the five behind it would hear nothing.
  auto* handler = layer->make_child<Handler>(5);
  handler->listen_to_touches();
  h.down({10, 20});
  h.move({30, 40});
  h.move({50, 60});
  h.up({70, 80});
  EXPECT_EQ(handler->start, (stage::Vec2{10, 20}));
  EXPECT_EQ(handler->previous, (stage::Vec2{30, 40}));
  EXPECT_EQ(handler->end, (stage::Vec2{70, 80}));
  EXPECT_EQ(began_only().size(), 5u) << "the layer's listener does not swallow";
}

// A listener that notes every call, with the flags under test.
stage::TouchListener noting(std::vector<std::string>& log, const std::string& name, bool swallow,
                            bool intercepts) {
  // log is captured by reference and must outlive the touches sent to this listener; name is
  // copied. The claim is unconditional, so an event absent from the log was held back by the
  // dispatcher.
  stage::TouchListener l;
  l.began = [&log, name](const Touch&) {
    log.push_back("began " + name);
    return true;
  };
  l.moved = [&log, name](const Touch&) { log.push_back("moved " + name); };
  l.ended = [&log, name](const Touch&) { log.push_back("ended " + name); };
  l.cancelled = [&log, name](const Touch&) { log.push_back("cancelled " + name); };
  l.swallow = swallow;
  l.intercepts = intercepts;
  return l;
}

TEST(TouchTakeOver, AnInterceptingAncestorHearsASwallowedTouchAndMayTakeItOver) {
  Harness h;
  std::vector<std::string> log;
  auto scene = std::make_unique<stage::Scene>();
  Node* view = scene->make_child<Node>(0);  // like a scroll view
  Node* button = view->make_child<Node>(0)->make_child<Node>(0);
  Node* beside = scene->make_child<Node>(-1);  // not an ancestor of the button
  director().run_with_scene(std::move(scene));
  // The pointer was moved from, so the scene is reached through the director. The scene is an
  // ancestor that does not intercept, and beside intercepts but is no ancestor: each lacks one of
  // the two conditions for hearing past the button's swallow.
  director().running_scene()->add_touch_listener(noting(log, "scene", false, false));
  beside->add_touch_listener(noting(log, "beside", false, true));
  view->add_touch_listener(noting(log, "view", false, true));
  button->add_touch_listener(noting(log, "button", true, false));

  h.down({1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"began button", "began view"}))
      << "only intercepting ancestors hear past a swallow";
  h.move({2, 2});
  EXPECT_FALSE(director().touch().take_over(beside)) << "it never claimed this touch";
  // Taking over cancels the button and leaves view as the sole listener, so the move to {3, 3} and
  // the end reach view alone.
  EXPECT_TRUE(director().touch().take_over(view));
  h.move({3, 3});
  h.up({4, 4});
  EXPECT_EQ(log,
            (std::vector<std::string>{"began button", "began view", "moved button", "moved view",
                                      "cancelled button", "moved view", "ended view"}));
  EXPECT_FALSE(director().touch().take_over(view)) << "no touch is down";
}

TEST(TouchTakeOver, TakingOverInsideAMoveHandlerEndsThatMoveForTheOthers) {
  Harness h;
  std::vector<std::string> log;
  auto scene = std::make_unique<stage::Scene>();
  Node* front = scene->make_child<Node>(1);
  Node* back = scene->make_child<Node>(0);
  director().run_with_scene(std::move(scene));
  front->add_touch_listener(noting(log, "front", false, false));
  stage::TouchListener taker = noting(log, "back", false, false);
  // Replaces the moved handler made by noting and keeps the others. front lies nearer, so it hears
  // the first move before back takes the touch. On the second move take_over runs again, finds
  // front already cancelled and adds nothing to the log.
  taker.moved = [&log, back](const Touch&) {
    log.push_back("moved back");
    director().touch().take_over(back);
  };
  back->add_touch_listener(std::move(taker));
  h.down({1, 1});
  h.move({2, 2});
  h.move({3, 3});
  h.up({3, 3});
  EXPECT_EQ(log, (std::vector<std::string>{"began front", "began back", "moved front", "moved back",
                                           "cancelled front", "moved back", "ended back"}));
}

// A node that keeps touches outside its box from the nodes below it.
class Window : public Node {
 public:
  bool clips_touches() const override { return true; }
};

TEST(TouchClip, NodesBelowAClippingNodeHearNoTouchOutsideIt) {
  Harness h;
  std::vector<std::string> log;
  auto scene = std::make_unique<stage::Scene>();
  auto* window = scene->make_child<Window>(0);
  // With the anchor at {0, 0} and no position set, the box runs from 0 to 100 both ways: x 150 is
  // outside it, x 50 inside. The window itself still hears the outside tap; only its child does
  // not.
  window->set_anchor({0, 0});
  window->set_content_size({100, 100});
  Node* inside = window->make_child<Node>(0);
  director().run_with_scene(std::move(scene));
  window->add_touch_listener(noting(log, "window", false, false));
  inside->add_touch_listener(noting(log, "inside", false, false));

  h.tap(150, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"began window", "ended window"}));
  EXPECT_TRUE(stage::TouchDispatcher::clipped_at(*inside, {150, 50}));
  log.clear();
  h.tap(50, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"began inside", "began window", "ended inside",
                                           "ended window"}));
  EXPECT_FALSE(stage::TouchDispatcher::clipped_at(*inside, {50, 50}));
}

TEST(TouchPixels, WindowPixelsArriveAsWorldPointsYUp) {
  stage::testing::HarnessOptions options;
  options.pixel_width = 1920;
  options.pixel_height = 1080;
  Harness h(options);
  auto scene = std::make_unique<stage::Scene>();
  std::vector<Touch> seen;
  stage::TouchListener l;
  l.began = [&](const Touch& t) {
    seen.push_back(t);
    return true;
  };
  scene->add_touch_listener(std::move(l));
  director().run_with_scene(std::move(scene));
  // The expected values fit a view 768 points high: one pixel is 768 / 1080 = 0.7111 points, so
  // 960 becomes 682.667 and 270 becomes 192. World y counts from the bottom, giving 768 - 192 =
  // 576.
  director().touch_down_at_pixel({960, 270});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0].location.x, 682.667f, 1e-2f);
  EXPECT_NEAR(seen[0].location.y, 576.0f, 1e-2f);
  EXPECT_NEAR(seen[0].view_location.y, 192.0f, 1e-2f) << "view points keep y down";
}

// Two listeners side by side: a desk that takes every finger and a button that follows one.
class Fingers : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scene = std::make_unique<stage::Scene>();
    button = scene->make_child<Node>(1);
    desk = scene->make_child<Node>(0);
    director().run_with_scene(std::move(scene));
    // button is in front and swallows, but it refuses x of 100 and up, so those touches pass on to
    // desk. desk refuses x below 100, so a touch there that button does not take is heard by no
    // one.
    button->add_touch_listener(listener("button", false, {0, 100}));
    desk->add_touch_listener(listener("desk", true, {100, 1000}));
  }
  // Claims touches that go down with x in [from, to), noting each event with its finger.
  stage::TouchListener listener(const std::string& name, bool all_fingers, stage::Vec2 range) {
    stage::TouchListener l;
    const auto note = [this, name](const char* what, const Touch& t) {
      // A plus marks a finger that is not primary, one that went down while another was already
      // down.
      log.push_back(std::string(what) + " " + name + " " + std::to_string(t.finger) +
                    (t.primary ? "" : "+"));
    };
    l.began = [note, range](const Touch& t) {
      // range holds the two ends of an x interval, not a point. A refused touch returns before the
      // note and leaves no trace in the log.
      if (t.location.x < range.x || t.location.x >= range.y) return false;
      note("began", t);
      return true;
    };
    l.moved = [note](const Touch& t) { note("moved", t); };
    l.ended = [note](const Touch& t) { note("ended", t); };
    l.cancelled = [note](const Touch& t) { note("cancelled", t); };
    l.swallow = true;
    l.all_fingers = all_fingers;
    return l;
  }
  Harness h;
  Node* button = nullptr;
  Node* desk = nullptr;
  std::vector<std::string> log;
};

// Going down first makes a finger primary, not having a low number: finger 3 is, finger 1 is not.
// Finger 1 does not inherit the role when 3 lifts, and finger 2, arriving while 1 is down, is not
// primary either.
TEST_F(Fingers, EachFingerOnTheDeskIsItsOwnTouchInTheOrderTheyWentDown) {
  director().touch_down({500, 1}, 3);
  director().touch_down({600, 1}, 1);
  director().touch_move({610, 1}, 1);
  director().touch_up({500, 1}, 3);
  director().touch_down({700, 1}, 2);  // the first finger is still down
  director().touch_up({610, 1}, 1);
  director().touch_up({700, 1}, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"began desk 3", "began desk 1+", "moved desk 1+",
                                           "ended desk 3", "began desk 2+", "ended desk 1+",
                                           "ended desk 2+"}));
  EXPECT_FALSE(director().touch().finger_down());
}

TEST_F(Fingers, ButtonsFollowOneFingerAndIgnoreTheOthers) {
  director().touch_down({50, 1}, 1);
  // x 60 lies in the button's range, but button already follows finger 1 and desk refuses the
  // spot, so the later move and lift of finger 2 go unheard too.
  director().touch_down({60, 1}, 2);   // a second finger on the button: ignored
  director().touch_down({500, 1}, 3);  // on the desk: heard
  director().touch_move({55, 1}, 1);
  director().touch_move({65, 1}, 2);
  director().touch_up({55, 1}, 1);
  director().touch_up({65, 1}, 2);
  director().touch_up({500, 1}, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"began button 1", "began desk 3+", "moved button 1",
                                           "ended button 1", "ended desk 3+"}));
  log.clear();
  director().touch_down({70, 1}, 2);  // every finger lifted: the next one is primary again
  director().touch_up({70, 1}, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"began button 2", "ended button 2"}));
}

TEST_F(Fingers, CancelsEndsAndTakeOversAreAFingersOwn) {
  director().touch_down({500, 1}, 2);
  director().touch_down({600, 1}, 1);
  director().touch_down({650, 1}, 1);  // finger 1 again without its end: its old touch goes
  EXPECT_FALSE(director().touch().take_over(desk, 4)) << "finger 4 is not down";
  // desk is the only listener holding finger 1, so the call succeeds with no one to cancel and the
  // log gains nothing.
  EXPECT_TRUE(director().touch().take_over(desk, 1));
  // x 1 lies in the button's range and button is free, so the silence comes from the finger
  // numbers alone: 0 and kMaxFingers + 1 are both out of range.
  director().touch_down({1, 1}, 0);  // no such fingers: nothing heard
  director().touch_down({1, 1}, stage::kMaxFingers + 1);
  director().touch_cancel();  // in the order the fingers went down
  EXPECT_EQ(log,
            (std::vector<std::string>{"began desk 2", "began desk 1+", "cancelled desk 1+",
                                      "began desk 1+", "cancelled desk 2", "cancelled desk 1+"}));
  EXPECT_FALSE(director().touch().finger_down(1));
  EXPECT_FALSE(director().touch().finger_down());
}

}  // namespace
