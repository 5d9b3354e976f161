// The state writer's JSON: field order and types, and escaping of strings and names.
#include "stage/state_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(StateWriter, WritesFieldsInOrderWithTheirTypes) {
  stage::StateWriter out;
  EXPECT_EQ(out.json(), "{}");
  // A string literal converts to bool in preference to a string class, so "kind" would come out as
  // true unless an overload takes the literal's own type.
  out.field("score", 12)
      .field("ratio", 0.5)
      .field("paused", true)
      .field("open", false)
      .field("kind", "Girl")
      .field("items", std::vector<int>{1, -4, 9})
      .field("none", std::vector<int>{});
  EXPECT_EQ(out.json(),
            "{\"score\":12,\"ratio\":0.5,\"paused\":true,\"open\":false,\"kind\":\"Girl\","
            "\"items\":[1,-4,9],\"none\":[]}");
  // The body is the same text without its outer braces, hence two characters fewer.
  EXPECT_EQ(out.body(), out.json().substr(1, out.json().size() - 2));
}

TEST(StateWriter, NumbersStayValidJson) {
  stage::StateWriter out;
  // INT_MIN has no positive counterpart in int, so negating it before printing would overflow.
  // JSON has no NaN or infinity, so both become null, and a third is cut to nine digits.
  out.field("min", std::numeric_limits<int>::min())
      .field("third", 1.0 / 3.0)
      .field("nan", std::nan(""))
      .field("inf", std::numeric_limits<double>::infinity());
  EXPECT_EQ(out.json(), "{\"min\":-2147483648,\"third\":0.333333333,\"nan\":null,\"inf\":null}");
}

TEST(JsonEscape, EscapesWhatJsonRequires) {
  // The NUL case passes its length, 5, because construction from a bare literal would stop at the
  // zero byte.
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"say \"hi\"", "say \\\"hi\\\""},
      {"back\\slash", "back\\\\slash"},
      {"line\nbreak\r\ttab", "line\\nbreak\\r\\ttab"},
      {"\b\f", "\\b\\f"},
      {std::string("nul\0x", 5), "nul\\u0000x"},
      {"\x01\x1f\x7f", "\\u0001\\u001f\\u007f"},
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},  // UTF-8 passes through
      {"/", "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(stage::json_escape(c.in), c.out) << c.out;
}

TEST(StateWriter, EscapesNamesAndStringValues) {
  stage::StateWriter out;
  out.field("a\"b", "x\ny");
  EXPECT_EQ(out.json(), "{\"a\\\"b\":\"x\\ny\"}");
}

TEST(StateWriter, WritesListsOfObjectsWithTheirOwnEscaping) {
  stage::StateWriter first;
  // The quote must be escaped once in the final text, not again when this object is nested. The
  // whole double 2 prints without a decimal point.
  first.field("name", "a\"b").field("box", std::vector<double>{1.5, 2});
  stage::StateWriter empty;
  stage::StateWriter out;
  // A writer without fields still takes its place in the list as {}.
  out.field("list", std::vector<stage::StateWriter>{first, empty})
      .field("none", std::vector<stage::StateWriter>{});
  EXPECT_EQ(out.json(), "{\"list\":[{\"name\":\"a\\\"b\",\"box\":[1.5,2]},{}],\"none\":[]}");
}

}  // namespace
