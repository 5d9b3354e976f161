#include "decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace stage::detail {

double shortest_decimal(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char text[32];
  // A float needs at most 9 significant digits to read back exactly.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    // 0.1f stops at one digit, because "0.1" already reads back as the same float.
    if (std::strtof(text, nullptr) == value) break;
  }
  return std::strtod(text, nullptr);
}

bool parse_decimal(std::string_view text, double& value) {
  if (text.empty() || text.size() >= 64) return false;
  const char first = text.front();
  // The loop below lets '+' through for exponents such as 1e+5, so a leading one must be refused
  // here.
  if (first != '-' && first != '.' && (first < '0' || first > '9')) return false;
  for (const char ch : text) {
    const bool allowed =
        (ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '+' || ch == 'e' || ch == 'E';
    if (!allowed) return false;  // spaces, hexadecimal, "inf", "nan"
  }
  char copy[64];
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  char* stop = nullptr;
  const double parsed = std::strtod(copy, &stop);
  // "1e" stops short of the end and 1e999 overflows to infinity; both are refused with `value`
  // untouched.
  if (stop != copy + text.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

std::optional<int> parse_int32(std::string_view text) {
  // from_chars takes a leading '-' but no '+', spaces or base prefix: the strictness we want.
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace stage::detail
