// Actions that wait while their node is parked out of view (hold) must come back with exactly
// the floats that stepping every pass gives: each case runs the same actions on a node that is
// held and on one that is stepped all along, and compares them bit for bit once the held one is
// caught up, and for a while after.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "node_state_bits.h"
#include "stage/action.h"
#include "stage/action_manager.h"
#include "stage/director.h"
#include "stage/node.h"
#include "stage_null/harness.h"

namespace {

using stage::ActionPtr;
using stage::director;
using stage::Node;
using stage::testing::Harness;

using bc_test::state;

// Frame lengths of every kind: the usual one, odd ones, ones spanning several loops, ones that
// end exactly on a step's end, empty ones.
double frame_length(int i) {
  const double lengths[] = {1.0 / 60.0, 0.125, 0.25, 0.0, 0.0371, 1.0 / 144.0, 0.013, 0.5};
  return (i / 97) % 2 == 0 ? 1.0 / 60.0 : lengths[(i * 7 + i / 11) % std::size(lengths)];
}

struct WaitCase {
  const char* name;
  stage::Vec2 start;
  std::function<void(Node&)> run;  // starts the node's actions
};

const float kHuge = 3e38f;

const WaitCase kWaitCases[] = {
    {"bob",
     {300, 400},
     [](Node& n) {
       n.run_action(stage::repeat_forever(
           stage::sequence(stage::move_to(0.5f, {300, 399}), stage::move_to(0.3f, {300, 401}))));
     }},
    {"head_sway",
     {300, 400},
     [](Node& n) {
       n.run_action(stage::repeat_forever(
           stage::sequence(stage::move_to(0.2f, {299, 399}), stage::move_to(0.2f, {301, 401}))));
       n.run_action(stage::repeat_forever(stage::sequence(stage::scale_to(1.0f, 0.99f, 1.0f),
                                                          stage::scale_to(1.0f, 1.0f, 0.99f))));
       n.run_action(stage::repeat_forever(
           stage::sequence(stage::rotate_by(1.5f, 3.0f), stage::rotate_by(1.5f, -3.0f))));
     }},
    {"eased_fade_and_delay",
     {0, 0},
     [](Node& n) {
       n.run_action(stage::repeat_forever(
           stage::sequence(stage::ease_bounce_out(stage::fade_out(0.25f)), stage::delay(0.125f),
                           stage::ease_back_in(stage::fade_in(0.3f)))));
       n.run_action(stage::repeat_forever(stage::rotate_to(0.07f, 45.0f)));
     }},
    {"short_loop",
     {0, 0},
     [](Node& n) { n.run_action(stage::repeat_forever(stage::rotate_by(0.01f, 1.0f))); }},
    {"overflowing_move",
     {kHuge, 0},
     [](Node& n) {
       n.run_action(stage::repeat_forever(
           stage::sequence(stage::move_to(0.3f, {-kHuge, 1}), stage::move_to(0.3f, {kHuge, 0}))));
     }},
};

class HeldActions : public ::testing::TestWithParam<WaitCase> {};

TEST_P(HeldActions, CatchUpToTheFloatsOfSteppingEveryPass) {
  Harness h;
  // Three ways back: release, stopping the actions, starting another action.
  for (int way = 0; way < 3; ++way) {
    Node held;
    Node stepped;
    for (Node* node : {&held, &stepped}) {
      node->set_position(GetParam().start);
      GetParam().run(*node);
    }
    int frame = 0;
    for (; frame < 50 * (way + 1); ++frame) h.frames(1, frame_length(frame));
    ASSERT_TRUE(held.hold_actions());
    EXPECT_TRUE(director().actions().held(&held));
    const auto parked = state(held);
    h.frames(40);
    EXPECT_EQ(state(held), parked) << "a held node is not animated";
    // Many different frame lengths make the held node catch up on the way (a bounded note of
    // them is kept) and go on waiting. Meanwhile actions on another node start and end, so
    // entries come and go around the held ones, and are stepped as usual.
    Node bystander;
    bool moved = false;
    for (; frame < 1500; ++frame) {
      if (frame % 40 == 0) {
        moved = true;
        bystander.set_position(0, 0);
        bystander.run_action(stage::move_to(0.05f, {1, 2}));
        bystander.run_action(stage::fade_out(0.05f));
      }
      h.frames(1, frame_length(frame));
      if (moved && frame % 40 == 39) {
        ASSERT_EQ(bystander.position(), (stage::Vec2{1, 2})) << "frame " << frame;
        ASSERT_EQ(bystander.running_action_count(), 0u);
      }
    }
    EXPECT_TRUE(director().actions().held(&held));
    EXPECT_EQ(held.running_action_count(), stepped.running_action_count());
    if (way == 0) {
      held.release_actions();
    } else if (way == 1) {
      held.stop_all_actions();
      stepped.stop_all_actions();
    } else {
      held.run_action(stage::move_to(0.4f, {7, 8}));
      stepped.run_action(stage::move_to(0.4f, {7, 8}));
    }
    EXPECT_FALSE(director().actions().held(&held));
    ASSERT_EQ(state(held), state(stepped)) << "way " << way;
    for (; frame < 1800; ++frame) {
      h.frames(1, frame_length(frame));
      ASSERT_EQ(state(held), state(stepped)) << "way " << way << ", frame " << frame;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Chains, HeldActions, ::testing::ValuesIn(kWaitCases),
                         [](const ::testing::TestParamInfo<WaitCase>& p) {
                           return std::string(p.param.name);
                         });

TEST(HeldActions, OnlyRepeatsOfPropertyChangesWait) {
  Harness h;
  struct Refused {
    const char* why;
    std::function<void(Node&)> run;
  };
  const Refused refused[] = {
      {"no actions", [](Node&) {}},
      {"a finite move",
       [](Node& n) {
         n.run_action(stage::move_to(5.0f, {10, 0}));
       }},
      {"a repeat with a call",
       [](Node& n) {
         n.run_action(stage::repeat_forever(
             stage::sequence(stage::rotate_by(0.5f, 10.0f), stage::call([] {}))));
       }},
      {"a frame animation",
       [](Node& n) {
         n.run_action(stage::repeat_forever(stage::animate({"a.png", "b.png"}, 0.1f, 1)));
       }},
      {"two actions turning the node",
       [](Node& n) {
         n.run_action(stage::repeat_forever(stage::rotate_by(0.5f, 10.0f)));
         n.run_action(stage::repeat_forever(stage::rotate_to(0.5f, 10.0f)));
       }},
      {"a repeat of a repeat",
       [](Node& n) {
         n.run_action(stage::repeat_forever(stage::repeat_forever(stage::rotate_by(0.5f, 1.0f))));
       }},
  };
  for (const Refused& c : refused) {
    Node node;
    Node reference;
    c.run(node);
    c.run(reference);
    EXPECT_FALSE(node.hold_actions()) << c.why;
    EXPECT_FALSE(director().actions().held(&node)) << c.why;
    h.frames(30);
    EXPECT_EQ(state(node), state(reference)) << c.why << ": keeps being stepped";
  }
}

// A callback of an action may release a held node in the middle of the action pass, from an
// entry before or after the held node's: the node is then exactly where stepping would have put
// it at that moment, and goes on from there.
TEST(HeldActions, ReleasedFromAnActionCallbackMidPass) {
  for (const bool caller_first : {true, false}) {
    Harness h;
    std::vector<Node> nodes(4);
    Node& caller_a = nodes[0];
    Node& held = nodes[1];
    Node& stepped = nodes[2];
    Node& caller_b = nodes[3];
    std::vector<std::uint32_t> seen_held;
    std::vector<std::uint32_t> seen_stepped;
    auto releaser = [&](Node& caller) {
      caller.run_action(stage::sequence(stage::delay(2.0f), stage::call([&] {
                                          held.release_actions();
                                          seen_held = state(held);
                                          seen_stepped = state(stepped);
                                        })));
    };
    if (caller_first) releaser(caller_a);
    for (Node* node : {&held, &stepped}) {
      node->run_action(stage::repeat_forever(
          stage::sequence(stage::move_to(0.3f, {10, 20}), stage::move_to(0.2f, {-4, 3}))));
    }
    if (!caller_first) releaser(caller_b);
    h.frames(10);
    ASSERT_TRUE(held.hold_actions());
    h.frames(200);
    ASSERT_FALSE(seen_held.empty());
    EXPECT_EQ(seen_held, seen_stepped) << (caller_first ? "caller first" : "caller last");
    EXPECT_EQ(state(held), state(stepped));
    h.frames(50);
    EXPECT_EQ(state(held), state(stepped));
  }
}

TEST(HeldActions, ManyDifferentFrameLengthsWhileHeld) {
  Harness h;
  Node held;
  Node stepped;
  for (Node* node : {&held, &stepped}) {
    node->run_action(stage::repeat_forever(
        stage::sequence(stage::scale_to(0.3f, 2.0f, 0.5f), stage::scale_to(0.2f, 1.0f))));
  }
  ASSERT_TRUE(held.hold_actions());
  // More distinct lengths than are noted at once: the held node catches up on the way and keeps
  // waiting.
  for (int i = 0; i < 300; ++i) h.frames(1, 0.001 * (i % 150 + 1));
  EXPECT_TRUE(director().actions().held(&held));
  held.release_actions();
  EXPECT_EQ(state(held), state(stepped));
}

// A held node that is freed takes its waiting actions along (nothing is left to catch up for);
// the others wait and run on as before.
TEST(HeldActions, FreeingAHeldNodeLeavesTheOthersAsTheyWere) {
  Harness h;
  auto bob = [] {
    return stage::repeat_forever(
        stage::sequence(stage::move_to(0.5f, {0, 1}), stage::move_to(0.3f, {0, -1})));
  };
  Node held;
  Node stepped;
  Node moving;
  held.run_action(bob());
  stepped.run_action(bob());
  {
    Node freed;
    freed.run_action(bob());
    h.frames(20);
    ASSERT_TRUE(freed.hold_actions());
    ASSERT_TRUE(held.hold_actions());
    h.frames(20);
    moving.run_action(stage::move_to(1.0f, {60, 0}));
  }
  EXPECT_EQ(director().actions().size(), 3u);
  EXPECT_TRUE(director().actions().held(&held));
  h.frames(30);
  EXPECT_EQ(moving.position(), (stage::Vec2{30, 0})) << "still stepped every pass";
  held.release_actions();
  EXPECT_EQ(state(held), state(stepped));
}

TEST(HeldActions, NotDuringTheActionPass) {
  Harness h;
  Node held;
  held.run_action(stage::repeat_forever(stage::rotate_by(1.0f, 90.0f)));
  bool accepted = true;
  Node caller;
  caller.run_action(stage::call([&] { accepted = held.hold_actions(); }));
  h.frames(1);
  EXPECT_FALSE(accepted);
  h.frames(29);
  EXPECT_NEAR(held.rotation(), 45.0f, 0.01f);
}

}  // namespace
