/*
 * Checks the wallet the currency service keeps: a login fills it, local changes and reward
 * broadcasts move it, and requests to the server change it only once a successful answer arrives.
 * The first suite replaces both ways out of the service with recorders, so a test sees what was
 * asked and chooses the answer and its moment. The second leaves them unset and runs against an
 * embedded title, where Settle has to be called before an answer can be checked. In both, the
 * service is initialized before the login event is raised, since that event delivers the balances.
 */
#include "backend/currency/PlayFabCurrencyService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/currency/CurrencyTypes.h"
#include "backend/modules/ModuleTestSupport.h"
#include "platform/playfab/LocalTitleFixture.h"

namespace CurrencyTests {
namespace {

using Halvoran::GameBackend::PlayFabCurrencyService;
using Halvoran::GameBackend::RewardData;
using ModuleTests::PlayFabErrorOf;
using ModuleTests::Tree;

// What the wallet's two events said, in order.
struct Change {
    std::string code;
    std::int64_t balance = 0;
    // Left at 0, with an empty source, for entries from the plain event, which carries just the
    // code and the new balance.
    std::int64_t change = 0;
    std::string source;
    // Compares all four fields, so matching whole lists of changes also pins their number and
    // order.
    friend bool operator==(const Change&, const Change&) = default;
};

// One PlayFab add or subtract as the module asked for it, answered by the test.
struct WalletCall {
    std::string code;
    std::int32_t amount = 0;
    // Takes the currency code and the balance as the server now has it, not the amount that was
    // added.
    std::function<void(const std::string&, std::int64_t)> onSuccess;
    Halvoran::GameBackend::CloudFunctions::ErrorHandler onError;
};

class PlayFabCurrencyServiceTest : public ModuleTests::ModuleTest {
protected:
    void SetUp() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendCurrencyTypes(registry);
        service.Initialize();
        subscriptions.push_back(service.OnCurrencyChanged().Subscribe([this](const std::string& code, std::int64_t balance) {
            plain.push_back({code, balance, 0, ""});
        }));
        subscriptions.push_back(service.OnCurrencyChangedDetailed().Subscribe(
            [this](const std::string& code, std::int64_t balance, std::int64_t change, const std::string& source) {
                detailed.push_back({code, balance, change, source});
            }));
    }

    // A login with recharge data for HC only.
    void LogIn(std::map<std::string, std::int32_t> balances) {
        ::PlayFab::ClientModels::VirtualCurrencyRechargeTime recharge;
        recharge.RechargeMax = 30;
        recharge.RechargeTime = Halvoran::DateTime(2026, 12, 29, 12, 0, 0);
        // The HC recharge entry is sent even when the balances hold no HC, as in the login with SC
        // alone, so a recharge time without a balance has to be tolerated.
        backend->LoginSucceeded().Invoke(ModuleTests::WalletLogin(std::move(balances), {{"HC", recharge}}));
    }
    // The exchange ratio reaches the service through application data and not through the login;
    // until it has arrived, an exchange fails without a request.
    void ReceiveRatio(int ratio) {
        backend->ApplicationDataReceived().Invoke(
            Tree(R"({"currencyConfig": {"hardCurrencyToSoftExchangeRatio": )" + std::to_string(ratio) + "}}"));
    }

