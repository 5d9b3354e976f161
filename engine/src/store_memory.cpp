// The in-memory store used by tests: values plus a log of every write and flush, so a test can
// check that each write is followed by its flush.
#include "stage/store.h"

namespace stage {

int MemoryStore::get_int(std::string_view key) {
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

bool MemoryStore::contains(std::string_view key) {
  return values_.find(key) != values_.end();
}

void MemoryStore::set_int(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
  events_.push_back({Event::Kind::Write, std::string(key), value});
}

void MemoryStore::flush() {
  events_.push_back({Event::Kind::Flush, {}, 0});
  problem_ = failing_;
}

std::optional<int> MemoryStore::stored(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

}  // namespace stage
