// The keys' names, in the order of the Key enumeration.
#include "stage/key.h"

#include <array>

namespace stage {
namespace {

// Translates keys to names and back through one table, in which a key's numeric value is the index
// of its name. Inserting or moving a name therefore has to go together with the same change in the
// enumeration.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "escape", "enter", "space", "tab",    "backspace", "delete", "left", "right", "up",
    "down",   "home",  "end",   "pageup", "pagedown",  "a",      "b",    "c",     "d",
    "e",      "f",     "g",     "h",      "i",         "j",      "k",    "l",     "m",
    "n",      "o",     "p",     "q",      "r",         "s",      "t",    "u",     "v",
    "w",      "x",     "y",     "z",      "0",         "1",      "2",    "3",     "4",
    "5",      "6",     "7",     "8",      "9",         "f1",     "f2",   "f3",    "f4",
    "f5",     "f6",    "f7",    "f8",     "f9",        "f10",    "f11",  "f12",
};

}  // namespace

std::string_view key_name(Key key) {
  const auto index = static_cast<std::size_t>(key);
  // A value outside the table, negative ones included after the cast, gives an empty name.
  return index < kNames.size() ? kNames[index] : std::string_view();
}

// The match is exact: "Enter" finds nothing.
std::optional<Key> key_named(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Key>(i);
  }
  return std::nullopt;
}

}  // namespace stage
