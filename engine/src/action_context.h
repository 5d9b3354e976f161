// Engine-internal: lets composite actions notice that the action they belong to was stopped by a
// callback they ran (stop_all_actions, removing the node), so they run nothing further.
#pragma once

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

}  // namespace stage::detail
