// The key-value store of the page: one entry per key, named prefix + key, holding the value as
// decimal text. The page keeps the entries (Module.stageSaves: read into memory before the
// game starts, made durable on commit, see web/progress_db.js); a page without that object
// gets localStorage alone. Reads come from memory; `flush` hands every changed value over and
// commits. A stored text that is not a plain 32-bit decimal is damage: warned about once and
// read as absent, so the game gives the key its start value.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "stage/store.h"

namespace stage::web {

class BrowserStore : public KeyValueStore {
 public:
  explicit BrowserStore(std::string prefix);
  int get_int(std::string_view key) override;
  bool contains(std::string_view key) override;
  void set_int(std::string_view key, int value) override;
  void flush() override;
  // Asks the page: a flush that has not reached durable storage yet is no problem until a
  // write of it failed.
  SaveProblem save_problem() const override;
  const std::string& prefix() const { return prefix_; }

 private:
  std::string prefix_;
  std::map<std::string, int, std::less<>> values_;  // read or written so far
  std::set<std::string, std::less<>> dirty_;
  std::set<std::string, std::less<>> absent_;  // read and found absent (or damaged)
  bool reported_failure_ = false;
};

}  // namespace stage::web
