/*
 * Compares CryptographyUtility::MD5 with known digests, for text and for raw bytes, and checks
 * that both overloads agree on the same bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/utility/CryptographyUtility.h"

using Halvoran::Utility::CryptographyUtility;

namespace {

TEST(CryptographyUtility, Md5MatchesTheReferenceVectors) {
    // The test suite of RFC 1321, appendix A.5.
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(CryptographyUtility::MD5(text), digest) << text;
}

TEST(CryptographyUtility, TextIsDigestedAsItsUtf8Bytes) {
    // C3 A9 is the UTF-8 form of one accented letter; the digest covers these two bytes as they
    // stand.
    EXPECT_EQ(CryptographyUtility::MD5("\xC3\xA9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");
    const std::vector<std::uint8_t> withZero{'a', 0, 'b'};
    EXPECT_EQ(CryptographyUtility::MD5(withZero), "70350f6027bce3713f6b76473084309b");
    // The explicit length keeps all three bytes. A string_view made from the bare literal would
    // stop at the zero and hold just "a".
    EXPECT_EQ(CryptographyUtility::MD5(std::string_view("a\0b", 3)), CryptographyUtility::MD5(withZero));
}

}  // namespace
