#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace TestSupport {

// A parameterised case's name made of the letters, digits and underscores a test name allows:
// every other run of characters becomes one underscore, so "exactly the limit" reads
// "exactly_the_limit" and a dotted type name keeps its parts.
std::string CaseName(std::string_view text);

// Names each case of a parameterised suite by the `name` field of its parameter, so the name
// stays the same between builds and says which case failed. Pass as the suite's name generator.
struct NameField {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& testInfo) const {
        return CaseName(testInfo.param.name);
    }
};

// Names each case by the parameter itself, for suites over plain texts or numbers.
struct ParamText {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& testInfo) const {
        return CaseName(::testing::PrintToString(testInfo.param));
    }
};

}  // namespace TestSupport
