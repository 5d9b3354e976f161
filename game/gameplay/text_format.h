// printf-style formatting of the few integer texts the gameplay labels show ("%d", "%02d/%02d",
// "LEVEL :- %d", "%02d:%02d").
#pragma once

#include <cstdio>
#include <string>

namespace game {

template <class... Ints>
std::string format_text(const char* format, Ints... values) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, format, static_cast<int>(values)...);
  if (length < 0) return {};
  return std::string(buffer, static_cast<std::size_t>(length) < sizeof buffer
                                 ? static_cast<std::size_t>(length)
                                 : sizeof buffer - 1);
}

}  // namespace game
