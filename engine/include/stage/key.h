// Keyboard keys as the engine names them: every key a backend reports, whatever game runs.
// A game says which of them it listens to by installing a KeyMap on the director; keys outside
// it are neither recorded nor handed to scenes, and the backends let them keep their usual
// meaning (a browser's reload, a desktop's shortcuts).
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace stage {

// Android's back button arrives as Escape.
enum class Key : std::uint8_t {
  Escape,
  Enter,
  Space,
  Tab,
  Backspace,
  Delete,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::F12) + 1;

// The key's name in scripts and recordings: "escape", "enter", "space", "left", "m", "7", "f9".
std::string_view key_name(Key key);
// The key of a name as key_name spells it; nothing for any other word.
std::optional<Key> key_named(std::string_view name);

// The keys a game listens to.
class KeyMap {
 public:
  KeyMap() = default;
  KeyMap(std::initializer_list<Key> keys) {
    for (Key key : keys) add(key);
  }
  void add(Key key) { keys_.set(static_cast<std::size_t>(key)); }
  bool contains(Key key) const { return keys_.test(static_cast<std::size_t>(key)); }
  bool empty() const { return keys_.none(); }
  // Every key: for test rigs and tools that hear whatever is pressed.
  static KeyMap every() {
    KeyMap map;
    map.keys_.set();
    return map;
  }

 private:
  std::bitset<kKeyCount> keys_;
};

}  // namespace stage
