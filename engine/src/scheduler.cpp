// The scheduler: timed callbacks keyed by (owner node, name), fired in first-scheduled order.
#include "stage/scheduler.h"

#include <algorithm>

#include "decimal.h"

namespace stage {
namespace {

// Durations reach the scheduler as floats (0.001f, 1/60.f). Widening them bit for bit would make a
// thousand 0.001 s intervals last 1.0000000475 s and drop the last call of a long run, so they
// are read through the decimal they stand for (detail::shortest_decimal): 0.001f is 0.001 here.
//
// Float durations converted to double carry rounding noise of this order; an entry that is due
// within it counts as due, so 1000 steps of 0.001 s make exactly 1 s.
constexpr double kDueTolerance = 1e-9;

// Room reserved in every key, so that keys of up to this length are assigned without growing.
constexpr std::size_t kKeyCapacity = 47;
constexpr std::size_t kBoxesAtOnce = 128;

}  // namespace

double Scheduler::seconds_of(float value) {
  std::uint32_t bits = 0;
  static_assert(sizeof bits == sizeof value);
  __builtin_memcpy(&bits, &value, sizeof bits);
  Conversion& slot = conversions_[(bits ^ (bits >> 7) ^ (bits >> 19)) % conversions_.size()];
  // Compared bit for bit, so -0 and 0 (or two NaNs) never share an answer by accident.
  std::uint32_t slot_bits = 0;
  __builtin_memcpy(&slot_bits, &slot.value, sizeof slot_bits);
  if (!slot.known || slot_bits != bits) {
    slot.value = value;
    slot.seconds = detail::shortest_decimal(value);
    slot.known = true;
  }
  return slot.seconds;
}

void Scheduler::schedule(Node* owner, std::string_view key, float interval, bool repeat,
                         Callback callback) {
  const double seconds = std::max(0.0, seconds_of(interval));
  if (Entry* existing = find(owner, key)) {
    // Restart: a full interval from now, keeping its place in the firing order. If the entry is
    // firing right now, its callback is the function running: the new one waits beside it and
    // takes its place when the call returns.
    if (existing == firing_) {
      restarted_ = std::move(callback);
      has_restart_ = true;
    } else {
      existing->callback = std::move(callback);
    }
    existing->interval = seconds;
    existing->repeat = repeat;
    existing->elapsed = 0.0;
    existing->armed_pass = pass_;
    return;
  }
  if (spare_.empty()) {
    // Boxes are made in bulk, as many again as exist (at least kBoxesAtOnce), so that the few
    // timers a scene adds while it runs find boxes ready. Keys of up to kKeyCapacity
    // characters then fit without growing.
    const std::size_t more = std::max(kBoxesAtOnce, boxes_);
    boxes_ += more;
    spare_.reserve(boxes_);
    entries_.reserve(boxes_);
    for (std::size_t i = 0; i < more; ++i) {
      auto box = std::make_unique<Entry>();
      box->key.reserve(kKeyCapacity);
      box->alive = false;
      spare_.push_back(std::move(box));
    }
  }
  std::unique_ptr<Entry> entry = std::move(spare_.back());
  spare_.pop_back();
  entry->owner = owner;
  entry->key.assign(key);  // a reused entry keeps its key's capacity
  entry->callback = std::move(callback);
  entry->interval = seconds;
  entry->elapsed = 0.0;
  entry->repeat = repeat;
  entry->alive = true;
  entry->order = next_order_++;
  entry->armed_pass = pass_;
  entries_.push_back(std::move(entry));
}

void Scheduler::unschedule(const Node* owner, std::string_view key) {
  Entry* entry = find(owner, key);
  if (entry == nullptr) return;
  entry->alive = false;
  needs_compact_ = true;
  if (!in_pass_) compact();
}

void Scheduler::unschedule_all(const Node* owner) {
  bool any = false;
  for (auto& entry : entries_) {
    if (entry->alive && entry->owner == owner) {
      entry->alive = false;
      any = true;
    }
  }
  if (!any) return;
  needs_compact_ = true;
  if (!in_pass_) compact();
}

bool Scheduler::is_scheduled(const Node* owner, std::string_view key) const {
  return find(owner, key) != nullptr;
}

void Scheduler::step(float dt) {
  const double seconds = std::max(0.0, seconds_of(dt));
  ++pass_;
  in_pass_ = true;
  // Entries added during the pass are appended past `count` and wait for the next pass.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (!entry.alive || entry.armed_pass == pass_) continue;
    entry.elapsed += seconds;
    fire_due(entry, seconds);
  }
  in_pass_ = false;
  if (needs_compact_) compact();
}

void Scheduler::fire_due(Entry& entry, double dt) {
  while (entry.alive && entry.armed_pass != pass_ &&
         entry.elapsed + kDueTolerance >= entry.interval) {
    const bool every_pass = entry.interval <= 0.0;
    const float argument = static_cast<float>(every_pass ? dt : entry.interval);
    if (!entry.repeat) {
      // Removed before the call, so the callback may schedule the same key afresh.
      entry.alive = false;
      needs_compact_ = true;
    } else if (every_pass) {
      entry.elapsed = 0.0;
    } else {
      entry.elapsed -= entry.interval;
    }
    // Called where it is: a restart from inside it leaves its replacement beside it (schedule),
    // and an unscheduled entry keeps its callback until the pass is over (compact).
    firing_ = &entry;
    entry.callback(argument);
    firing_ = nullptr;
    if (has_restart_) {
      has_restart_ = false;
      entry.callback = std::move(restarted_);
    }
    if (every_pass) break;
  }
}

void Scheduler::clear() {
  if (in_pass_) {
    for (auto& entry : entries_) entry->alive = false;
    needs_compact_ = true;
    return;
  }
  entries_.clear();
  spare_.clear();
  boxes_ = 0;
  needs_compact_ = false;
}

std::size_t Scheduler::size() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->alive; }));
}

Scheduler::Entry* Scheduler::find(const Node* owner, std::string_view key) {
  for (auto& entry : entries_) {
    if (entry->alive && entry->owner == owner && entry->key == key) return entry.get();
  }
  return nullptr;
}

const Scheduler::Entry* Scheduler::find(const Node* owner, std::string_view key) const {
  for (const auto& entry : entries_) {
    if (entry->alive && entry->owner == owner && entry->key == key) return entry.get();
  }
  return nullptr;
}

void Scheduler::compact() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i]->alive) {
      if (kept != i) entries_[kept] = std::move(entries_[i]);
      ++kept;
      continue;
    }
    // The callback's captures go now, as they would with the entry; the box stays for reuse.
    // Moving it out first lets a destructor that schedules or unschedules see consistent lists.
    Callback dropped = std::move(entries_[i]->callback);
    entries_[i]->callback = nullptr;
    entries_[i]->owner = nullptr;
    spare_.push_back(std::move(entries_[i]));
  }
  entries_.resize(kept);
  needs_compact_ = false;
}

}  // namespace stage
