/*
 * Holds Base64 encoding to known texts and decoding to a strict reading of them. The round-trip
 * suite encodes the same bytes as text and as a byte vector, then decodes through both the
 * throwing and the optional-returning call. The refusal suite feeds malformed texts to the same
 * two calls and expects an exception from one and an empty optional from the other.
 */
#include "base/codec/Base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/ExceptionTypes.h"
#include "support/CaseNames.h"

namespace Halvoran::Codec {
namespace {

// The 256 bytes make 85 groups of three with one byte left over, so the encoded text ends in two
// padding characters.
std::string EveryByteValue() {
    std::string bytes;
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
    return bytes;
}

struct Base64Case {
    std::string name;
    std::string plain;
    std::optional<std::string> encoded;  // none: only the round trip is checked
};

class Base64RoundTripTest : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64RoundTripTest, EncodesToTheStandardTextAndDecodesBack) {
    const Base64Case& c = GetParam();
    const std::vector<std::uint8_t> bytes(c.plain.begin(), c.plain.end());
    const std::string encoded = Base64::Encode(c.plain);
    if (c.encoded) {
        EXPECT_EQ(encoded, *c.encoded);
    }
    EXPECT_EQ(Base64::Encode(bytes), encoded) << "bytes and byte text are written alike";
    // An optional equals a plain value only when it holds one, so a refusal fails here too.
    EXPECT_EQ(Base64::TryDecode(encoded), bytes);
    EXPECT_EQ(Base64::Decode(encoded), bytes);
}

// Zero to six bytes lead the padding through none, two and one. The bytes FB FF split into the
// six-bit values 62, 63 and 60, which gives "+/8" and one padding character. The text with a zero
// byte needs its explicit length 4, or it would end at that byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, Base64RoundTripTest,
    ::testing::Values(Base64Case{"empty", "", ""}, Base64Case{"one byte", "f", "Zg=="},
                      Base64Case{"two bytes", "fo", "Zm8="}, Base64Case{"three bytes", "foo", "Zm9v"},
                      Base64Case{"four bytes", "foob", "Zm9vYg=="}, Base64Case{"five bytes", "fooba", "Zm9vYmE="},
                      Base64Case{"six bytes", "foobar", "Zm9vYmFy"},
                      Base64Case{"the last two letters", "\xFB\xFF", "+/8="},
                      Base64Case{"a zero byte and high bytes", std::string("\xff\xfe\x00?", 4), "//4APw=="},
                      Base64Case{"every byte value", EveryByteValue(), std::nullopt}),
    TestSupport::NameField());

struct Base64Refusal {
    std::string name;
    std::string text;
};

class Base64RefusalTest : public ::testing::TestWithParam<Base64Refusal> {};

TEST_P(Base64RefusalTest, IsNotDecoded) {
    EXPECT_FALSE(Base64::TryDecode(GetParam().text));
    EXPECT_THROW(Base64::Decode(GetParam().text), FormatException);
}

// Leftover bits under the padding must be zero: "Zg==" is the valid form of "f", while the h in
// "Zh==" sets the lowest of the four unused bits.
INSTANTIATE_TEST_SUITE_P(
    Texts, Base64RefusalTest,
    ::testing::Values(Base64Refusal{"length not a multiple of four", "Zm9vY"},
                      Base64Refusal{"a group without its padding", "Zg"},
                      Base64Refusal{"a group short of one padding", "Zg="},
                      Base64Refusal{"character outside the alphabet", "Zm9*"},
                      Base64Refusal{"the URL-safe alphabet", "-_8="},
                      Base64Refusal{"a line break between groups", "Zm9v\r\nYmFy"},
                      Base64Refusal{"a blank inside a group", "Zm9 YmFy"},
                      Base64Refusal{"padding in the middle", "Zg==Zm9v"},
                      Base64Refusal{"padding before a character", "Zm=v"},
                      Base64Refusal{"three padding characters", "Z==="},
                      Base64Refusal{"nothing but padding", "===="},
                      Base64Refusal{"padding past the group", "Zg==="},
                      Base64Refusal{"bits set under two padding characters", "Zh=="},
                      Base64Refusal{"bits set under one padding character", "Zm9="},
                      Base64Refusal{"plain JSON", "{\"a\":1}"}),
    TestSupport::NameField());

}  // namespace
}  // namespace Halvoran::Codec
