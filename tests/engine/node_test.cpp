// The tree: draw order, re-ordering, and detaching nodes safely at any moment.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "stage/action.h"
#include "stage/director.h"
#include "stage/layer.h"
#include "stage_null/harness.h"

namespace {

using stage::director;
using stage::Node;
using stage::testing::Harness;

// Reports its destruction, so tests can see when a detached node is really freed.
class Tracked : public Node {
 public:
  // The flag belongs to the test and the destructor writes through this pointer, so the flag has
  // to outlive the node, including the time a detached node waits to be freed.
  explicit Tracked(bool* destroyed) : destroyed_(destroyed) {}
  ~Tracked() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

std::vector<Node*> order_of(const Node& parent) {
  return parent.children_in_draw_order();
}

TEST(DrawOrder, IsZThenArrivalAndReorderingDrawsAboveEquals) {
  Harness h;
  Node parent;
  Node* a = parent.make_child<Node>(1);
  Node* b = parent.make_child<Node>(0);
  Node* c = parent.make_child<Node>(1);
  Node* d = parent.make_child<Node>(-2);
  // The lowest z comes first: d at -2, then b at 0. a and c share z 1, so their order of arrival
  // decides and a stays below c.
  EXPECT_EQ(order_of(parent), (std::vector<Node*>{d, b, a, c}));

  parent.reorder_child(a, 1);  // same z, fresh arrival: now above c
  EXPECT_EQ(order_of(parent), (std::vector<Node*>{d, b, c, a}));
  // Going from -2 to 5 takes d from the bottom past both nodes at z 1, while b, c and a keep their
  // order among themselves.
  parent.reorder_child(d, 5);
  EXPECT_EQ(order_of(parent), (std::vector<Node*>{b, c, a, d}));
  EXPECT_EQ(d->z_order(), 5);
}

TEST(Detach, IsImmediateAndFreesAtTheEndOfTheFrame) {
  Harness h;
  auto scene = std::make_unique<stage::Scene>();
  bool destroyed = false;
  auto* node = scene->add_child(std::make_unique<Tracked>(&destroyed));
  auto* grandchild = node->make_child<Node>(0);
  int calls = 0;
  node->schedule("tick", 0.0f, [&](float) { ++calls; });
  grandchild->schedule("tick", 0.0f, [&](float) { ++calls; });
  node->run_action(stage::move_to(1.0f, {100, 0}));
  // The move below empties the unique_ptr, so the pointer needed for the later child count is
  // taken first.
  stage::Scene* raw = scene.get();
  director().run_with_scene(std::move(scene));
  h.frames(1);
  // An interval of 0 calls back once per frame, so one frame gives one call from the node and one
  // from its grandchild.
  EXPECT_EQ(calls, 2);

  // The checks that follow read the node and its grandchild through raw pointers, which works only
  // because the free waits for the frame to end; they must stay ahead of the next frames call.
  node->remove_from_parent();
  EXPECT_EQ(raw->child_count(), 0u);
  EXPECT_EQ(node->parent(), nullptr);
  EXPECT_FALSE(destroyed) << "freed only at the end of the frame";
  EXPECT_FALSE(node->is_scheduled("tick"));
  EXPECT_FALSE(grandchild->is_scheduled("tick"));
  EXPECT_EQ(node->running_action_count(), 0u);
  h.frames(1);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(calls, 2);
}

TEST(Detach, ACallbackMayRemoveItsOwnNodeAndItsParent) {
  Harness h;
  auto scene = std::make_unique<stage::Scene>();
  bool parent_destroyed = false;
  auto* parent = scene->add_child(std::make_unique<Tracked>(&parent_destroyed));
  Node* child = parent->make_child<Node>(0);
  int after = 0;
  child->schedule("self_destruct", 0.0f, [child, parent, &after](float) {
    child->remove_from_parent();
    parent->remove_from_parent();
    // Both are still valid until the frame ends.
    child->set_position(1, 2);
    ++after;
  });
  // An action whose callback removes the node it runs on, followed by a step that must not run.
  bool ran_after_removal = false;
  Node* other = scene->make_child<Node>(0);
  other->run_action(stage::sequence(stage::call([other] { other->remove_from_parent(); }),
                                    stage::call([&] { ran_after_removal = true; })));
  director().run_with_scene(std::move(scene));
  h.frames(3);
  // Three frames ran, yet the count is 1: the removal inside the first call also ended the
  // repeating schedule.
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(parent_destroyed);
  EXPECT_FALSE(ran_after_removal);
}

TEST(Detach, RemoveAllChildrenDetachesEveryChild) {
  Harness h;
  Node parent;
  bool destroyed[3] = {false, false, false};
  for (bool& flag : destroyed) parent.add_child(std::make_unique<Tracked>(&flag));
  Node* kept = parent.child_count() ? parent.children_in_draw_order()[0] : nullptr;
  ASSERT_NE(kept, nullptr);
  kept->schedule("tick", 1.0f, [](float) {});
  parent.remove_all_children();
  EXPECT_EQ(parent.child_count(), 0u);
  EXPECT_TRUE(parent.children_in_draw_order().empty());
  EXPECT_FALSE(kept->is_scheduled("tick"));
  h.frames(1);
  for (bool flag : destroyed) EXPECT_TRUE(flag);
}

TEST(Detach, FreeingANodeDirectlyDropsItsRegistrations) {
  Harness h;
  int calls = 0;
  {
    Node loose;
    loose.schedule("tick", 0.0f, [&](float) { ++calls; });
    loose.run_action(stage::move_to(1.0f, {1, 1}));
    loose.add_touch_listener({});
    // Shows that the listener really was registered; without this the zero after the block would
    // prove nothing.
    EXPECT_EQ(director().touch().size(), 1u);
  }
  EXPECT_EQ(director().scheduler().size(), 0u);
  EXPECT_EQ(director().actions().size(), 0u);
  EXPECT_EQ(director().touch().size(), 0u);
  // The node is gone by now, so a callback still held by the scheduler would raise calls in these
  // frames.
  h.frames(2);
  EXPECT_EQ(calls, 0);
}

TEST(RunningScene, KnowsWhichNodesHangUnderIt) {
  Harness h;
  auto scene = std::make_unique<stage::Scene>();
  // This node sits two levels below the scene, so the answer has to come from further up than its
  // direct parent.
  Node* inside = scene->make_child<Node>(0)->make_child<Node>(0);
  Node outside;
  director().run_with_scene(std::move(scene));
  EXPECT_TRUE(inside->is_in_running_scene());
  EXPECT_FALSE(outside.is_in_running_scene());
}

}  // namespace
