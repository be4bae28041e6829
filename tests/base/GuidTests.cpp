/*
 * Checks that Guid reads several text forms into one byte sequence, writes back a single form and
 * refuses malformed text.
 */
#include <gtest/gtest.h>

#include "base/ExceptionTypes.h"
#include "base/Guid.h"

using Halvoran::Guid;

namespace {

TEST(GuidTest, TextFormsReadAsTheSameBytesInThePlatformOrder) {
    // The first three groups are stored low byte first, so 00112233 becomes 33 22 11 00 and 4455
    // becomes 55 44; the last eight bytes keep text order.
    const Guid::Bytes expected = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                  0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    for (const char* text : {"00112233-4455-6677-8899-aabbccddeeff", "00112233-4455-6677-8899-AABBCCDDEEFF",
                             "{00112233-4455-6677-8899-aabbccddeeff}", "(00112233-4455-6677-8899-aabbccddeeff)",
                             "00112233445566778899aabbccddeeff", " 00112233-4455-6677-8899-aabbccddeeff "}) {
        const auto guid = Guid::TryParse(text);
        ASSERT_TRUE(guid.has_value()) << text;
        EXPECT_EQ(guid->ToByteArray(), expected) << text;
        EXPECT_EQ(guid->ToString(), "00112233-4455-6677-8899-aabbccddeeff") << text;
    }
}

TEST(GuidTest, MalformedTextIsRefused) {
    // In turn: empty, one digit short, an underscore for a hyphen, a letter outside hex, and a
    // brace left open.
    for (const char* text : {"", "00112233-4455-6677-8899-aabbccddeef", "00112233-4455-6677-8899_aabbccddeeff",
                             "0011223g-4455-6677-8899-aabbccddeeff", "{00112233-4455-6677-8899-aabbccddeeff"}) {
        EXPECT_FALSE(Guid::TryParse(text).has_value()) << text;
    }
    EXPECT_THROW(Guid::Parse("nope"), Halvoran::FormatException);
    EXPECT_TRUE(Guid().IsEmpty());
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
}

}  // namespace
