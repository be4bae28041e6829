/*
 * Checks the cloud helpers behind a function call from end to end: reading the envelope, reporting
 * a refusal, unpacking the payload and deciding whether compression is allowed. The envelope tests
 * drive the three ways of passing an answer, as text, as text with a record payload and as an
 * envelope record, while the later ones call the decoder and the switch directly. Unpacking that
 * does not work is not an error here: the text is passed on as it came. The compression sources
 * are static state, installed by the CloudTest in each fixture and replaced by tests that need
 * other answers.
 */
#include "backend/cloud/Utils.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/cloud/CloudTestSupport.h"
#include "backend/records/RewardData.h"
#include "base/codec/Base64.h"
#include "base/codec/GZip.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace CloudTests {
namespace {

using Halvoran::GameBackend::FailCallback;
using Halvoran::GameBackend::RewardData;
using Halvoran::GameBackend::Utils;

constexpr const char* Reward = R"({"rewardType":"Currency","name":"SC","count":5})";

// Builds the JSON by joining strings, with nothing escaped. Passing the data as raw JSON lets a
// case send a null, which DataText could not express.
std::string Envelope(bool success, const std::string& errorMessage, const std::string& dataJson) {
    return std::string(R"({"success":)") + (success ? "true" : "false") + R"(,"errorMessage":")" + errorMessage +
           R"(","errorData":"detail","data":)" + dataJson + "}";
}
// Suits text free of quotes and backslashes, such as Base64.
std::string DataText(const std::string& text) { return "\"" + text + "\""; }

// What the failure callback was told.
struct Told {
    // Stays empty if the callback is never called, which keeps "not told" apart from "told false".
    std::optional<bool> success;
    std::string text;
    int times = 0;
    // Captures this, so the Told must outlive the callback; the tests keep it as a local variable
    // declared before the call.
    FailCallback Callback() {
        return [this](bool s, const std::string& t) {
            success = s;
            text = t;
            ++times;
        };
    }
};

struct EnvelopeCase {
    std::string name;
    std::string functionResult;
    // Passed to the call, whereas allowedBySettings goes into the compression sources. Either one
    // being false leaves a packed payload packed.
    bool useCompression = true;
    bool allowedBySettings = true;
    bool failed = false;
    // The failure text the callback gets, or the payload text handed over.
    std::string text;
};

class EnvelopeTest : public ::testing::TestWithParam<EnvelopeCase> {
protected:
    // Members are built in this order, so the facade is already running when the log capture
    // begins, and the capture ends first.
    CloudTest cloud;
    TestSupport::LogCapture log;
};

TEST_P(EnvelopeTest, TellsTheFailureOrHandsOverThePayloadText) {
    const auto& c = GetParam();
    // Replaces the sources the fixture installed. The device can always inflate in this suite, so
    // the settings are the only part that varies.
    CloudTest::SetCompression(true, c.allowedBySettings);
    Told told;
    // A marker that must disappear: rows expecting an empty payload would pass without any write
    // if this started out empty.
    std::string payload = "left over";

    const bool failed = Utils::ProcessFunctionFailResponse(c.functionResult, c.useCompression, told.Callback(), payload);

    EXPECT_EQ(failed, c.failed);
    if (c.failed) {
        EXPECT_EQ(told.times, 1);
        EXPECT_EQ(told.success, false);
        EXPECT_EQ(told.text, c.text);
        EXPECT_EQ(payload, "");
    } else {
        EXPECT_EQ(told.times, 0) << "success is the caller's to tell";
        EXPECT_EQ(payload, c.text);
    }
    // Holds for refused and malformed answers as well: the failure is told through the callback
    // and not logged.
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
}

