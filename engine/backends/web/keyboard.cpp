// DOM key-down events and the host's back function, to the director.
#include "stage_web/keyboard.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "stage/director.h"

namespace stage::web {
namespace {

// `key` is the DOM KeyboardEvent.key value: a letter or digit as typed, or a key's name.
std::optional<Key> engine_key(const char* key) {
  if (key[0] != '\0' && key[1] == '\0') {
    const char c = key[0];
    if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
    if (c == ' ') return Key::Space;
    return std::nullopt;
  }
  if (key[0] == 'F' && key[1] >= '1' && key[1] <= '9') {
    const int number = std::atoi(key + 1);
    if (number >= 1 && number <= 12)
      return static_cast<Key>(static_cast<int>(Key::F1) + number - 1);
  }
  struct Named {
    const char* dom;
    Key key;
  };
  static constexpr Named kNamed[] = {
      {"Escape", Key::Escape},       {"Enter", Key::Enter},   {"Tab", Key::Tab},
      {"Backspace", Key::Backspace}, {"Delete", Key::Delete}, {"ArrowLeft", Key::Left},
      {"ArrowRight", Key::Right},    {"ArrowUp", Key::Up},    {"ArrowDown", Key::Down},
      {"Home", Key::Home},           {"End", Key::End},       {"PageUp", Key::PageUp},
      {"PageDown", Key::PageDown},
  };
  for (const Named& named : kNamed) {
    if (std::strcmp(key, named.dom) == 0) return named.key;
  }
  return std::nullopt;
}

// The handler's user data is the director the keys go to.
EM_BOOL on_key_down(int, const EmscriptenKeyboardEvent* event, void* user) {
  if (event->repeat || event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
  const std::optional<Key> key = engine_key(event->key);
  if (!key) return EM_FALSE;
  // A key the game took does nothing else (Space would scroll, Escape leave full screen).
  return static_cast<Director*>(user)->key_down(*key) ? EM_TRUE : EM_FALSE;
}

// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, stage_web_define_back, (const char* name, void* director), {
  window[UTF8ToString(name)] = function() {
    return Module["_stage_web_back"](director) ? true : false;
  };
});
// clang-format on

}  // namespace

void install_keyboard(Director& director, const std::string& back_function) {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &director, EM_FALSE, on_key_down);
  if (!back_function.empty()) stage_web_define_back(back_function.c_str(), &director);
}

}  // namespace stage::web

// The host's back button: Escape for the running scene; 1 when it was handled.
// `director` is the one install_keyboard was given.
extern "C" EMSCRIPTEN_KEEPALIVE int stage_web_back(stage::Director* director) {
  return director->key_down(stage::Key::Escape) ? 1 : 0;
}
