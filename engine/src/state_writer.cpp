// A tiny JSON object writer for the headless runner's state records.
#include "stage/state_writer.h"

#include <cmath>
#include <cstdio>

namespace stage {

// Returns the escaped text without surrounding quotes; append_quoted adds those. A quote,
// backslash or control byte grows to two or six characters, so a"b becomes a\"b.
std::string json_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (const char ch : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative, pass the c < 0x20 test
    // below and be escaped instead of copied.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          // Bytes of UTF-8 sequences pass through unchanged: JSON text is UTF-8.
          out += ch;
        }
    }
  }
  return out;
}

namespace {

void append_quoted(std::string& out, std::string_view text) {
  out += '"';
  out += json_escape(text);
  out += '"';
}

// Appends "[a,b,...]", each item written by `write`.
template <typename T, typename Write>
void append_list(std::string& out, const std::vector<T>& items, Write write) {
  out += '[';
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    write(items[i]);
  }
  out += ']';
}

}  // namespace

// Starts a member: every field overload calls this first and then appends exactly one value. An
// empty body_ marks the first member, so nothing may be put in it beforehand, or a stray comma
// would lead. Names are not checked for duplicates; a repeated one is written again.
void StateWriter::key(std::string_view name) {
  if (!body_.empty()) body_ += ',';
  append_quoted(body_, name);
  body_ += ':';
}

StateWriter& StateWriter::field(std::string_view name, int value) {
  key(name);
  body_ += std::to_string(value);
  return *this;
}

// Appends a bare value with no key or comma, so single fields and list items share the same
// rounding and null rule.
void StateWriter::number(double value) {
  if (!std::isfinite(value)) {
    // JSON has no NaN or infinity; null keeps the record parseable.
    body_ += "null";
    return;
  }
  char buffer[32];
  // Nine significant digits at most, trailing zeros dropped: 0.5 stays 0.5 and 1/3 becomes
  // 0.333333333. Sign, point and exponent still fit the buffer easily.
  std::snprintf(buffer, sizeof buffer, "%.9g", value);
  body_ += buffer;
}

StateWriter& StateWriter::field(std::string_view name, double value) {
  key(name);
  number(value);
  return *this;
}

StateWriter& StateWriter::field(std::string_view name, bool value) {
  key(name);
  body_ += value ? "true" : "false";
  return *this;
}

StateWriter& StateWriter::field(std::string_view name, std::string_view value) {
  key(name);
  append_quoted(body_, value);
  return *this;
}

StateWriter& StateWriter::field(std::string_view name, const std::vector<int>& values) {
  key(name);
  append_list(body_, values, [this](int value) { body_ += std::to_string(value); });
  return *this;
}

StateWriter& StateWriter::field(std::string_view name, const std::vector<double>& values) {
  key(name);
  append_list(body_, values, [this](double value) { number(value); });
  return *this;
}

StateWriter& StateWriter::field(std::string_view name, const std::vector<std::string>& values) {
  key(name);
  append_list(body_, values, [this](const std::string& value) { append_quoted(body_, value); });
  return *this;
}

StateWriter& StateWriter::field(std::string_view name, const std::vector<StateWriter>& objects) {
  key(name);
  // Each object's text goes in unquoted, as it is JSON already; escaping it would turn the nested
  // record into a string.
  append_list(body_, objects, [this](const StateWriter& object) { body_ += object.json(); });
  return *this;
}

}  // namespace stage
