/*
 * Checks how UTF-8 text is repaired, measured and cut in UTF-16 units when some of its bytes are
 * malformed. A table of byte strings feeds one parameterized test that compares the repaired text
 * and the unit count, and separate tests cover prefixes, slices and surrogates. The count has to
 * agree with the repair, so a malformed sequence costs one unit, as U+FFFD itself does.
 */
#include "base/text/Utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/text/Utf16.h"
#include "support/CaseNames.h"

namespace Halvoran::Text {
namespace {

const std::string Replaced = "\xEF\xBF\xBD";  // U+FFFD

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string wellFormed;  // as the platform's decoder would give it
    std::size_t units;       // UTF-16 units of that text
};

// Lets GoogleTest name a failing case instead of dumping its raw bytes.
std::ostream& operator<<(std::ostream& os, const DecodeCase& c) { return os << c.name; }

class Utf8DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecodeTest, ReplacesEachMalformedSequenceOnceAndCountsItAsOneUnit) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(Utf8::ToWellFormed(c.bytes), c.wellFormed);
    EXPECT_EQ(Utf16Length(c.bytes), c.units);
    EXPECT_EQ(Utf16Length(c.wellFormed), c.units) << "counting must not depend on whether the text was repaired";
}

// A cut sequence yields one replacement for the valid part it had: F0 9F before a whole four-byte
// character gives 1 + 2 = 3 units. Bytes that cannot start or continue a sequence are replaced
// singly, so ED A0 80 gives three. The literal "\xC3" "b" is split because b is a hex digit and
// would join the escape.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8DecodeTest,
    ::testing::Values(
        DecodeCase{"wellFormedTextIsKept", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 4},
        DecodeCase{"twoByteLeadAtTheEnd", "a\xC3", "a" + Replaced, 2},
        DecodeCase{"twoByteLeadBeforeAscii", "\xC3" "b", Replaced + "b", 2},
        DecodeCase{"twoByteLeadBeforeAnotherCharacter", "\xC3\xC3\xA9", Replaced + "\xC3\xA9", 2},
        DecodeCase{"threeByteCutAfterTwo", "\xE2\x82", Replaced, 1},
        DecodeCase{"threeByteCutBeforeAscii", "\xE2\x82x", Replaced + "x", 2},
        DecodeCase{"fourByteCutAfterThree", "\xF0\x9F\x98", Replaced, 1},
        DecodeCase{"fourByteCutBeforeAPair", "\xF0\x9F\xF0\x9F\x98\x80", Replaced + "\xF0\x9F\x98\x80", 3},
        DecodeCase{"loneContinuationByte", "\x80", Replaced, 1},
        DecodeCase{"overlongFormIsTwoReplacements", "\xC0\xAF", Replaced + Replaced, 2},
        DecodeCase{"encodedSurrogateIsThreeReplacements", "\xED\xA0\x80", Replaced + Replaced + Replaced, 3},
        DecodeCase{"pastUnicodeIsFourReplacements", "\xF4\x90\x80\x80", Replaced + Replaced + Replaced + Replaced, 4}),
    TestSupport::NameField());

TEST(Utf8Test, APrefixNeverCutsAMalformedSequence) {
    // The cut three-byte sequence is one unit of two bytes: it goes whole or not at all.
    EXPECT_EQ(Utf16PrefixBytes("\xE2\x82x", 1), 2u);
    EXPECT_EQ(Utf16PrefixBytes("a\xE2\x82", 1), 1u);
    // Slicing returns the original two bytes, not their replacement.
    EXPECT_EQ(Utf16Slice("a\xE2\x82x", 1, 1), "\xE2\x82");
}

TEST(Utf8Test, EncodedSurrogatesAreReadAsUnitsOnlyWhenAsked) {
    const std::string high = "\xED\xA0\x80";  // U+D800 as a lenient encoder writes it
    const Utf8::CodePoint kept = Utf8::Decode(high, 0, Utf8::Surrogates::Keep);
    EXPECT_TRUE(kept.valid);
    EXPECT_EQ(kept.value, 0xD800u);
    EXPECT_EQ(kept.length, 3u);
    // Without Keep the decoder consumes one byte, so the two continuation bytes left over are
    // decoded on their own.
    const Utf8::CodePoint replaced = Utf8::Decode(high, 0);
    EXPECT_FALSE(replaced.valid);
    EXPECT_EQ(replaced.value, Utf8::Replacement);
    EXPECT_EQ(replaced.length, 1u);
    std::string written;
    Utf8::Append(written, 0xD800);
    EXPECT_EQ(written, Replaced) << "a surrogate code point has no UTF-8 form";
}

}  // namespace
}  // namespace Halvoran::Text
