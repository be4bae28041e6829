/*
 * Checks how ServerAuthCodes issues a code for an identity and redeems it later. Codes and clock
 * are static state, reset around each test, and AdvanceClock moves time forward so that expiry
 * needs no waiting.
 */
#include "platform/gameservices/ServerAuthCodes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "base/ExceptionTypes.h"

namespace GameServicesPlatformTests {
namespace {

using GooglePlayGames::ServerAuthCodes;
using GooglePlayGames::ServerAuthIdentity;

const ServerAuthIdentity Bob{"g0002", "bob@example.test"};

class ServerAuthCodesTest : public ::testing::Test {
protected:
    void SetUp() override { ServerAuthCodes::Reset(); }
    void TearDown() override { ServerAuthCodes::Reset(); }
};

TEST_F(ServerAuthCodesTest, ACodeRedeemsToItsIdentityOnlyOnce) {
    const std::string code = ServerAuthCodes::Issue(Bob);
    const auto identity = ServerAuthCodes::Redeem(code);
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->PlayerId, Bob.PlayerId);
    EXPECT_EQ(identity->GoogleAccountId, Bob.GoogleAccountId);
    EXPECT_FALSE(ServerAuthCodes::Redeem(code)) << "a used code is refused";
    EXPECT_EQ(ServerAuthCodes::OutstandingCodes(), 0u);
}

TEST_F(ServerAuthCodesTest, ACodeExpiresFiveMinutesAfterItWasIssued) {
    const std::string early = ServerAuthCodes::Issue(Bob);
    const std::string late = ServerAuthCodes::Issue(Bob);
    // Pins the limit from both sides: at 4 min 59 s a code still redeems, at 5 min it is refused.
    // One code is used up and the other expired, so neither counts as outstanding.
    ServerAuthCodes::AdvanceClock(std::chrono::minutes(5) - std::chrono::seconds(1));
    EXPECT_TRUE(ServerAuthCodes::Redeem(early));
    ServerAuthCodes::AdvanceClock(std::chrono::seconds(1));
    EXPECT_FALSE(ServerAuthCodes::Redeem(late));
    EXPECT_EQ(ServerAuthCodes::OutstandingCodes(), 0u);
}

TEST_F(ServerAuthCodesTest, CodesGoogleNeverIssuedAreRefused) {
    const std::string code = ServerAuthCodes::Issue(Bob);
    std::string altered = code;
    // Swaps the last character for a different one whatever it was, keeping the length: a final
    // '7' becomes '0', a final '0' becomes '1'.
    altered.back() = altered.back() == '0' ? '1' : '0';
    EXPECT_FALSE(ServerAuthCodes::Redeem(altered));
    EXPECT_FALSE(ServerAuthCodes::Redeem(""));
    EXPECT_FALSE(ServerAuthCodes::Redeem(Bob.PlayerId));
    EXPECT_TRUE(ServerAuthCodes::Redeem(code)) << "a forged try does not spend the real code";
}

TEST_F(ServerAuthCodesTest, CodesAreLongAndDistinct) {
    std::set<std::string> codes;
    // The set drops duplicates, so 200 entries mean that no two codes were equal.
    for (int i = 0; i < 200; ++i) codes.insert(ServerAuthCodes::Issue(Bob));
    EXPECT_EQ(codes.size(), 200u);
    // 256 random bits after the prefix, so a code cannot be guessed from another.
    EXPECT_GE(codes.begin()->size(), 64u);
}

TEST_F(ServerAuthCodesTest, ACodeMustNameAPlayer) {
    // An account id alone is not enough; an empty player id makes Issue throw.
    EXPECT_THROW(ServerAuthCodes::Issue({"", "someone@example.test"}), Halvoran::ArgumentException);
}

}  // namespace
}  // namespace GameServicesPlatformTests
