// Engine-internal: lets composite actions notice that the action they belong to was stopped by a
// callback they ran (stop_all_actions, removing the node), so they run nothing further.
#pragma once

#include <cstdint>
#include <optional>

namespace stage {
class Action;
}

namespace stage::detail {

// The run flag of the top-level action the manager is stepping right now, or nullptr.
inline const bool*& current_run_flag() {
  static const bool* flag = nullptr;
  return flag;
}

inline bool current_action_stopped() {
  const bool* flag = current_run_flag();
  return flag != nullptr && !*flag;
}

// True for an action that never finishes (a repeat-forever), whose `done` need not be asked.
bool runs_forever(const Action& action);

// Actions that may wait while their node is out of view (ActionManager::hold): repeats of timed
// actions that set their node's properties and nothing else. Gives the properties such an action
// sets (ActionProperty bits), or nullopt for any other action.
std::optional<unsigned> properties_when_waiting(const Action& action);
// Catches a waiting action up by `passes` passes of `dt`, leaving its last update out.
void coast(Action& action, float dt, std::uint64_t passes);
// Applies the update `coast` left out.
void refresh(Action& action);

}  // namespace stage::detail