    // Declared before the service, whose recorder appends here. A request stays unanswered until
    // the test calls one of the stored handlers.
    std::vector<WalletCall> walletCalls;
    PlayFabCurrencyService service{{.module = {.backendService = backend, .dataService = nullptr},
                                    .sendFunction = cloud.Sender(),
                                    .modifyVirtualCurrency = [this](const std::string& code, std::int32_t amount,
                                                                    auto onSuccess, auto onError) {
                                        walletCalls.push_back({code, amount, std::move(onSuccess), std::move(onError)});
                                    }}};
    std::vector<Change> plain;
    std::vector<Change> detailed;
    // Declared last and so destroyed first: the handlers write into the lists above and must be
    // released while those lists and the service still exist.
    std::vector<Halvoran::ScopedSubscription> subscriptions;
};

TEST_F(PlayFabCurrencyServiceTest, TheLoginBuildsTheWalletAfresh) {
    EXPECT_FALSE(service.VirtualCurrencies()) << "no wallet before the first login";
    EXPECT_EQ(service.SoftCurrency(), 0);

    LogIn({{"SC", 500}, {"HC", 20}, {"XP", 7}});
    EXPECT_EQ(service.SoftCurrency(), 500);
    EXPECT_EQ(service.HardCurrency(), 20);
    ASSERT_NE(service.GetCurrency("HC"), nullptr);
    EXPECT_TRUE(service.GetCurrency("HC")->isRechargeable);
    EXPECT_EQ(service.GetCurrency("HC")->maxRechargeAmount, 30);
    EXPECT_EQ(service.GetCurrency("HC")->nextRechargeTime, Halvoran::DateTime(2026, 12, 29, 12, 0, 0));
    EXPECT_FALSE(service.GetCurrency("SC")->isRechargeable);
    // An unknown code gives a null pointer here but a plain 0 from GetCurrencyCount, so the count
    // alone cannot tell a missing currency from an empty one.
    EXPECT_EQ(service.GetCurrency("RM"), nullptr);
    EXPECT_EQ(service.GetCurrencyCount("RM"), 0);

    LogIn({{"SC", 40}});
    EXPECT_EQ(service.GetCurrency("XP"), nullptr) << "the previous wallet is dropped";
    EXPECT_EQ(service.SoftCurrency(), 40);
    EXPECT_TRUE(plain.empty()) << "a login raises no change";
}

TEST_F(PlayFabCurrencyServiceTest, LocalChangesMoveTheBalanceAndRaiseBothEvents) {
    LogIn({{"SC", 500}, {"HC", 20}});
    // Takes a signed amount: 500 - 30 = 470. The detailed event reports the -30, the plain one
    // just the 470.
    service.AddCurrencyToLocalState("SC", -30, "Upgrade");
    service.AddCurrencyToLocalState("RM", 999, "store");
    EXPECT_EQ(service.SoftCurrency(), 470);
    EXPECT_EQ(plain, (std::vector<Change>{{"SC", 470, 0, ""}}));
    EXPECT_EQ(detailed, (std::vector<Change>{{"SC", 470, -30, "Upgrade"}})) << "a code the wallet lacks is ignored";

    RewardData reward("Currency", "SC", 100);
    reward.source = "league";
    // The reward is passed to be filled in: it comes back with the balance before and after, 470
    // and 470 + 100 = 570. The "store" argument gives way because the reward already names a
    // source.
    service.AddCurrencyToLocalState(reward, "store");
    EXPECT_EQ(reward.countBeforeAdd, 470);
    EXPECT_EQ(reward.countAfterAdd, 570);
    EXPECT_EQ(detailed.back(), (Change{"SC", 570, 100, "league"})) << "the reward's own source wins";
}

TEST_F(PlayFabCurrencyServiceTest, ABroadcastAppliesEveryRewardNamedAfterAWalletCode) {
    LogIn({{"SC", 500}, {"HC", 20}});
    // Rewards are matched by name against the wallet's codes: HC goes from 20 to 25, and the chest
    // named SC still adds its 10 to 500. These rewards have no source of their own, so the
    // broadcast's source is reported.
    backend->HandleRewards({RewardData("Currency", "HC", 5), RewardData("Item", "heavy_ball_1", 2),
                            RewardData("Chest", "SC", 10)},
                           "trophy_road");
    EXPECT_EQ(detailed, (std::vector<Change>{{"HC", 25, 5, "trophy_road"}, {"SC", 510, 10, "trophy_road"}}))
        << "the reward type is not looked at; an item's name changes nothing";
}

TEST_F(PlayFabCurrencyServiceTest, AddCurrencyTakesTheServersBalance) {
    LogIn({{"SC", 600}});
    service.AddCurrency("SC", 0, "debug");
    EXPECT_TRUE(walletCalls.empty()) << "nothing to change: no request";

    service.AddCurrency("SC", 50, "debug");
    service.AddCurrency("SC", -70, "debug");
    ASSERT_EQ(walletCalls.size(), 2U);
    EXPECT_EQ(walletCalls[1].amount, -70) << "the seam gets the signed amount; PlayFab's subtract gets 70";
    // The request asked for 50, but the answer says 700 against a local 600, so the event reports
    // 100. The second request is left unanswered and has no effect on the balance.
    walletCalls[0].onSuccess("SC", 700);
    EXPECT_EQ(service.SoftCurrency(), 700);
    EXPECT_EQ(detailed.back(), (Change{"SC", 700, 100, "debug"})) << "the change is the server's balance minus the local one";
}

TEST_F(PlayFabCurrencyServiceTest, AddCurrencyFailuresAreLoggedAndChangeNothing) {
    LogIn({{"SC", 600}});
    // The request's amount has 32 bits; cut down to that size, this value would turn into 0.
    service.AddCurrency("SC", std::int64_t{1} << 32, "debug");
    // This one does fit a signed 32-bit integer, but a subtraction is sent as a positive amount,
    // and 2147483648 is one more than that type can hold.
    service.AddCurrency("SC", -(std::int64_t{1} << 31), "debug");
    EXPECT_TRUE(walletCalls.empty()) << "an amount a request cannot carry is refused here";
    EXPECT_EQ(log.Count("AddCurrency refused"), 2);

    service.AddCurrency("SC", 10, "debug");
    ASSERT_EQ(walletCalls.size(), 1U);
    // The logged line joins the operation, the error's name, its HTTP code and status and the
    // message, in that order.
    walletCalls[0].onError(PlayFabErrorOf(::PlayFab::PlayFabErrorCode::NotAuthorized, "switched off"));
    EXPECT_EQ(log.Count("AddCurrency errorCallback NotAuthorized 400 BadRequest switched off"), 1);
    EXPECT_EQ(service.SoftCurrency(), 600);
    EXPECT_TRUE(detailed.empty());
}

TEST_F(PlayFabCurrencyServiceTest, TheExchangeAppliesGemsThenCoinsAtTheCurrentRatio) {
    LogIn({{"SC", 500}, {"HC", 20}});
    ReceiveRatio(100);
    std::optional<std::pair<bool, std::string>> outcome;
    service.ExchangeHardCurrencyForSoftCurrency(10, [&](bool success, const std::string& text) { outcome = {success, text}; });
    ASSERT_EQ(cloud.calls.size(), 1U);
    EXPECT_EQ(cloud.calls[0].functionName, "CurrenciesExchangeHardCurrencyForSoftCurrency");
    // The request carries the gems to spend and no ratio or coin amount, so the coins credited
    // below are worked out on the client.
    EXPECT_EQ(cloud.Parameter(0), R"({"serverVersion":0,"respComp":false,"amount":10})");
    EXPECT_TRUE(detailed.empty()) << "nothing changes before the answer";

    backend->ApplicationDataReceived().Invoke(Tree(R"({"matchmakingData": {}})"));
    // The answer brings no balances. The service applies the exchange itself: 20 - 10 = 10 HC
    // first, then 500 + 10 * 100 = 1500 SC, which gives two events in that order.
    cloud.AnswerLast("done");
    EXPECT_EQ(outcome, (std::pair<bool, std::string>{true, ""}));
    EXPECT_EQ(detailed, (std::vector<Change>{{"HC", 10, -10, "exchange_HCtoSC"}, {"SC", 1500, 1000, "exchange_HCtoSC"}}))
        << "a tree without the record keeps the ratio";
}

TEST_F(PlayFabCurrencyServiceTest, AFailedExchangeLeavesTheWallet) {
    LogIn({{"SC", 500}, {"HC", 20}});
    std::vector<std::pair<bool, std::string>> outcomes;
    const auto record = [&](bool success, const std::string& text) { outcomes.emplace_back(success, text); };

    // The callback runs before the call returns, since there is no answer to wait for.
    service.ExchangeHardCurrencyForSoftCurrency(5, record);
    EXPECT_TRUE(cloud.calls.empty()) << "no ratio yet: nothing is sent";
    ASSERT_EQ(outcomes.size(), 1U);
    EXPECT_FALSE(outcomes[0].first);

    ReceiveRatio(100);
    // Asks for 500 with 20 in the wallet and is still sent: the local balance is not checked, and
    // the decision is left to the server.
    service.ExchangeHardCurrencyForSoftCurrency(500, record);
    cloud.Answer(0, ModuleTests::FailedEnvelope("Invalid parameters"));
    service.ExchangeHardCurrencyForSoftCurrency(5, record);
    // Index 1 because the attempt without a ratio never reached the list of calls.
    cloud.Fail(1, PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    // The first entry is compared with itself, so the wording of the missing-ratio message is left
    // open while the number and order of outcomes are fixed.
    EXPECT_EQ(outcomes, (std::vector<std::pair<bool, std::string>>{outcomes[0], {false, "Invalid parameters"}, {false, "down"}}));
    EXPECT_EQ(log.Count("ExchangeHardCurrencyForSoftCurrency errorCallback ServiceUnavailable"), 1);
    EXPECT_EQ(log.Count("Invalid parameters"), 0) << "a refused call writes no line";
    EXPECT_EQ(service.HardCurrency(), 20);
    EXPECT_TRUE(detailed.empty());
}

TEST_F(PlayFabCurrencyServiceTest, DeinitializeEndsTheSubscriptions) {
    // The login is raised after this call, so a wallet that appears would mean the service is
    // still listening.
    service.Deinitialize();
    LogIn({{"SC", 500}});
    EXPECT_FALSE(service.VirtualCurrencies());
}

}  // namespace
}  // namespace CurrencyTests

