// The scheduler's callback holder: small callables stay inline, large ones are boxed, empty
// ones read as no callback, and moving hands the callable over exactly once.
#include "stage/tick_function.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace {

using stage::TickFunction;

TEST(TickFunction, CallsSmallAndLargeCallablesAndReleasesTheirCaptures) {
  auto shared = std::make_shared<int>(0);
  {
    TickFunction small = [shared](float t) { *shared += static_cast<int>(t); };
    // 200 bytes of captured data make this callable too large to be held inline.
    std::array<char, 200> big_payload{};
    big_payload[0] = 5;
    TickFunction big = [shared, big_payload](float t) {
      *shared += big_payload[0] * static_cast<int>(t);
    };
    small(2.0f);
    big(3.0f);
    // small adds 2, and big adds 5 * 3 = 15.
    EXPECT_EQ(*shared, 2 + 15);
    // One reference is the local variable and one sits in each callable, so storing a lambda
    // leaves no extra copy of its captures behind.
    EXPECT_EQ(shared.use_count(), 3);
  }
  EXPECT_EQ(shared.use_count(), 1) << "both captures were destroyed";
}

TEST(TickFunction, EmptySourcesAreNoCallback) {
  EXPECT_FALSE(TickFunction{});
  EXPECT_FALSE(TickFunction{nullptr});
  // An empty std::function is a callable type but throws when called, so the holder must look
  // inside it rather than trust the type.
  EXPECT_FALSE(TickFunction{std::function<void(float)>{}});
  void (*none)(float) = nullptr;
  EXPECT_FALSE(TickFunction{none});
  EXPECT_TRUE(TickFunction{std::function<void(float)>{[](float) {}}});
}

TEST(TickFunction, MovingHandsOverOnceAndAssigningNullReleases) {
  for (const bool boxed : {false, true}) {
    SCOPED_TRACE(boxed ? "boxed" : "inline");
    auto shared = std::make_shared<int>(0);
    std::array<char, 100> padding{};
    TickFunction a;
    if (boxed) {
      // padding is all zeros, so both variants add 1 per call and differ only in size.
      a = [shared, padding](float) { *shared += 1 + padding[0]; };
    } else {
      a = [shared](float) { *shared += 1; };
    }
    TickFunction b = std::move(a);
    EXPECT_FALSE(a);  // NOLINT: checking the moved-from state on purpose
    b(0.0f);
    TickFunction c;
    c = std::move(b);
    c(0.0f);
    EXPECT_EQ(*shared, 2);
    // After two moves there are still just two references, the local one and the one in c; a and b
    // hold none.
    EXPECT_EQ(shared.use_count(), 2);
    c = nullptr;
    EXPECT_FALSE(c);
    EXPECT_EQ(shared.use_count(), 1);
  }
}

}  // namespace
