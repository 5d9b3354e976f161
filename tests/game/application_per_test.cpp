// Every test of this binary starts without an application: one that a test launched through the
// native entry point is destroyed when that test ends. Left alive it would go on hearing the
// director of the tests after it (a later view held upright would stop their clocks as the
// background does), so that a test passed alone and failed after another.
#include <gtest/gtest.h>

#include "app/native_entry.h"

namespace {

class EndsTheApplication : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { game_native_exit(); }
};

// Registered before gtest's main runs the tests; gtest owns the listener.
const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new EndsTheApplication);
  return true;
}();

}  // namespace
