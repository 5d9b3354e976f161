#include "stage_web/local_storage_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "stage/log.h"

namespace stage::web {
namespace {

// The bodies are JavaScript, where the formatter would split "===".
// clang-format off
// Reads one entry: 1 and *out when present and a whole number, 0 when absent or not a number,
// -1 when storage cannot be used at all.
// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(int, stage_web_storage_read, (const char* name_ptr, int* out), {
  try {
    const text = window.localStorage.getItem(UTF8ToString(name_ptr));
    if (text === null) return 0;
    const value = Number(text);
    if (!Number.isInteger(value) || value < -2147483648 || value > 2147483647) return 0;
    HEAP32[out >> 2] = value;
    return 1;
  } catch (e) {
    return -1;
  }
});
// clang-format on

// Writes one entry; 0 when the browser refused.
// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(int, stage_web_storage_write, (const char* name_ptr, int value), {
  try {
    window.localStorage.setItem(UTF8ToString(name_ptr), String(value));
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on
// clang-format on

}  // namespace

LocalStorageStore::LocalStorageStore(std::string prefix) : prefix_(std::move(prefix)) {}

int LocalStorageStore::get_int(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) return it->second;
  int value = 0;
  const std::string name = prefix_ + std::string(key);
  const int found = stage_web_storage_read(name.c_str(), &value);
  if (found < 0 && !reported_failure_) {
    reported_failure_ = true;
    log_warning("store", "the browser's local storage cannot be read; progress lasts this visit");
  }
  if (found <= 0) {
    value = 0;
    absent_.emplace(key);
  }
  values_.emplace(std::string(key), value);
  return value;
}

bool LocalStorageStore::contains(std::string_view key) {
  get_int(key);
  return absent_.find(key) == absent_.end();
}

void LocalStorageStore::set_int(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), value).first;
  it->second = value;
  dirty_.insert(std::string(key));
  if (const auto absent = absent_.find(key); absent != absent_.end()) absent_.erase(absent);
}

void LocalStorageStore::flush() {
  for (auto it = dirty_.begin(); it != dirty_.end();) {
    const std::string name = prefix_ + *it;
    if (!stage_web_storage_write(name.c_str(), values_[*it])) {
      if (!reported_failure_) {
        reported_failure_ = true;
        log_warning("store", "the browser refused to save progress; it lasts this visit");
      }
      ++it;  // kept dirty: the next flush tries again
      continue;
    }
    it = dirty_.erase(it);
  }
}

}  // namespace stage::web
