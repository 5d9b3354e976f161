// A tiny JSON object writer for the headless runner's state records.
#include "stage/state_writer.h"

#include <cmath>
#include <cstdio>

namespace stage {

std::string json_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (const char ch : text) {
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

void StateWriter::key(std::string_view name) {
  if (!body_.empty()) body_ += ',';
  body_ += '"';
  body_ += json_escape(name);
  body_ += "\":";
}

StateWriter& StateWriter::field(std::string_view name, int value) {
  key(name);
  body_ += std::to_string(value);
  return *this;
}

void StateWriter::number(double value) {
  if (!std::isfinite(value)) {
    // JSON has no NaN or infinity; null keeps the record parseable.
    body_ += "null";
    return;
  }
  char buffer[32];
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
  body_ += '"';
  body_ += json_escape(value);
  body_ += '"';
  return *this;
}

StateWriter& StateWriter::field(std::string_view name, const std::vector<int>& values) {
  key(name);
  body_ += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) body_ += ',';
    body_ += std::to_string(values[i]);
  }
  body_ += ']';
  return *this;
}

StateWriter& StateWriter::field(std::string_view name, const std::vector<double>& values) {
  key(name);
  body_ += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) body_ += ',';
    number(values[i]);
  }
  body_ += ']';
  return *this;
}

StateWriter& StateWriter::field(std::string_view name, const std::vector<std::string>& values) {
  key(name);
  body_ += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) body_ += ',';
    body_ += '"';
    body_ += json_escape(values[i]);
    body_ += '"';
  }
  body_ += ']';
  return *this;
}

StateWriter& StateWriter::field(std::string_view name, const std::vector<StateWriter>& objects) {
  key(name);
  body_ += '[';
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (i) body_ += ',';
    body_ += objects[i].json();
  }
  body_ += ']';
  return *this;
}

}  // namespace stage
