// STUB: to be replaced by its owner. Every body here compiles and does nothing yet.
#include <memory>
#include <new>

#include "gameplay/play_screen.h"

void Play_Screen_1::build_rig(game::CustomerKind) {
}

namespace game {
const char* kind_prefix(int kind) {
  static constexpr const char* kPrefixes[kCustomerKindCount] = {"Girl", "Boy",  "Man",   "Woman",
                                                                "Man2", "Man3", "Woman2"};
  return (kind >= 0 && kind < kCustomerKindCount) ? kPrefixes[kind] : "";
}
}  // namespace game
