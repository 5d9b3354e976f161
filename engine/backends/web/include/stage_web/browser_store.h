// The key-value store of the page: one localStorage entry per key, named prefix + key, holding
// the value as decimal text. Writes are kept in memory until `flush` writes them through. Where
// the browser refuses storage (disabled, private mode, full) the store keeps working in memory
// and says so once in the log.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "stage/store.h"

namespace stage::web {

class LocalStorageStore : public KeyValueStore {
 public:
  explicit LocalStorageStore(std::string prefix);
  int get_int(std::string_view key) override;
  bool contains(std::string_view key) override;
  void set_int(std::string_view key, int value) override;
  void flush() override;
  const std::string& prefix() const { return prefix_; }

 private:
  std::string prefix_;
  std::map<std::string, int, std::less<>> values_;  // read or written so far
  std::set<std::string, std::less<>> dirty_;
  std::set<std::string, std::less<>> absent_;  // read and found absent (or not a number)
  bool reported_failure_ = false;
};

}  // namespace stage::web
