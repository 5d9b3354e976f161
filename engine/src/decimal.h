// Engine-internal: decimal text <-> floating point, written with the C library only so that it
// behaves the same on every toolchain the engine is built with (not every standard library we
// build against has the floating-point <charconv> conversions). The program never changes its
// locale, so the C library reads and writes '.' as the decimal point.
#pragma once

#include <optional>
#include <string_view>

namespace stage::detail {

// The shortest decimal that reads back as `value`, read as a double: 0.001f gives exactly the
// double nearest 0.001 rather than the float's binary value widened bit for bit.
double shortest_decimal(float value);

// Reads the whole of `text` as a finite decimal number. Refuses what a strict parser would: empty
// text, leading or trailing spaces, a leading '+', hexadecimal, infinities and NaN.
bool parse_decimal(std::string_view text, double& value);

// Reads the whole of `text` as a stored whole number: decimal digits with an optional leading
// '-', within the 32-bit range. Everything else (empty text, spaces, '+', hexadecimal, exponents,
// fractions) is refused. Every store reads its values with this one rule.
std::optional<int> parse_int32(std::string_view text);

}  // namespace stage::detail