const std::string PackedReward = Pack(Reward);
// Twelve bytes of plain text in valid Base64. They lack the gzip signature, so the failure comes
// after the Base64 step.
const std::string NotGzip = Halvoran::Codec::Base64::Encode(
    std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'});
const std::string Invalid = Utils::InvalidEnvelopeMessage;

// Failures come in two kinds. A well-formed refusal passes on the server's own message, while
// anything that is not an object with a success field gives the fixed Invalid text, including the
// empty answer and the JSON cut off after "data". In the successful rows the expected text shows
// whether unpacking took place: "TRUE" survives because its three decoded bytes are not gzip.
INSTANTIATE_TEST_SUITE_P(
    Answers, EnvelopeTest,
    ::testing::Values(
        EnvelopeCase{"server refused", Envelope(false, "Invalid parameters", DataText("")), true, true, true,
                     "Invalid parameters"},
        EnvelopeCase{"compressed payload", Envelope(true, "", DataText(PackedReward)), true, true, false, Reward},
        EnvelopeCase{"plain payload although compression was asked",
                     Envelope(true, "", DataText(R"(TRUE)")), true, true, false, "TRUE"},
        EnvelopeCase{"empty payload", Envelope(true, "", DataText("")), true, true, false, ""},
        EnvelopeCase{"null payload", Envelope(true, "", "null"), true, true, false, ""},
        EnvelopeCase{"compression not allowed by the settings", Envelope(true, "", DataText(PackedReward)), true,
                     false, false, PackedReward},
        EnvelopeCase{"call that never compresses", Envelope(true, "", DataText(Pack("TRUE"))), false, true, false,
                     Pack("TRUE")},
        EnvelopeCase{"not Base64", Envelope(true, "", DataText("%%%%")), true, true, false, "%%%%"},
        EnvelopeCase{"Base64 but not gzip", Envelope(true, "", DataText(NotGzip)), true, true, false, NotGzip},
        EnvelopeCase{"missing envelope", "", true, true, true, Invalid},
        EnvelopeCase{"plain text instead of an envelope", "TRUE", true, true, true, Invalid},
        EnvelopeCase{"array instead of an envelope", "[true]", true, true, true, Invalid},
        EnvelopeCase{"object without success", R"({"data":"x"})", true, true, true, Invalid},
        EnvelopeCase{"broken JSON", R"({"success":true,"data":)", true, true, true, Invalid}),
    TestSupport::NameField());

class UtilsTest : public ::testing::Test {
protected:
    CloudTest cloud;
    TestSupport::LogCapture log;
};

TEST_F(UtilsTest, ARecordPayloadIsReadOrNullWhenItCannotBe) {
    std::shared_ptr<RewardData> reward;
    EXPECT_FALSE(Utils::ProcessFunctionFailResponse<RewardData>(Envelope(true, "", DataText(PackedReward)), true,
                                                                nullptr, reward));
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->rewardType, "Currency");
    EXPECT_EQ(reward->name, "SC");
    EXPECT_EQ(reward->count, 5);

    // Empty text, JSON null and text that is not JSON all end the same way: the call reports no
    // failure and leaves a null pointer. Starting from a real object shows that the old record is
    // cleared and not kept.
    for (const std::string& data : {DataText(""), std::string("null"), DataText("not json")}) {
        reward = std::make_shared<RewardData>();
        EXPECT_FALSE(Utils::ProcessFunctionFailResponse<RewardData>(Envelope(true, "", data), true, nullptr, reward));
        EXPECT_EQ(reward, nullptr) << data;
    }

    // Even a readable payload is dropped when the server refused, and the null callback must be
    // tolerated.
    reward = std::make_shared<RewardData>();
    EXPECT_TRUE(Utils::ProcessFunctionFailResponse<RewardData>(Envelope(false, "x", DataText(PackedReward)), true,
                                                               nullptr, reward))
        << "a refusal without a callback still stops the caller";
    EXPECT_EQ(reward, nullptr);
}

