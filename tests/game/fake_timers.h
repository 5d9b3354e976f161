// Timers for a component of the gameplay scene tested on its own: they note what is scheduled
// and run a callback only when the test fires it, so a test steps a component call by call.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "gameplay/timers.h"

namespace game_test {

class FakeTimers final : public game::Timers {
 public:
  struct Entry {
    float seconds = 0.0f;  // the delay, or the interval of a repeating one
    bool repeats = false;
    Callback run;
  };

  void once(std::string_view key, float delay, Callback run) override {
    note(key);
    entries_[std::string(key)] = Entry{delay, false, std::move(run)};
  }
  void every(std::string_view key, float interval, Callback run) override {
    note(key);
    entries_[std::string(key)] = Entry{interval, true, std::move(run)};
  }
  void stop(std::string_view key) override {
    note(key);
    entries_.erase(std::string(key));
  }

  bool scheduled(std::string_view key) const { return entries_.count(std::string(key)) != 0; }
  const Entry& entry(std::string_view key) const { return entries_.at(std::string(key)); }
  // Runs `key` as if its time had come: a one-off is gone once it has run, a repeating one
  // stays unless it stopped or restarted itself. False when `key` is not scheduled.
  bool fire(std::string_view key) {
    auto found = entries_.find(std::string(key));
    if (found == entries_.end()) return false;
    Entry entry = std::move(found->second);
    entries_.erase(found);
    firing_ = std::string(key);
    touched_ = false;
    entry.run(entry.seconds);
    if (entry.repeats && !touched_) entries_[firing_] = std::move(entry);
    firing_.clear();
    return true;
  }

 private:
  // A callback that schedules or stops its own key while it runs has the last word on it.
  void note(std::string_view key) {
    if (key == firing_) touched_ = true;
  }

  std::map<std::string, Entry, std::less<>> entries_;
  std::string firing_;
  bool touched_ = false;
};

}  // namespace game_test
