/*
 * Checks how a cloud function's answer text becomes either a failure told to the callback or a
 * payload handed to the caller. A parameterized suite sends whole envelope texts through the
 * string overload and compares the returned flag, what the callback recorded and the payload.
 * Further tests cover the overload that reads a record and the one that takes an envelope already
 * held as a record. The compression switch lives in static state set through CloudTest, so a test
 * has to set it before the call it examines.
 */
#include "backend/cloud/FunctionEnvelope.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/cloud/CloudTestSupport.h"
#include "backend/records/RewardData.h"
#include "base/codec/Base64.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace FunctionEnvelopeTests {
namespace {

using CloudTests::CloudTest;
using CloudTests::Pack;
using Halvoran::GameBackend::FailCallback;
using Halvoran::GameBackend::FunctionEnvelope;
using Halvoran::GameBackend::RewardData;

constexpr const char* Reward = R"({"rewardType":"Currency","name":"SC","count":5})";

// The data argument is spliced in as raw JSON, so the caller picks its type: DataText("") yields
// an empty string and "null" a JSON null. The error message is not escaped and must hold no quotes
// or backslashes.
std::string Envelope(bool success, const std::string& errorMessage, const std::string& dataJson) {
    return std::string(R"({"success":)") + (success ? "true" : "false") + R"(,"errorMessage":")" + errorMessage +
           R"(","errorData":"detail","data":)" + dataJson + "}";
}
// Adds quotes without escaping. Base64 text needs none, but the plain Reward text, with its own
// quotes, would break the envelope.
std::string DataText(const std::string& text) { return "\"" + text + "\""; }

// What the failure callback was told.
struct Told {
    // Empty until the callback runs, so comparing it with false fails both for a reported success
    // and for a callback that was never called.
    std::optional<bool> success;
    std::string text;
    int times = 0;
    // The callback points back at this object, which must stay in place for as long as the
    // callback can run.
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
    // The caller's own wish. A packed payload is inflated when this and allowedBySettings are both
    // true; the rows with one of them false expect the Base64 text back.
    bool useCompression = true;
    bool allowedBySettings = true;
    bool failed = false;
    // The failure text the callback gets, or the payload text handed over.
    std::string text;
};

class EnvelopeTest : public ::testing::TestWithParam<EnvelopeCase> {
protected:
    // Constructed before the log capture and destroyed after it, so setting up and tearing down
    // the facade lies outside the capture's lifetime.
    CloudTest cloud;
    TestSupport::LogCapture log;
};

TEST_P(EnvelopeTest, TellsTheFailureOrHandsOverThePayloadText) {
    const auto& c = GetParam();
    CloudTest::SetCompression(true, c.allowedBySettings);
    Told told;
    // Starts non-empty so that an expected empty payload proves the call overwrote it, on failures
    // as well as for empty and null data.
    std::string payload = "left over";

    const bool failed =
        FunctionEnvelope::ProcessFunctionFailResponse(c.functionResult, c.useCompression, told.Callback(), payload);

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
    // Payloads that cannot be unpacked must fall back silently too. The message after the arrows
    // is evaluated only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
}

const std::string PackedReward = Pack(Reward);
// Decodes as Base64 but begins with 'h' (0x68) where gzip requires 0x1f, so it gets past the first
// decoding step and stops at the second.
const std::string NotGzip = Halvoran::Codec::Base64::Encode(
    std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'});
const std::string Invalid = FunctionEnvelope::InvalidEnvelopeMessage;

// "TRUE" happens to be valid Base64: four letters that decode to three bytes, so that row fails at
// the gzip step, while "%%%%" already fails at Base64. Both come back unchanged and still count as
// success.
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

class FunctionEnvelopeTest : public ::testing::Test {
protected:
    CloudTest cloud;
    TestSupport::LogCapture log;
};

TEST_F(FunctionEnvelopeTest, ARecordPayloadIsReadOrNullWhenItCannotBe) {
    std::shared_ptr<RewardData> reward;
    EXPECT_FALSE(FunctionEnvelope::ProcessFunctionFailResponse<RewardData>(
        Envelope(true, "", DataText(PackedReward)), true, nullptr, reward));
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->rewardType, "Currency");
    EXPECT_EQ(reward->name, "SC");
    EXPECT_EQ(reward->count, 5);

    // An unreadable record is no failure: the call returns false and the callback is not involved,
    // so a caller has to check the pointer itself. The fresh object in each round shows that the
    // call resets it to null.
    for (const std::string& data : {DataText(""), std::string("null"), DataText("not json")}) {
        reward = std::make_shared<RewardData>();
        EXPECT_FALSE(
            FunctionEnvelope::ProcessFunctionFailResponse<RewardData>(Envelope(true, "", data), true, nullptr, reward));
        EXPECT_EQ(reward, nullptr) << data;
    }

    // The data here is a readable reward, yet it is not handed over because success is false.
    reward = std::make_shared<RewardData>();
    EXPECT_TRUE(FunctionEnvelope::ProcessFunctionFailResponse<RewardData>(
        Envelope(false, "x", DataText(PackedReward)), true, nullptr, reward))
        << "a refusal without a callback still stops the caller";
    EXPECT_EQ(reward, nullptr);
}

TEST_F(FunctionEnvelopeTest, AnEnvelopeRecordIsCheckedLikeItsText) {
    Halvoran::GameBackend::ResponseData response;
    response.success = true;
    response.data = PackedReward;
    std::string text;
    EXPECT_FALSE(FunctionEnvelope::ProcessFunctionFailResponse(response, true, nullptr, text));
    EXPECT_EQ(text, Reward);

    response.success = false;
    response.errorMessage = "Client update required";
    Told told;
    EXPECT_TRUE(FunctionEnvelope::ProcessFunctionFailResponse(response, true, told.Callback(), text));
    EXPECT_EQ(told.text, "Client update required");
}

}  // namespace
}  // namespace FunctionEnvelopeTests
