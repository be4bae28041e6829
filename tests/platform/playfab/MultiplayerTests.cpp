#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "platform/playfab/LocalTitleFixture.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "platform/playfab/PlayFabCloudScriptAPI.h"
#include "platform/playfab/PlayFabMultiplayerAPI.h"
#include "server/title/TitleSwitches.h"

namespace PlayFabTests {
namespace multiplayer {

using namespace ::PlayFab;

// The matchmaking ticket's cancel as the device makes it, answered by the embedded title.
class MultiplayerTest : public LocalTitleTest {
protected:
    void SetUp() override {
        LocalTitleTest::SetUp();
        ::Server::TitleSwitches::SetClock(now);
        Answer<ClientModels::LoginResult> login;
        ClientModels::LoginWithCustomIDRequest request;
        request.CustomId = "bowler";
        request.CreateAccount = true;
        PlayFabClientAPI::LoginWithCustomID(request, login.OnSuccess(), login.OnError());
        Settle();
        ASSERT_TRUE(login.result);
        Function("ApplicationStartClient", nlohmann::json::object());
    }

    nlohmann::json Function(const std::string& name, nlohmann::json own) {
        own["serverVersion"] = 0;
        own["respComp"] = false;
        Answer<CloudScriptModels::ExecuteFunctionResult> answer;
        PlayFabCloudScriptAPI::ExecuteFunction({nullptr, name, own.dump()}, answer.OnSuccess(), answer.OnError());
        Settle();
        if (!answer.result) {
            ADD_FAILURE() << name << " failed";
            return nullptr;
        }
        const auto envelope = nlohmann::json::parse(answer.result->FunctionResult);
        return nlohmann::json::parse(envelope.value("data", std::string("null")));
    }

    Answer<MultiplayerModels::CancelMatchmakingTicketResult> Cancel(const nlohmann::json& ticket) {
        Answer<MultiplayerModels::CancelMatchmakingTicketResult> answer;
        MultiplayerModels::CancelMatchmakingTicketRequest request;
        request.QueueName = ticket["queueId"].get<std::string>();
        request.TicketId = ticket["ticketId"].get<std::string>();
        PlayFabMultiplayerAPI::CancelMatchmakingTicket(request, answer.OnSuccess(), answer.OnError());
        // Answered from the main-thread queue, never inside the call.
        EXPECT_EQ(answer.answers, 0);
        Settle();
        return answer;
    }

    nlohmann::json NewTicket() {
        return Function("RequestMatchmakingTicket",
                        {{"MatchParams", {"0", "Standard", "us", "eu,us,asia,jp,au,usw,sa,cae,kr,in", "False"}}});
    }
    nlohmann::json Poll(const nlohmann::json& ticket) {
        return Function("CheckMatchmakingStatus", {{"ticketId", ticket["ticketId"]}, {"queueId", ticket["queueId"]}});
    }

    Halvoran::DateTime now{2026, 5, 1, 12, 0, 0, Halvoran::DateTimeKind::Utc};
};

TEST_F(MultiplayerTest, CancelOfAnOpenTicketSucceedsAndOfAMatchedOneAnswers2029) {
    const auto open = NewTicket();
    const auto canceled = Cancel(open);
    EXPECT_TRUE(canceled.result);
    EXPECT_EQ(CallCount("CancelMatchmakingTicket"), 1);
    EXPECT_EQ(Poll(open)["Status"], "Canceled");

    const auto matched = NewTicket();
    now = now.AddSeconds(5);
    ::Server::TitleSwitches::SetClock(now);
    ASSERT_EQ(Poll(matched)["Status"], "MatchedBot");
    const auto refused = Cancel(matched);
    EXPECT_EQ(refused.Code(), PlayFabErrorCode::MatchmakingTicketAlreadyCompleted);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->ApiEndpoint, "/Match/CancelMatchmakingTicket");
}

}  // namespace multiplayer
}  // namespace PlayFabTests
