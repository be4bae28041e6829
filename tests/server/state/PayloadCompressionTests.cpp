/*
 * Tests the Base64 and gzip helpers that pack a payload, each alone and then together as a round
 * trip. Decoding and inflating report bad input through an empty optional, and inflating takes an
 * upper bound on the size of the result.
 */
#include "server/state/PayloadCompression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CaseNames.h"

namespace Server {
namespace {

namespace Compression = PayloadCompression;

std::vector<std::uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(PayloadCompressionTest, Base64MatchesTheStandardVectors) {
    // The last text is built with an explicit length of 4, because it holds a zero byte at which a
    // plain C string would end.
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\x00?", 4), "//4APw=="},
    };
    for (const auto& [plain, coded] : vectors) {
        EXPECT_EQ(Compression::Base64Encode(BytesOf(plain)), coded);
        EXPECT_EQ(Compression::Base64Decode(coded), BytesOf(plain)) << coded;
    }
}

struct BadText {
    std::string name;
    std::string text;
};

class Base64RefusalTest : public ::testing::TestWithParam<BadText> {};

TEST_P(Base64RefusalTest, IsNotDecoded) { EXPECT_FALSE(Compression::Base64Decode(GetParam().text)); }

// Apart from the first text and the JSON, which has 7 characters, the lengths are multiples of
// four. Those texts pass a length check and must be refused for their characters or their padding.
INSTANTIATE_TEST_SUITE_P(Texts, Base64RefusalTest,
                         ::testing::Values(BadText{"length not a multiple of four", "Zm9vY"},
                                           BadText{"character outside the alphabet", "Zm9*"},
                                           BadText{"padding in the middle", "Zg==Zm9v"},
                                           BadText{"padding before a character", "Zm=v"},
                                           BadText{"three padding characters", "Z==="},
                                           BadText{"plain JSON", "{\"a\":1}"}),
                         TestSupport::NameField());

TEST(PayloadCompressionTest, CompressedTextComesBackWhole) {
    // Long, repetitive and with two-byte UTF-8 letters, so that sizes count bytes and not
    // characters.
    std::string large;
    for (int i = 0; i < 20000; ++i) large += "{\"key\":" + std::to_string(i) + ",\"name\":\"\xc3\xa9t\xc3\xa9\"},";
    for (const std::string& text : {std::string(), std::string("TRUE"), large}) {
        // The bound is the exact size of the text, which for the empty text is 0.
        const auto packed = Compression::Compress(text);
        EXPECT_EQ(Compression::Decompress(packed, text.size()), text);
    }
}

TEST(PayloadCompressionTest, ABrokenOrOversizedStreamIsNotInflated) {
    const std::string text(10000, 'x');
    const auto stream = Compression::Gzip(text);

    EXPECT_FALSE(Compression::Gunzip(BytesOf("not a gzip stream"), 1 << 20)) << "not gzip";
    // The last four bytes of a gzip stream hold the length of the plain text. The compressed data
    // is whole here, and the stream must still be refused.
    EXPECT_FALSE(Compression::Gunzip({stream.begin(), stream.end() - 4}, 1 << 20)) << "cut short";
    auto trailing = stream;
    trailing.push_back(0);
    EXPECT_FALSE(Compression::Gunzip(trailing, 1 << 20)) << "followed by other bytes";
    // The bound is inclusive: 9999 refuses the 10000 bytes, 10000 lets them through. The cases
    // above use 1 << 20, far more than needed, so the bound is not what refuses them.
    EXPECT_FALSE(Compression::Gunzip(stream, text.size() - 1)) << "past the bound";
    EXPECT_EQ(Compression::Gunzip(stream, text.size()), text) << "exactly the bound";
}

}  // namespace
}  // namespace Server
