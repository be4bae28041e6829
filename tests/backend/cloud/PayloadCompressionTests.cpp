/*
 * Checks the decoder that turns Base64 gzip text back into plain text, and the switch that decides
 * whether it may. Input the decoder cannot or may not unpack comes back unchanged, so the tests
 * compare the result with the packed text itself.
 */
#include "backend/cloud/PayloadCompression.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backend/cloud/CloudTestSupport.h"
#include "base/codec/Base64.h"
#include "base/codec/GZip.h"
#include "support/LogCapture.h"

namespace PayloadCompressionTests {
namespace {

using CloudTests::CloudTest;
using CloudTests::Pack;
using Halvoran::GameBackend::PayloadCompression;

constexpr const char* Reward = R"({"rewardType":"Currency","name":"SC","count":5})";

class PayloadCompressionTest : public ::testing::Test {
protected:
    CloudTest cloud;
    TestSupport::LogCapture log;
};

TEST_F(PayloadCompressionTest, InflationStopsAtItsBound) {
    // One byte over the bound. A run of one letter packs very small, so the limit has to be
    // applied to the output and not to the input's length.
    const std::string tooLarge(PayloadCompression::MaxInflatedSize + 1, 'a');
    const auto packed = Pack(tooLarge);
    EXPECT_EQ(PayloadCompression::DecompressBase64GzipToString(packed), packed) << "refused, handed over as it came";

    const std::string fits(100000, 'a');
    EXPECT_EQ(PayloadCompression::DecompressBase64GzipToString(Pack(fits)), fits);
}

TEST_F(PayloadCompressionTest, ADamagedStreamIsHandedOverAsItCame) {
    auto stream = Halvoran::Codec::GZip::Compress(std::string(5000, 'x'));
    const auto Encode = [](const std::vector<std::uint8_t>& bytes) {
        return Halvoran::Codec::Base64::Encode(bytes);
    };
    // Drops the length field that ends a gzip stream. The compressed data is still whole, so this
    // passes only if the trailer is required.
    const auto cut = Encode({stream.begin(), stream.end() - 4});
    EXPECT_EQ(PayloadCompression::DecompressBase64GzipToString(cut), cut) << "cut short";
    stream.push_back(0);
    const auto trailing = Encode(stream);
    EXPECT_EQ(PayloadCompression::DecompressBase64GzipToString(trailing), trailing) << "followed by other bytes";
}

TEST_F(PayloadCompressionTest, MalformedUtf8IsReadAsReplacementCharacters) {
    // The byte 0xff never occurs in UTF-8 and becomes U+FFFD, encoded as ef bf bd. The literals
    // are split because a following 'b' would be read as another hex digit.
    EXPECT_EQ(PayloadCompression::DecompressBase64GzipToString(Pack("a\xff" "b")), "a\xef\xbf\xbd" "b");
}

TEST_F(PayloadCompressionTest, ADeviceThatCannotInflateWarnsOnceAndNeverDecompresses) {
    int probes = 0;
    PayloadCompression::SetCompressionSources({[&probes] {
                                      ++probes;
                                      return false;
                                  },
                                  [] { return true; }});

    EXPECT_FALSE(PayloadCompression::AllowCompression());
    EXPECT_FALSE(PayloadCompression::AllowCompression());
    const auto packed = Pack(Reward);
    // The packed text is valid and the settings agree, so the device's answer alone keeps it
    // packed.
    EXPECT_EQ(PayloadCompression::DecompressBase64GzipToString(packed), packed);

    EXPECT_EQ(probes, 1) << "fixed for the process after the first use";
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "Compression not supported on this platform. Disabling compression."),
              1);
}

TEST_F(PayloadCompressionTest, TheSettingsDecideOnADeviceThatCanInflate) {
    CloudTest::SetCompression(true, false);
    EXPECT_FALSE(PayloadCompression::AllowCompression());
    // Installing new sources takes effect at once; the earlier refusal is not remembered.
    CloudTest::SetCompression(true, true);
    EXPECT_TRUE(PayloadCompression::AllowCompression());
    EXPECT_TRUE(log.Messages().empty());
}

}  // namespace
}  // namespace PayloadCompressionTests
