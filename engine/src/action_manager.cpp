// Steps the actions of every node. Callbacks inside actions may run or stop actions and remove
// nodes while the manager is stepping: stopped entries are only marked, and new ones wait in a
// side list until the pass is over.
//
// Held entries (hold) stay in their place and are skipped by the pass; the pass only notes its
// frame length. Catching one up coasts it through the passes it missed, in the order of the
// entries, and applies the last update: the same floats as stepping, because such an action
// reads and sets its own node's properties alone and each property has one action setting it.
#include "stage/action_manager.h"

#include <algorithm>
#include <cstring>

#include "action_context.h"
#include "stage/node.h"

namespace stage {

namespace {

// Lists grow in big steps (a scene runs a few hundred actions), so starting an action in a
// steady scene does not allocate.
constexpr std::size_t kMinimumCapacity = 256;

template <class T>
void make_room(std::vector<T>& list, std::size_t needed) {
  if (list.capacity() < needed) list.reserve(std::max(kMinimumCapacity, 2 * needed));
}

// Frame lengths noted for held entries before they are all caught up at once (the fixed-step
// loop has one length, so one run is the rule).
constexpr std::size_t kRunCapacity = 64;

bool same_bits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

void ActionManager::run(Node* target, ActionPtr action) {
  if (target == nullptr || !action) return;
  // A new action starts from the node's state now, so what waited catches up first.
  if (held_count_ > 0) release_entries(target);
  action->start(*target);
  const std::size_t needed = entries_.size() + added_during_step_.size() + 1;
  // During a pass `entries_` must keep its storage (the pass holds pointers into it); the new
  // entry waits in the side list, which may grow.
  if (!stepping_) make_room_for_entries(needed);
  make_room(added_during_step_, needed);
  make_room(trash_, needed);
  const bool forever = detail::runs_forever(*action);
  const bool quiet = detail::properties_when_waiting(*action).has_value();
  Entry entry{target, std::move(action), true, forever, quiet};
  if (stepping_) {
    added_during_step_.push_back(std::move(entry));
  } else {
    entries_.push_back(std::move(entry));
    if (held_count_ > 0) {
      // The entries that had no stepped entry after them now have this one.
      const auto last = static_cast<std::uint32_t>(entries_.size());
      next_stepped_[last - 1] = last;
      next_stepped_.push_back(last);
    }
  }
}

void ActionManager::stop_all(const Node* target) {
  // The node keeps the state its actions reached, as if they had been stepped all along.
  if (held_count_ > 0) release_entries(target);
  bool any = false;
  for (auto* list : {&entries_, &added_during_step_}) {
    for (Entry& e : *list) {
      if (e.alive && e.target == target) {
        e.alive = false;
        any = true;
      }
    }
  }
  if (!any) return;
  needs_compact_ = true;
  if (!stepping_) compact();
}

std::size_t ActionManager::count(const Node* target) const {
  std::size_t n = 0;
  for (const auto* list : {&entries_, &added_during_step_}) {
    for (const Entry& e : *list) {
      if (e.alive && e.target == target && !e.action->done()) ++n;
    }
  }
  return n;
}

bool ActionManager::hold(const Node* target) {
  if (target == nullptr || stepping_) return false;
  unsigned properties = 0;
  bool any = false;
  for (const Entry& e : entries_) {
    if (!e.alive || e.target != target) continue;
    if (e.held) return true;  // a node's entries are held and released together
    const std::optional<unsigned> sets = detail::properties_when_waiting(*e.action);
    if (!sets || (*sets & properties) != 0) return false;
    properties |= *sets;
    any = true;
  }
  if (!any) return false;
  if (runs_.capacity() < kRunCapacity) runs_.reserve(kRunCapacity);
  for (Entry& e : entries_) {
    if (!e.alive || e.target != target) continue;
    e.held = true;
    e.held_from = pass_ + 1;
    ++held_count_;
  }
  index_stepped_entries();
  return true;
}

void ActionManager::make_room_for_entries(std::size_t needed) {
  make_room(entries_, needed);
  if (next_stepped_.capacity() < entries_.capacity() + 1) {
    next_stepped_.reserve(entries_.capacity() + 1);
  }
}

void ActionManager::index_stepped_entries() {
  // A pass under way goes on through the index, so it stays valid to the end of the pass.
  if (held_count_ == 0 && !stepping_) return;
  const std::size_t n = entries_.size();
  next_stepped_.resize(n + 1);
  auto following = static_cast<std::uint32_t>(n);
  for (std::size_t i = n; i-- > 0;) {
    next_stepped_[i] = following;
    if (!entries_[i].held) following = static_cast<std::uint32_t>(i);
  }
  next_stepped_[n] = static_cast<std::uint32_t>(n);
  first_stepped_ = following;
}

void ActionManager::drop_all(const Node* target) {
  if (held_count_ > 0) {
    bool dropped = false;
    for (Entry& e : entries_) {
      if (!e.held || e.target != target) continue;
      e.held = false;
      --held_count_;
      dropped = true;
    }
    if (held_count_ == 0) runs_.clear();
    if (dropped) index_stepped_entries();
  }
  stop_all(target);
}

void ActionManager::release(const Node* target) {
  if (target != nullptr && held_count_ > 0) release_entries(target);
}

bool ActionManager::held(const Node* target) const {
  if (held_count_ == 0) return false;
  return std::any_of(entries_.begin(), entries_.end(),
                     [target](const Entry& e) { return e.held && e.target == target; });
}

void ActionManager::catch_up(Entry& entry, std::uint64_t last_pass) {
  if (last_pass < entry.held_from) return;
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    const std::uint64_t run_last = r + 1 < runs_.size() ? runs_[r + 1].first_pass - 1 : pass_;
    const std::uint64_t from = std::max(entry.held_from, runs_[r].first_pass);
    const std::uint64_t to = std::min(last_pass, run_last);
    if (from <= to) detail::coast(*entry.action, runs_[r].dt, to - from + 1);
  }
  detail::refresh(*entry.action);
  entry.held_from = last_pass + 1;
}

void ActionManager::release_entries(const Node* target) {
  bool released = false;
  for (std::size_t i = 0; i < entries_.size() && held_count_ > 0; ++i) {
    Entry& e = entries_[i];
    if (!e.held || (target != nullptr && e.target != target)) continue;
    // During a pass, an entry the pass has not reached yet is stepped by it after this.
    catch_up(e, stepping_ && i > stepping_index_ ? pass_ - 1 : pass_);
    e.held = false;
    --held_count_;
    released = true;
  }
  if (held_count_ == 0) runs_.clear();
  if (released) index_stepped_entries();
}

void ActionManager::step(float dt) {
  ++pass_;
  if (held_count_ > 0 && (runs_.empty() || !same_bits(runs_.back().dt, dt))) {
    if (runs_.size() == kRunCapacity) {
      // Too many different lengths noted: catch every held entry up, and go on holding it.
      for (Entry& e : entries_) {
        if (e.held) catch_up(e, pass_ - 1);
      }
      runs_.clear();
    }
    runs_.push_back(Run{dt, pass_});
  }
  stepping_ = true;
  // `entries_` does not grow during the pass, so `alive` flags keep their addresses.
  if (held_count_ == 0) {
    for (std::size_t i = 0; i < entries_.size(); ++i) step_entry(i, dt);
  } else {
    // A callback may release entries on the way, which updates the index.
    for (std::size_t i = first_stepped_; i < entries_.size(); i = next_stepped_[i]) {
      step_entry(i, dt);
    }
  }
  stepping_ = false;
  if (needs_compact_ || !added_during_step_.empty()) compact();
}

void ActionManager::step_entry(std::size_t i, float dt) {
  Entry& e = entries_[i];
  if (!e.alive || e.held) return;
  if (e.quiet) {
    // No callback can run, so none can ask where the pass is or stop this entry.
    e.action->step(dt);
    return;
  }
  stepping_index_ = i;
  detail::current_run_flag() = &e.alive;
  e.action->step(dt);
  detail::current_run_flag() = nullptr;
  if (e.alive && !e.forever && e.action->done()) {
    e.alive = false;
    needs_compact_ = true;
  }
}

void ActionManager::compact() {
  needs_compact_ = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].alive) {
      if (kept != i) entries_[kept] = std::move(entries_[i]);
      ++kept;
    } else {
      trash_.push_back(std::move(entries_[i].action));
    }
  }
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
  make_room_for_entries(entries_.size() + added_during_step_.size());
  for (Entry& e : added_during_step_) {
    if (e.alive) {
      entries_.push_back(std::move(e));
    } else {
      trash_.push_back(std::move(e.action));
    }
  }
  added_during_step_.clear();
  index_stepped_entries();
  // Destroying an action may stop further actions (and land here again); pop one at a time so
  // that the re-entrant call always sees consistent lists.
  while (!trash_.empty()) {
    ActionPtr doomed = std::move(trash_.back());
    trash_.pop_back();
    doomed.reset();
  }
}

void ActionManager::clear() {
  if (held_count_ > 0) release_entries(nullptr);
  for (auto* list : {&entries_, &added_during_step_}) {
    for (Entry& e : *list) e.alive = false;
  }
  needs_compact_ = true;
  if (!stepping_) compact();
}

std::size_t ActionManager::size() const {
  std::size_t n = 0;
  for (const auto* list : {&entries_, &added_during_step_}) {
    for (const Entry& e : *list) n += e.alive ? 1 : 0;
  }
  return n;
}

}  // namespace stage
