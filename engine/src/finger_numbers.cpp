// The platform's touch identifiers to finger numbers, lowest free number first.
#include "stage/finger_numbers.h"

#include <algorithm>

namespace stage {

// Returns 0 when the id is already down or no number is free. With 1 and 2 held, releasing 1 gives
// the next press 1, while 2 keeps its number.
int FingerNumbers::press(std::int64_t id) {
  if (find(id) != 0) return 0;
  for (std::size_t i = 0; i < used_.size(); ++i) {
    if (!used_[i]) {
      used_[i] = true;
      ids_[i] = id;
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

int FingerNumbers::find(std::int64_t id) const {
  for (std::size_t i = 0; i < used_.size(); ++i) {
    // release() leaves the old id in ids_, so an entry counts only while its used_ flag is set.
    if (used_[i] && ids_[i] == id) return static_cast<int>(i) + 1;
  }
  return 0;
}

int FingerNumbers::release(std::int64_t id) {
  const int number = find(id);
  if (number != 0) used_[static_cast<std::size_t>(number - 1)] = false;
  return number;
}

bool FingerNumbers::empty() const {
  return std::none_of(used_.begin(), used_.end(), [](bool used) { return used; });
}

}  // namespace stage
