// The reading of a stored number that every store shares (the desktop file and the browser's
// storage alike), so that one value means the same on every platform.
#include "decimal.h"
#include "stage/store.h"

namespace stage {

std::optional<int> parse_stored_int(std::string_view text) {
  return detail::parse_int32(text);
}

}  // namespace stage
