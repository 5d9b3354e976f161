// Builds one JSON object of named fields; nodes use it to describe their state to the headless
// runner. Strings are escaped; lists are of numbers, of strings or of objects that other writers
// built.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace stage {

// Builds the fields of a JSON object, in the order they are added.
class StateWriter {
 public:
  // Adds a number, a boolean, a string or a list of numbers or strings; each returns the writer.
  StateWriter& field(std::string_view name, int value);
  StateWriter& field(std::string_view name, double value);
  StateWriter& field(std::string_view name, bool value);
  StateWriter& field(std::string_view name, std::string_view value);
  StateWriter& field(std::string_view name, const char* value) {
    return field(name, std::string_view(value));
  }
  StateWriter& field(std::string_view name, const std::vector<int>& values);
  StateWriter& field(std::string_view name, const std::vector<double>& values);
  StateWriter& field(std::string_view name, const std::vector<std::string>& values);
  // Adds a list of objects, each the fields of one writer.
  StateWriter& field(std::string_view name, const std::vector<StateWriter>& objects);
  // The fields so far as the inside of a JSON object (no braces), e.g. "\"a\":1,\"b\":\"x\"".
  const std::string& body() const { return body_; }
  // The fields as a whole JSON object.
  std::string json() const { return "{" + body_ + "}"; }

 private:
  void key(std::string_view name);
  void number(double value);
  std::string body_;
};

// Escapes `text` for use inside a JSON string literal (without the quotes).
std::string json_escape(std::string_view text);

}  // namespace stage
