// Named callbacks on the gameplay scene's clock, as a component of the scene sees them.
//
// Every component schedules on the one layer's scheduler, so callbacks due in the same pass keep
// the order in which they were first scheduled, whoever scheduled them: the order of events in
// a level does not depend on how the scene is cut into components. Scheduling a key that is
// already scheduled restarts it; the key is the name of the step it runs.
#pragma once

#include <string_view>
#include <utility>

#include "stage/stage.h"

namespace game {

class Timers {
 public:
  using Callback = stage::TickFunction;
  virtual void once(std::string_view key, float delay, Callback run) = 0;
  virtual void every(std::string_view key, float interval, Callback run) = 0;
  virtual void stop(std::string_view key) = 0;

 protected:
  ~Timers() = default;
};

// The timers of one node (the scene's layer): paused with it, dropped with it.
class NodeTimers final : public Timers {
 public:
  explicit NodeTimers(stage::Node& node) : node_(node) {}
  void once(std::string_view key, float delay, Callback run) override {
    node_.schedule_once(key, delay, std::move(run));
  }
  void every(std::string_view key, float interval, Callback run) override {
    node_.schedule(key, interval, std::move(run));
  }
  void stop(std::string_view key) override { node_.unschedule(key); }

 private:
  stage::Node& node_;
};

}  // namespace game
