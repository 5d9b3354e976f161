// Names parameterised tests after their parameters: what the parameter's PrintTo writes (or the
// value itself, for numbers), with every character a test name may not hold turned into '_'.
// Test names then say what a case is and stay the same from one build to the next.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace bc_test {

struct CaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    std::string name;
    for (const char c : ::testing::PrintToString(info.param)) {
      const bool keep = std::isalnum(static_cast<unsigned char>(c)) != 0;
      if (keep) {
        name += c;
      } else if (!name.empty() && name.back() != '_') {
        name += '_';
      }
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? std::to_string(info.index) : name;
  }
};

}  // namespace bc_test
