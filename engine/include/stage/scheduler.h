// Timed callbacks keyed by (owner node, name).
//
// The rules the game depends on:
//  1. An interval shorter than the frame fires once for every whole interval that passed
//     (0.001 s gives 1000 calls per second of play), leftover time carried to the next pass.
//  2. Scheduling a key that is already scheduled restarts it: its next call comes one full
//     interval (or delay) later.
//  3. Callbacks due in the same pass run in the order their keys were first scheduled.
//  4. A callback scheduled during a pass first runs in a later pass; delay 0 means the next pass.
//  5. A callback may unschedule itself or others, and remove nodes, safely.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stage/tick_function.h"

namespace stage {

class Node;

// The director's timed callbacks, following the rules above.
class Scheduler {
 public:
  // A callback gets the seconds since it last ran.
  using Callback = TickFunction;

  // Schedules `callback` for (`owner`, `key`) every `interval` seconds, or once after it when not
  // `repeat`; an existing key restarts.
  void schedule(Node* owner, std::string_view key, float interval, bool repeat, Callback callback);
  // Cancels (`owner`, `key`).
  void unschedule(const Node* owner, std::string_view key);
  // Cancels every callback of `owner`.
  void unschedule_all(const Node* owner);
  // True while (`owner`, `key`) is scheduled.
  bool is_scheduled(const Node* owner, std::string_view key) const;
  // Runs one pass: every live entry gains `dt` and fires as often as it is due. Entries made or
  // restarted during the pass sit it out. Times are accumulated in double precision.
  void step(float dt);
  // Drops every entry (used when the director is reset).
  void clear();
  // How many callbacks are scheduled.
  std::size_t size() const;

 private:
  struct Entry {
    Node* owner = nullptr;
    std::string key;
    Callback callback;
    double interval = 0.0;
    double elapsed = 0.0;
    bool repeat = false;
    bool alive = true;
    std::uint64_t order = 0;       // first-scheduled order, kept across restarts
    std::uint64_t armed_pass = 0;  // the pass in which it was (re)scheduled; it skips that pass
  };
  Entry* find(const Node* owner, std::string_view key);
  const Entry* find(const Node* owner, std::string_view key) const;
  void compact();

  void fire_due(Entry& entry, double dt);
  // The exact decimal value of a float duration (see scheduler.cpp), remembered for the few
  // values a game uses over and over (the frame's dt above all).
  double seconds_of(float value);

  struct Conversion {
    float value = 0.0f;
    double seconds = 0.0;
    bool known = false;
  };
  std::array<Conversion, 16> conversions_{};
  // Entries that fired their last call or were unscheduled, kept for the next schedule: a timer
  // that reschedules itself (a blink) reuses one box and its key's storage instead of
  // allocating anew.
  std::vector<std::unique_ptr<Entry>> spare_;
  std::size_t boxes_ = 0;  // entries made so far, live or spare

  // Kept sorted by `order` (new keys are appended). Entries are boxed so that a callback that is
  // running stays where it is while other callbacks schedule new keys.
  std::vector<std::unique_ptr<Entry>> entries_;
  // The entry whose callback is running, and a callback that restarted it from inside.
  Entry* firing_ = nullptr;
  Callback restarted_;
  bool has_restart_ = false;
  std::uint64_t next_order_ = 1;
  std::uint64_t pass_ = 0;
  bool in_pass_ = false;
  bool needs_compact_ = false;
};

}  // namespace stage
