// Repeats and sequences made only of timed actions take a shorter path through each pass than
// those holding a call. The two paths must give the same floats, frame after frame: the same
// chain with a do-nothing call at its end (which adds no time) runs the general path beside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "node_state_bits.h"
#include "stage/action.h"
#include "stage/director.h"
#include "stage/node.h"
#include "stage_null/harness.h"

namespace {

using stage::ActionPtr;
using stage::Node;
using stage::testing::Harness;

using bc_test::state;

struct ChainCase {
  const char* name;
  // Builds the chain; `tail` is appended as the last step of the repeated sequence when given.
  std::function<ActionPtr(ActionPtr tail)> make;
};

ActionPtr with_tail(ActionPtr tail, ActionPtr a, ActionPtr b) {
  if (tail) return stage::sequence(std::move(a), std::move(b), std::move(tail));
  return stage::sequence(std::move(a), std::move(b));
}

const ChainCase kChains[] = {
    {"bob",
     [](ActionPtr tail) {
       return stage::repeat_forever(with_tail(std::move(tail), stage::move_to(0.5f, {299, 401}),
                                              stage::move_to(0.3f, {301, 399})));
     }},
    {"sway",
     [](ActionPtr tail) {
       return stage::repeat_forever(
           with_tail(std::move(tail), stage::rotate_by(1.5f, 3.0f), stage::rotate_by(1.5f, -3.0f)));
     }},
    {"eased_scale_and_fade",
     [](ActionPtr tail) {
       return stage::repeat_forever(
           with_tail(std::move(tail), stage::ease_back_in_out(stage::scale_to(0.25f, 0.99f, 1.0f)),
                     stage::fade_out(0.125f)));
     }},
    {"single_turn",
     [](ActionPtr tail) {
       if (tail)
         return stage::repeat_forever(
             stage::sequence(stage::rotate_by(0.1f, 7.0f), std::move(tail)));
       return stage::repeat_forever(stage::rotate_by(0.1f, 7.0f));
     }},
    {"finite_sequence",
     [](ActionPtr tail) {
       return with_tail(std::move(tail), stage::move_to(0.4f, {-5, 12}),
                        stage::scale_to(0.35f, 2.0f));
     }},
};

class TimedPath : public ::testing::TestWithParam<ChainCase> {};

TEST_P(TimedPath, GivesTheSameFloatsAsTheGeneralPath) {
  Harness h;
  Node fast;
  Node general;
  for (Node* node : {&fast, &general}) {
    node->set_position(300, 400);
    node->set_scale(1.0f);
    node->set_rotation(0.0f);
  }
  fast.run_action(GetParam().make(nullptr));
  general.run_action(GetParam().make(stage::call([] {})));
  // Frames of the usual length, odd lengths, ones that cover several loops at once, ones that
  // end exactly on a step's end (0.125 s, 0.25 s) and empty ones.
  const double lengths[] = {1.0 / 60.0, 0.125, 0.25, 0.0, 0.0371, 0.25, 1.0 / 144.0, 0.013};
  for (int i = 0; i < 3000; ++i) {
    h.frames(1, lengths[(i * 7 + i / 11) % std::size(lengths)]);
    ASSERT_EQ(state(fast), state(general)) << "frame " << i;
  }
  EXPECT_EQ(fast.running_action_count(), general.running_action_count());
}

INSTANTIATE_TEST_SUITE_P(Chains, TimedPath, ::testing::ValuesIn(kChains),
                         [](const ::testing::TestParamInfo<ChainCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
