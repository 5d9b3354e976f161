// A callback that reschedules its own key while it runs: the running function must live to the
// end of its call (its captures included), and the replacement takes over a full interval later.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stage/director.h"
#include "stage/node.h"
#include "stage_null/harness.h"

namespace {

using stage::director;
using stage::testing::Harness;

TEST(SchedulerRestart, ACallbackReplacingItselfFinishesItsCallAndTheLastReplacementWins) {
  Harness h;
  stage::Node owner;
  std::vector<std::string> calls;
  // Captures on the heap, so a function destroyed while it runs is caught (and seen as garbage).
  auto first_name = std::make_shared<std::string>("first");
  owner.schedule("tick", 0.25f, [&, first_name](float) {
    calls.push_back(*first_name);
    if (calls.size() < 3) return;
    auto second_name = std::make_shared<std::string>("second");
    owner.schedule("tick", 1.0f, [&, second_name](float) { calls.push_back(*second_name); });
    owner.schedule("tick", 0.5f, [&](float) { calls.push_back("third"); });
    calls.push_back(*first_name + " again");  // still alive after replacing itself
  });
  first_name.reset();
  h.advance(0.75);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "first", "first again"}));
  h.advance(0.45);
  EXPECT_EQ(calls.size(), 4u) << "the replacement waits a full interval";
  h.advance(0.1);
  EXPECT_EQ(calls.back(), "third");
  h.advance(1.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "first", "first again", "third",
                                             "third", "third"}));
  EXPECT_EQ(director().scheduler().size(), 1u);
}

}  // namespace
