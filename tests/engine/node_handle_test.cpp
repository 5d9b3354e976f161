// Checked node handles: they find a live node, read as empty once it is removed, and never name
// a later node that reuses the freed slot.
#include "stage/node_handle.h"

#include <gtest/gtest.h>

#include <memory>

#include "stage/director.h"
#include "stage/layer.h"
#include "stage/sprite.h"
#include "stage_null/harness.h"

namespace {

using stage::director;
using stage::Node;
using stage::NodeHandle;
using stage::testing::Harness;

class Burst : public Node {
 public:
  int power = 7;
};

TEST(NodeHandle, ResolvesTypedUntilRemovedAndStaysEmptyAfterTheFree) {
  Harness h;
  auto scene = std::make_unique<stage::Scene>();
  Burst* burst = scene->make_child<Burst>(0);
  Node* child = burst->make_child<Node>(0);
  NodeHandle<Burst> handle(burst);
  NodeHandle<Node> child_handle(child);
  director().run_with_scene(std::move(scene));
  h.frames(1);

  ASSERT_EQ(handle.get(), burst);
  EXPECT_EQ(handle.get()->power, 7);
  EXPECT_TRUE(handle);
  EXPECT_EQ(child_handle.get(), child);

  // Removal empties the handle at once, though the node is freed only at the end of the frame.
  burst->remove_from_parent();
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_FALSE(handle);
  EXPECT_EQ(child_handle.get(), nullptr) << "the removed node's children went with it";
  EXPECT_EQ(NodeHandle<Node>(child).get(), nullptr) << "a handle made from a removed node";
  h.frames(1);
  EXPECT_EQ(handle.get(), nullptr);

  // A node made after the free may take the same slot; the old handle must not find it.
  Node* later = director().running_scene()->make_child<Node>(0);
  NodeHandle<Node> later_handle(later);
  const auto reused = later_handle.id().index;
  EXPECT_TRUE(reused == handle.id().index || reused == child_handle.id().index)
      << "a freed slot was reused";
  EXPECT_EQ(later_handle.get(), later);
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_EQ(child_handle.get(), nullptr);
}

TEST(NodeHandle, ReadsEmptyForEveryWayANodeLeavesTheGame) {
  Harness h;
  auto first = std::make_unique<stage::Scene>();
  Node* in_old_scene = first->make_child<Node>(0);
  NodeHandle<Node> old_scene_node(in_old_scene);
  director().run_with_scene(std::move(first));

  Node* parent = director().running_scene()->make_child<Node>(0);
  NodeHandle<Node> cleared(parent->make_child<Node>(0));
  parent->remove_all_children();
  EXPECT_EQ(cleared.get(), nullptr) << "remove_all_children";

  // A node that never had a parent resolves until it is destroyed.
  NodeHandle<Node> loose_handle;
  {
    Node loose;
    loose_handle = NodeHandle<Node>(&loose);
    EXPECT_EQ(loose_handle.get(), &loose);
  }
  EXPECT_EQ(loose_handle.get(), nullptr) << "destroyed directly";

  NodeHandle<Node> reset_handle(parent);
  reset_handle.reset();
  EXPECT_EQ(reset_handle.get(), nullptr);
  EXPECT_EQ(NodeHandle<Node>(parent).get(), parent) << "reset leaves the node alone";

  // A faded scene change: the old scene is still drawn for half the fade, but it left the game.
  director().replace_scene(std::make_unique<stage::Scene>(), 1.0f);
  h.frames(1);
  EXPECT_EQ(old_scene_node.get(), nullptr) << "replaced scene";

  NodeHandle<Node> empty;
  EXPECT_EQ(empty.get(), nullptr);
  EXPECT_EQ(NodeHandle<Node>(nullptr).get(), nullptr);
}

TEST(NodeHandle, ACallbackThatRemovesItsOwnNodeSeesItsHandleEmpty) {
  Harness h;
  auto scene = std::make_unique<stage::Scene>();
  Node* node = scene->make_child<Node>(0);
  NodeHandle<Node> handle(node);
  bool seen_empty = false;
  node->schedule_once("go", 0.0f, [&, node](float) {
    node->remove_from_parent();
    seen_empty = handle.get() == nullptr;
  });
  director().run_with_scene(std::move(scene));
  h.frames(2);
  EXPECT_TRUE(seen_empty);
  EXPECT_EQ(handle.get(), nullptr);
}

TEST(NodeTable, ResetFreesEverySceneNodeAndOldHandlesStayEmpty) {
  NodeHandle<Node> handle;
  std::size_t live_before = 0;
  {
    Harness h;
    live_before = director().nodes().live_count();
    auto scene = std::make_unique<stage::Scene>();
    handle = NodeHandle<Node>(scene->make_child<Node>(0));
    director().run_with_scene(std::move(scene));
    EXPECT_EQ(director().nodes().live_count(), live_before + 2);
  }
  EXPECT_EQ(director().nodes().live_count(), live_before);
  Harness again;
  auto scene = std::make_unique<stage::Scene>();
  scene->make_child<Node>(0);
  director().run_with_scene(std::move(scene));
  EXPECT_EQ(handle.get(), nullptr);
}

}  // namespace
