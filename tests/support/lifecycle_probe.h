// An application that launches at once and notes the platform's lifecycle calls: "B" for each
// move to the background, "F" for each return to the foreground, in order.
#pragma once

#include <string>

#include "stage/application.h"

namespace bc_test {

class LifecycleProbe : public stage::Application {
 public:
  bool finished_launching() override { return true; }
  void entered_background() override { calls += "B"; }
  void will_enter_foreground() override { calls += "F"; }
  std::string calls;
};

}  // namespace bc_test
