#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <thread>

#include "base/time/DateTime.h"
#include "platform/engine/HttpTransfer.h"
#include "platform/playfab/LocalTitleFixture.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "platform/playfab/PlayFabCloudScriptAPI.h"
#include "server/title/Title.h"
#include "server/title/TitleSwitches.h"

namespace PlayFabTests {
namespace wallet {

using namespace ::PlayFab;

// PlayFab's own wallet calls and the title's clock address, answered by the embedded title over
// its shipped tables.
class WalletCallsTest : public LocalTitleTest {
protected:
    void SetUp() override {
        LocalTitleTest::SetUp();
        ::Server::TitleSwitches::SetClock(now);
        ClientModels::LoginWithCustomIDRequest request;
        request.CustomId = "bowler";
        request.CreateAccount = true;
        request.InfoRequestParameters.emplace().GetUserVirtualCurrency = true;
        PlayFabClientAPI::LoginWithCustomID(request, login.OnSuccess(), login.OnError());
        Settle();
        ASSERT_TRUE(login.result);
    }

    Answer<ClientModels::ModifyUserVirtualCurrencyResult> Subtract(const std::string& code, int amount) {
        Answer<ClientModels::ModifyUserVirtualCurrencyResult> answer;
        PlayFabClientAPI::SubtractUserVirtualCurrency({nullptr, code, amount}, answer.OnSuccess(), answer.OnError());
        Settle();
        return answer;
    }
    Answer<ClientModels::ModifyUserVirtualCurrencyResult> Add(const std::string& code, int amount) {
        Answer<ClientModels::ModifyUserVirtualCurrencyResult> answer;
        PlayFabClientAPI::AddUserVirtualCurrency({nullptr, code, amount}, answer.OnSuccess(), answer.OnError());
        Settle();
        return answer;
    }

    const Halvoran::DateTime now{2026, 3, 1, 12, 0, 0, Halvoran::DateTimeKind::Utc};
    Answer<ClientModels::LoginResult> login;
};

TEST_F(WalletCallsTest, ANewAccountsLoginCarriesTheTitlesWallet) {
    const auto& payload = login.result->InfoResultPayload;
    ASSERT_TRUE(payload && payload->UserVirtualCurrency);
    EXPECT_EQ(payload->UserVirtualCurrency->at("SC"), 500);
    EXPECT_EQ(payload->UserVirtualCurrency->at("HC"), 20);
}

TEST_F(WalletCallsTest, SubtractingTakesAtMostTheBalanceAndAddingIsRefusedWhileTheSwitchIsOff) {
    const auto taken = Subtract("SC", 30);
    ASSERT_TRUE(taken.result) << (taken.error ? taken.error->ErrorMessage : "");
    EXPECT_EQ(taken.result->Balance, 470);
    EXPECT_EQ(taken.result->BalanceChange, -30);

    EXPECT_EQ(Subtract("SC", 471).Code(), PlayFabErrorCode::InsufficientFunds);
    EXPECT_EQ(Subtract("XX", 1).Code(), PlayFabErrorCode::InvalidVirtualCurrency);
    EXPECT_EQ(Subtract("SC", -5).Code(), PlayFabErrorCode::InvalidParams);
    EXPECT_EQ(Add("SC", 1000).Code(), PlayFabErrorCode::APINotEnabledForGameClientAccess);
    EXPECT_EQ(Subtract("SC", 470).result->Balance, 0) << "the refusals took nothing";
}

TEST_F(WalletCallsTest, TheTitlesTimeAddressAnswersTheTitlesClockAndMovesWithIt) {
    auto read = [] {
        auto request = Engine::PolledWebRequest::Get(::Server::Title::TimeAddress());
        request->SendWebRequest();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!request->IsDone() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(request->GetResult(), Engine::PolledWebRequest::Result::Success) << request->Error();
        return request->Text();
    };
    EXPECT_EQ(::Server::Title::TimeAddress(), "playfab-local://LOCAL/time");
    EXPECT_EQ(read(), "2026-03-01T12:00:00");
    LocalTitle::AdvanceClock(30);
    EXPECT_EQ(read(), "2026-03-01T12:00:30");
    EXPECT_EQ(::Server::Title::Clock(), now.AddSeconds(30)) << "one clock for the address and the handlers";
}

}  // namespace wallet
}  // namespace PlayFabTests
