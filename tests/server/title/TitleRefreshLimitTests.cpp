#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <variant>

#include "server/api/CloudScriptModels.h"
#include "server/state/ServerStateFunctions.h"
#include "server/title/SqliteTitleStore.h"
#include "server/title/TitleFixture.h"
#include "server/title/TitleSwitches.h"

namespace ServerTests {
namespace {

// The refresh limit on the title itself: its turns live in the title's memory, on its clock.
class TitleRefreshLimitTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        ::Server::TitleSwitches::SetClock(now);
    }

    // "answered", or the refusal's text.
    static std::string Refresh(const std::string& ticket) {
        ::PlayFab::CloudScriptModels::ExecuteFunctionRequest request;
        request.FunctionName = std::string(::Server::ServerState::ApplicationIntervalDataRefresh);
        request.FunctionParameter = R"({"serverVersion":0,"respComp":false,"flags":["UserData"]})";
        const auto outcome = ::Server::SqliteTitleStore::ExecuteFunction(ticket, request);
        if (const auto* error = std::get_if<PlayFabError>(&outcome)) return "error: " + error->ErrorMessage;
        const auto envelope = nlohmann::json::parse(
            std::get<::PlayFab::CloudScriptModels::ExecuteFunctionResult>(outcome).FunctionResult);
        return envelope["success"] == true ? std::string("answered") : envelope["errorMessage"].get<std::string>();
    }

    void Advance(double seconds) {
        now = now.AddSeconds(seconds);
        ::Server::TitleSwitches::SetClock(now);
    }

    Halvoran::DateTime now{2026, 5, 1, 12, 0, 0, Halvoran::DateTimeKind::Utc};
};

TEST_F(TitleRefreshLimitTest, ASecondRefreshWithinTwoSecondsIsRefusedUntilItsTurnComes) {
    const auto [ticket, player] = LoggedIn(Kind::AndroidDeviceId, "device-1");
    EXPECT_EQ(Refresh(ticket), "answered");
    Advance(1.999);
    EXPECT_EQ(Refresh(ticket), "Too many requests");
    Advance(0.001);
    EXPECT_EQ(Refresh(ticket), "answered");
}

// A start that follows the last one within the limit still gets its first refresh: the login
// starts the player's turns afresh, and only his.
TEST_F(TitleRefreshLimitTest, ALoginStartsThePlayersTurnsAfresh) {
    const auto [ticket, player] = LoggedIn(Kind::AndroidDeviceId, "device-1");
    EXPECT_EQ(Refresh(ticket), "answered");
    const auto [other, otherPlayer] = LoggedIn(Kind::AndroidDeviceId, "device-2");
    EXPECT_EQ(Refresh(other), "answered");

    const auto [again, samePlayer] = LoggedIn(Kind::AndroidDeviceId, "device-1");
    ASSERT_EQ(samePlayer, player);
    EXPECT_EQ(Refresh(again), "answered");
    EXPECT_EQ(Refresh(other), "Too many requests") << "another player's login leaves his turn as it was";
}

}  // namespace
}  // namespace ServerTests