namespace CurrencyStandInTests {
namespace {

using Halvoran::GameBackend::PlayFabCurrencyService;

// The wallet calls through the PlayFab stand-in to the embedded title, as a new player.
class CurrencyStandInTest : public PlayFabTests::LocalTitleTest {
protected:
    // Logs in through the client API first, then replays the result to the service as the
    // backend's login event, so the wallet under test starts from the title's own balances.
    void SetUp() override {
        LocalTitleTest::SetUp();
        Halvoran::GameBackend::RegisterBackendCurrencyTypes(Halvoran::Utility::ReflectionUtility::Registry());
        ::PlayFab::ClientModels::LoginWithCustomIDRequest login;
        login.CustomId = "wallet-player";
        login.CreateAccount = true;
        login.InfoRequestParameters = ::PlayFab::ClientModels::GetPlayerCombinedInfoRequestParams{};
        // PlayFab returns just the player data that was asked for; without this flag the login
        // result would carry no currencies.
        login.InfoRequestParameters->GetUserVirtualCurrency = true;
        PlayFabTests::Answer<::PlayFab::ClientModels::LoginResult> answer;
        ::PlayFab::PlayFabClientAPI::LoginWithCustomID(login, answer.OnSuccess(), answer.OnError());
        // Lets the pending login finish; the result is not read before this.
        Settle();
        // A fatal failure in SetUp makes GoogleTest skip the test body, and returning here also
        // avoids dereferencing a missing result below.
        ASSERT_TRUE(answer.result);
        auto result = std::make_shared<Halvoran::PlayFab::LoginResult>();
        result->SetIsSuccessful(true);
        result->SetPlayFabLoginResult(std::make_shared<::PlayFab::ClientModels::LoginResult>(*answer.result));
        // Must come before the event is raised, or the service would miss the login and stay
        // without a wallet.
        service.Initialize();
        backend->LoginSucceeded().Invoke(result);
    }

