// Steps the actions of every node. Callbacks inside actions may run or stop actions and remove
// nodes while the manager is stepping: stopped entries are only marked, and new ones wait in a
// side list until the pass is over.
#include "stage/action_manager.h"

#include <algorithm>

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

}  // namespace

void ActionManager::run(Node* target, ActionPtr action) {
  if (target == nullptr || !action) return;
  action->start(*target);
  const std::size_t needed = entries_.size() + added_during_step_.size() + 1;
  // During a pass `entries_` must keep its storage (the pass holds pointers into it); the new
  // entry waits in the side list, which may grow.
  if (!stepping_) make_room(entries_, needed);
  make_room(added_during_step_, needed);
  make_room(trash_, needed);
  const bool forever = detail::runs_forever(*action);
  Entry entry{target, std::move(action), true, forever};
  if (stepping_) {
    added_during_step_.push_back(std::move(entry));
  } else {
    entries_.push_back(std::move(entry));
  }
}

void ActionManager::stop_all(const Node* target) {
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

void ActionManager::step(float dt) {
  stepping_ = true;
  // `entries_` does not grow during the pass, so `alive` flags keep their addresses.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.alive) continue;
    detail::current_run_flag() = &e.alive;
    e.action->step(dt);
    detail::current_run_flag() = nullptr;
    if (e.alive && !e.forever && e.action->done()) {
      e.alive = false;
      needs_compact_ = true;
    }
  }
  stepping_ = false;
  if (needs_compact_ || !added_during_step_.empty()) compact();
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
  make_room(entries_, entries_.size() + added_during_step_.size());
  for (Entry& e : added_during_step_) {
    if (e.alive) {
      entries_.push_back(std::move(e));
    } else {
      trash_.push_back(std::move(e.action));
    }
  }
  added_during_step_.clear();
  // Destroying an action may stop further actions (and land here again); pop one at a time so
  // that the re-entrant call always sees consistent lists.
  while (!trash_.empty()) {
    ActionPtr doomed = std::move(trash_.back());
    trash_.pop_back();
    doomed.reset();
  }
}

void ActionManager::clear() {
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
