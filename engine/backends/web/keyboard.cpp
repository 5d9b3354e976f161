// DOM key-down events and the host's back function, to the director.
#include "stage_web/keyboard.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <optional>

#include "stage/director.h"

namespace stage::web {
namespace {

// `key` is the DOM KeyboardEvent.key value.
std::optional<Key> engine_key(const char* key) {
  if (std::strcmp(key, "Escape") == 0) return Key::Escape;
  if (std::strcmp(key, " ") == 0) return Key::Space;
  if (std::strcmp(key, "Enter") == 0) return Key::Enter;
  if (std::strcmp(key, "m") == 0 || std::strcmp(key, "M") == 0) return Key::M;
  if (std::strcmp(key, "F9") == 0) return Key::F9;
  return std::nullopt;
}

EM_BOOL on_key_down(int, const EmscriptenKeyboardEvent* event, void*) {
  if (event->repeat || event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
  const std::optional<Key> key = engine_key(event->key);
  if (!key) return EM_FALSE;
  // A key the game took does nothing else (Space would scroll, Escape leave full screen).
  return director().key_down(*key) ? EM_TRUE : EM_FALSE;
}

// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, stage_web_define_back, (const char* name), {
  window[UTF8ToString(name)] = function() {
    return Module["_stage_web_back"]() ? true : false;
  };
});
// clang-format on

}  // namespace

void install_keyboard(const std::string& back_function) {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, on_key_down);
  if (!back_function.empty()) stage_web_define_back(back_function.c_str());
}

}  // namespace stage::web

// The host's back button: Escape for the running scene; 1 when it was handled.
extern "C" EMSCRIPTEN_KEEPALIVE int stage_web_back() {
  return stage::director().key_down(stage::Key::Escape) ? 1 : 0;
}