    TestSupport::LogCapture log;
    std::shared_ptr<ModuleTests::ModuleBackend> backend = std::make_shared<ModuleTests::ModuleBackend>();
    // With no sender and no wallet recorder supplied, the service's calls go to the PlayFab client
    // API and from there to the title.
    PlayFabCurrencyService service{{.module = {.backendService = backend, .dataService = nullptr}}};
};

TEST_F(CurrencyStandInTest, TheTitleRefusesAnAddAndTakesASubtraction) {
    ASSERT_EQ(service.SoftCurrency(), 500) << "the login's wallet is the title's";
    service.AddCurrency("SC", 10, "debug");
    Settle();
    // The title's refusal comes back through the error handler, which logs it; the local balance
    // had not been raised in advance, so nothing needs undoing.
    EXPECT_EQ(log.Count("AddCurrency errorCallback"), 1) << "adding is switched off on the title";
    EXPECT_EQ(service.SoftCurrency(), 500);

    service.AddCurrency("SC", -30, "debug");
    Settle();
    EXPECT_EQ(service.SoftCurrency(), 470);
    // Asks for more than the 470 left. The request is sent and refused by the title, which raises
    // the number of logged errors from one to two.
    service.AddCurrency("SC", -1000, "debug");
    Settle();
    EXPECT_EQ(service.SoftCurrency(), 470) << "not beyond the balance";
    EXPECT_EQ(log.Count("AddCurrency errorCallback"), 2);
}

}  // namespace
}  // namespace CurrencyStandInTests
