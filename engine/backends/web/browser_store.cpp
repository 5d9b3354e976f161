#include "stage_web/browser_store.h"

#include <emscripten.h>

#include <optional>
#include <string>

#include "stage/log.h"

namespace stage::web {
namespace {

constexpr std::string_view kTag = "store";

// The bodies are JavaScript, which the C++ formatter would break.
// clang-format off

// Copies the entry's text into `out` (`size` bytes, always terminated) and answers its length
// in bytes, which may exceed what fits; -1 when absent, -2 when storage cannot be used at all.
EM_JS(int, stage_web_store_read, (const char* name_ptr, char* out, int size), {
  const name = UTF8ToString(name_ptr);
  let text = null;
  try {
    text = Module.stageSaves ? Module.stageSaves.get(name) : window.localStorage.getItem(name);
  } catch (e) {
    return -2;
  }
  if (typeof text !== "string") return -1;
  stringToUTF8(text, out, size);
  return lengthBytesUTF8(text);
});

// Hands one entry over to the page; without the page's store, writes it to localStorage and
// answers 0 when the browser refused.
EM_JS(int, stage_web_store_write, (const char* name_ptr, int value), {
  const name = UTF8ToString(name_ptr);
  try {
    if (Module.stageSaves) {
      Module.stageSaves.set(name, String(value));
    } else {
      window.localStorage.setItem(name, String(value));
    }
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, stage_web_store_commit, (), {
  if (Module.stageSaves) Module.stageSaves.commit();
});

// 0 none, 1 full, 2 blocked, 3 other, as SaveProblem orders them.
EM_JS(int, stage_web_store_problem, (), {
  return Module.stageSaves ? Module.stageSaves.problem() : 0;
});

// clang-format on

}  // namespace

BrowserStore::BrowserStore(std::string prefix) : prefix_(std::move(prefix)) {}

int BrowserStore::get_int(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) return it->second;
  const std::string name = prefix_ + std::string(key);
  // Far longer than any 32-bit number: a longer text is damaged whatever it holds.
  char text[64];
  const int length = stage_web_store_read(name.c_str(), text, sizeof text);
  std::optional<int> value;
  if (length >= 0) {
    if (length < static_cast<int>(sizeof text))
      value = parse_stored_int({text, static_cast<std::size_t>(length)});
    if (!value) {
      log_warning(kTag, "damaged stored value \"" + std::string(text) + "\" for " + name +
                            "; the key starts afresh");
    }
  } else if (length == -2 && !reported_failure_) {
    reported_failure_ = true;
    log_warning(kTag, "the browser's storage cannot be read; progress lasts this visit");
  }
  if (!value) absent_.emplace(key);
  values_.emplace(std::string(key), value.value_or(0));
  return value.value_or(0);
}

bool BrowserStore::contains(std::string_view key) {
  get_int(key);
  return absent_.find(key) == absent_.end();
}

void BrowserStore::set_int(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), value).first;
  it->second = value;
  dirty_.insert(std::string(key));
  if (const auto absent = absent_.find(key); absent != absent_.end()) absent_.erase(absent);
}

void BrowserStore::flush() {
  for (auto it = dirty_.begin(); it != dirty_.end();) {
    const std::string name = prefix_ + *it;
    if (!stage_web_store_write(name.c_str(), values_[*it])) {
      if (!reported_failure_) {
        reported_failure_ = true;
        log_warning(kTag, "the browser refused to save progress; it lasts this visit");
      }
      ++it;  // kept dirty: the next flush tries again
      continue;
    }
    it = dirty_.erase(it);
  }
  stage_web_store_commit();
}

SaveProblem BrowserStore::save_problem() const {
  if (!dirty_.empty()) return SaveProblem::Blocked;  // the page refused to take them at all
  switch (stage_web_store_problem()) {
    case 0:
      return SaveProblem::None;
    case 1:
      return SaveProblem::DiskFull;
    case 2:
      return SaveProblem::Blocked;
    default:
      return SaveProblem::Other;
  }
}

}  // namespace stage::web