// Enters with the envelope already in a record, so no envelope JSON is parsed, but the payload is
// still unpacked and a refusal still reaches the callback.
TEST_F(UtilsTest, AnEnvelopeRecordIsCheckedLikeItsText) {
    Halvoran::GameBackend::ResponseData response;
    response.success = true;
    response.data = PackedReward;
    std::string text;
    EXPECT_FALSE(Utils::ProcessFunctionFailResponse(response, true, nullptr, text));
    EXPECT_EQ(text, Reward);

    // The packed data stays in the response, so the result now depends on success alone.
    response.success = false;
    response.errorMessage = "Client update required";
    Told told;
    EXPECT_TRUE(Utils::ProcessFunctionFailResponse(response, true, told.Callback(), text));
    EXPECT_EQ(told.text, "Client update required");
}

TEST_F(UtilsTest, InflationStopsAtItsBound) {
    // The refusal is all or nothing: no shortened text is returned when the output would exceed
    // the bound by a single byte.
    const std::string tooLarge(Utils::MaxInflatedSize + 1, 'a');
    const auto packed = Pack(tooLarge);
    EXPECT_EQ(Utils::DecompressBase64GzipToString(packed), packed) << "refused, handed over as it came";

    const std::string fits(100000, 'a');
    EXPECT_EQ(Utils::DecompressBase64GzipToString(Pack(fits)), fits);
}

TEST_F(UtilsTest, ADamagedStreamIsHandedOverAsItCame) {
    auto stream = Halvoran::Codec::GZip::Compress(std::string(5000, 'x'));
    const auto Encode = [](const std::vector<std::uint8_t>& bytes) {
        return Halvoran::Codec::Base64::Encode(bytes);
    };
    // A gzip stream ends with a checksum and then the four-byte length. Cutting those last four
    // bytes leaves all the text recoverable, yet the stream counts as damaged.
    const auto cut = Encode({stream.begin(), stream.end() - 4});
    EXPECT_EQ(Utils::DecompressBase64GzipToString(cut), cut) << "cut short";
    // One extra byte after a complete stream is enough to have the whole input refused.
    stream.push_back(0);
    const auto trailing = Encode(stream);
    EXPECT_EQ(Utils::DecompressBase64GzipToString(trailing), trailing) << "followed by other bytes";
}

TEST_F(UtilsTest, MalformedUtf8IsReadAsReplacementCharacters) {
    // The invalid byte is replaced and its neighbours are kept: three bytes in, five bytes out.
    // Splitting the literals ends the hex escape before 'b'.
    EXPECT_EQ(Utils::DecompressBase64GzipToString(Pack("a\xff" "b")), "a\xef\xbf\xbd" "b");
}

TEST_F(UtilsTest, ADeviceThatCannotInflateWarnsOnceAndNeverDecompresses) {
    int probes = 0;
    // Counts how often the device is asked; the settings say yes, so any refusal below comes from
    // the device.
    Utils::SetCompressionSources({[&probes] {
                                      ++probes;
                                      return false;
                                  },
                                  [] { return true; }});

    EXPECT_FALSE(Utils::AllowCompression());
    EXPECT_FALSE(Utils::AllowCompression());
    const auto packed = Pack(Reward);
    // A third use of the switch, after the two calls above; the probe count and the single warning
    // cover all three.
    EXPECT_EQ(Utils::DecompressBase64GzipToString(packed), packed);

    EXPECT_EQ(probes, 1) << "fixed for the process after the first use";
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "Compression not supported on this platform. Disabling compression."),
              1);
}

TEST_F(UtilsTest, TheSettingsDecideOnADeviceThatCanInflate) {
    // A refusal by the settings is an ordinary choice and logs nothing, unlike a device that
    // cannot inflate.
    CloudTest::SetCompression(true, false);
    EXPECT_FALSE(Utils::AllowCompression());
    CloudTest::SetCompression(true, true);
    EXPECT_TRUE(Utils::AllowCompression());
    EXPECT_TRUE(log.Messages().empty());
}

}  // namespace
}  // namespace CloudTests
