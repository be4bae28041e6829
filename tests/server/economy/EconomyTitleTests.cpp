#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <variant>

#include "server/economy/Wallet.h"
#include "server/matchmaking/MatchmakingTitleFixture.h"
#include "server/title/Title.h"

namespace ServerTests {
namespace {

using nlohmann::json;

// The wallet and inventory on the real title (SQLite, shipped tables), as a device reaches them.
class EconomyTitleTest : public MatchmakingTests::MatchmakingTitleTest {
protected:
    // The wallet a new login of the device hands the client.
    std::map<std::string, std::int32_t> LoginWallet(const std::string& device) {
        ::Server::Title::LoginRequest request{{}, Kind::AndroidDeviceId, device, false, {}, {}};
        request.infoRequest.emplace().GetUserVirtualCurrency = true;
        const auto outcome = ::Server::Title::Login(request);
        const auto* result = std::get_if<LoginResult>(&outcome);
        if (!result || !result->InfoResultPayload || !result->InfoResultPayload->UserVirtualCurrency) {
            ADD_FAILURE() << "the login carries no wallet";
            return {};
        }
        return *result->InfoResultPayload->UserVirtualCurrency;
    }
};

// The run the issue names: exchange 5 gems, win a bot match at venue 0, then an upgrade short of
// copies; a restart (a second run on the same folder) finds the same state.
TEST_F(EconomyTitleTest, ExchangeWinAndARefusedUpgradeLeaveTheWalletTheNextLoginHandsOut) {
    EXPECT_EQ(LoginWallet("device-me"), (std::map<std::string, std::int32_t>{{"HC", 20}, {"SC", 500}}));

    EXPECT_EQ(Call(me, "CurrenciesExchangeHardCurrencyForSoftCurrency", {{"amount", 5}})["data"], "TRUE");
    PlayMatch(0);
    Report(me, 0);
    EXPECT_EQ(Refusal(me, "InventoryUpgradeItem", {{"itemId", "heavy_ball_1"}}), "Invalid parameters");

    ::Server::Title::Restart();
    EXPECT_EQ(LoginWallet("device-me"), (std::map<std::string, std::int32_t>{{"HC", 15}, {"SC", 1050}}));
    const json userData = UserData(me = Start("device-me"));
    EXPECT_EQ(userData["matchmakingUserData"]["totalTrophies"], 30);
    EXPECT_EQ(userData["inventoryUserData"]["equippedSet"], "0");
    json ball;
    for (const json& owned : userData["inventoryUserData"]["ownedItems"])
        if (owned["itemId"] == "heavy_ball_1") ball = owned;
    EXPECT_EQ(ball, json::parse(R"({"itemId":"heavy_ball_1","amount":1,"level":0})")) << "the refused upgrade took nothing";
    EXPECT_EQ(userData["PlayerProfileServerData"]["spentHard"], 5);
}

}  // namespace
}  // namespace ServerTests
