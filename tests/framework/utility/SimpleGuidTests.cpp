#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/ExceptionTypes.h"
#include "framework/utility/SimpleGuid.h"

using Halvoran::Utility::SimpleGuid;

namespace {

struct NextCase {
    std::string previous;
    int maxLength;
    std::string expected;
};

TEST(SimpleGuid, NextGuidCountsUpInTheAlphabet) {
    const NextCase cases[] = {
        {"", -1, "0"},
        {"0", -1, "1"},
        {"9", -1, "A"},
        {"Z", -1, "a"},
        {"0z", -1, "10"},
        {"a0zz", -1, "a100"},
        {"zz", -1, "000"},
        {"zz", 0, "000"},
        {"zz", 5, "000"},
        {"abc", 2, "abd"},
        {"a-z", -1, "a00"},  // a character outside the alphabet comes before "0"
    };
    for (const auto& c : cases) EXPECT_EQ(SimpleGuid::NextGuid(c.previous, c.maxLength), c.expected) << c.previous;
}

TEST(SimpleGuid, NextGuidOfLengthStartsOverWhenThePreviousIsShorter) {
    const NextCase cases[] = {
        {"abc", 5, "00000"},
        {"", 3, "000"},
        {"", 0, ""},
        {"abc", 3, "abd"},
        {"abcz", 3, "abd0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SimpleGuid::NextGuidOfLength(c.previous, c.maxLength), c.expected) << c.previous;
}

TEST(SimpleGuid, NoSuccessorFitsTheMaximumLength) {
    for (auto [previous, maxLength] : {std::pair{"zz", 2}, std::pair{"zzz", 2}, std::pair{"z", 1}}) {
        try {
            SimpleGuid::NextGuid(previous, maxLength);
            ADD_FAILURE() << previous;
        } catch (const Halvoran::Exception& e) {
            EXPECT_EQ(e.Message(), "Unable to create next guid within provided length.");
        }
    }
    EXPECT_THROW(SimpleGuid::NextGuidOfLength("zzz", 3), Halvoran::Exception);
}

// Every id of a length, in order: each successor sorts after its predecessor, none repeats,
// and the walk ends exactly when the length is used up.
TEST(SimpleGuid, SuccessorsOfOneLengthAscendWithoutGaps) {
    std::string guid = SimpleGuid::FirstGuid(2);
    EXPECT_EQ(guid, "00");
    std::size_t count = 1;
    for (;;) {
        std::string next;
        try {
            next = SimpleGuid::NextGuidOfLength(guid, 2);
        } catch (const Halvoran::Exception&) {
            break;
        }
        ASSERT_LT(guid, next);
        guid = next;
        ++count;
    }
    EXPECT_EQ(guid, "zz");
    EXPECT_EQ(count, SimpleGuid::Chars.size() * SimpleGuid::Chars.size());
}

TEST(SimpleGuid, NewGuidDrawsFromTheWholeAlphabet) {
    auto guid = SimpleGuid::NewGuid(32);
    EXPECT_EQ(guid.size(), 32u);
    EXPECT_EQ(guid.find_first_not_of(SimpleGuid::Chars), std::string::npos);
    EXPECT_NE(SimpleGuid::NewGuid(32), guid);

    std::set<char> seen;
    for (int i = 0; i < 20000; ++i) seen.insert(SimpleGuid::NewGuid(1)[0]);
    EXPECT_EQ(seen.size(), SimpleGuid::Chars.size());
    EXPECT_EQ(SimpleGuid::NewGuid(0), "");
    EXPECT_THROW(SimpleGuid::NewGuid(-1), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(SimpleGuid::FirstGuid(-1), Halvoran::ArgumentOutOfRangeException);
}

}  // namespace
