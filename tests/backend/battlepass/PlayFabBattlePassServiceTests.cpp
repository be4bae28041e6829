/*
 * Checks the battle pass service in two ways: the pure token arithmetic through a parameter table,
 * and the whole service through a fixture. The fixture feeds JSON trees into the backend's events,
 * answers cloud calls by hand and records the service's notices as strings in a shared trace. Time
 * stands still at a fixed noon unless a test moves the clock, so the expected tokens and remaining
 * times are exact. Tests clear the trace after feeding user data, so that it holds only what the
 * step under test raised.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/battlepass/BattlePassTypes.h"
#include "backend/battlepass/PlayFabBattlePassService.h"
#include "backend/modules/ModuleServerTime.h"
#include "backend/modules/ModuleTestSupport.h"
#include "framework/config/Config.h"

namespace BattlePassTests {
namespace {

using Halvoran::DateTime;
using Halvoran::DateTimeKind;
using Halvoran::GameBackend::BattlePassTokenRules;
using Halvoran::GameBackend::PlayFabBattlePassService;
using Halvoran::GameBackend::RewardData;
using ModuleTests::Tree;

// The present moment for both the rules table and the fixture's clock; the literal timestamps in
// the tests are chosen relative to it.
const DateTime Noon{2024, 1, 3, 12, 0, 0, DateTimeKind::Utc};

// The three experienceNeeded entries matter to the debug level test, which expects level 2, the
// last index. The period goes through std::to_string, so 600 is written as 600.000000, still a
// valid JSON number.
std::string Pass(bool premiumForGems, double regenerationTime = 600) {
    return std::string(
               R"({"PlayFabBattlePassConfig": {"battlePass": {"hardCurrencyCostForLevel": 30, "isPremiumForHardCurrency": )") +
           (premiumForGems ? "true" : "false") +
           R"(, "hardCurrencyCostForPremium": 300, "experienceNeeded": [10, 10, 12], "maxTokens": 5,
           "maxTokensMultiplierPremium": 1.5, "tokensRegenerationValue": 1, "tokenRegenerationTime": )" +
           std::to_string(regenerationTime) + "}}}";
}

// Experience 4 and level 1 are fixed here, and the purchase tests count from them: a bought level
// must give 2 with the experience still 4.
std::string PassUser(int tokens, const std::string& lastCalculation, bool premium = false) {
    return R"({"battlePassUserData": {"experience": 4, "level": 1, "isPremiumActive": )" +
           std::string(premium ? "true" : "false") + R"(, "tokens": )" + std::to_string(tokens) +
           R"(, "lastTokensCalculationTime": ")" + lastCalculation + R"("}})";
}

std::string Season(int id, const std::string& end) {
    return R"({"seasonsData": {"seasonId": )" + std::to_string(id) + R"(, "recalc": false, "seasonEndTime": ")" + end +
           R"(", "recalcTimeMinutes": 0}})";
}

class PlayFabBattlePassServiceTest : public ModuleTests::ModuleTest {
protected:
    void SetUp() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendBattlePassTypes(registry);
        Start(Pass(true));
    }
    void TearDown() override { service->Deinitialize(); }

    // Also called by tests that need another pass, after SetUp has already started a service. The
    // old one is deinitialized first because both use the same backend. The subscriptions are then
    // renewed, since they belong to the service and not to the backend.
    void Start(const std::string& pass) {
        if (service) service->Deinitialize();
        PlayFabBattlePassService::Environment environment;
        environment.module.backendService = backend;
        environment.config = std::make_shared<Halvoran::Config::Config>(*Tree(pass));
        environment.serverDateTime = clock;
        environment.sendFunction = cloud.Sender();
        service = std::make_unique<PlayFabBattlePassService>(std::move(environment));
        service->Initialize();
        updates = service->BattlePassUserDataUpdated().Subscribe(
            [this](bool fromServer) { trace.push_back(fromServer ? "updated from server" : "updated locally"); });
        seasons = service->BattlePassSeasonChanged().Subscribe([this] { trace.push_back("season changed"); });
    }
    // Asks the backend which data sections are due for a refresh. The service contributes to the
    // answer, so the list changes with the season it knows and with the clock.
    std::vector<std::string> Flags() {
        std::vector<std::string> flags;
        backend->GetIntervalDataRefreshFlags().Collect(flags);
        return flags;
    }

    std::shared_ptr<ModuleTests::ModuleServerTime> clock = std::make_shared<ModuleTests::ModuleServerTime>(Noon);
    std::unique_ptr<PlayFabBattlePassService> service;
    std::vector<std::string> trace;
    // Declared after the service and the trace, so the subscriptions are destroyed before either
    // of them.
    Halvoran::ScopedSubscription updates;
    Halvoran::ScopedSubscription seasons;
};

// Times are given as seconds before noon, so a smaller expectedSecondsAgo means that the
// calculation time moved forward.
struct TokenCase {
    std::string name;
    bool premium = false;
    double regenerationTime = 600;
    int tokens = 0;
    double secondsAgo = 0;
    int expectedTokens = 0;
    double expectedSecondsAgo = 0;  // of the calculation time afterwards
    bool refreshed = false;
};

// Needs no service or backend, because Refresh takes the present time and the definition as
// arguments.
class TokenRulesTest : public ::testing::TestWithParam<TokenCase> {};

// With 600-second periods, 1500 seconds hold two whole ones and leave 300. From 4 tokens a premium
// pass reaches 6, under its raised cap, and the time moves forward by 1200 seconds. Without
// premium the sum is cut to 5 and the calculation time stays where it was, 1500 seconds back.
TEST_P(TokenRulesTest, WholePeriodsAddTokensUpToTheCap) {
    const auto& c = GetParam();
    const BattlePassTokenRules::Definition definition{5, 1.5f, 1, static_cast<float>(c.regenerationTime)};
    const auto result =
        BattlePassTokenRules::Refresh(c.tokens, Noon.AddSeconds(-c.secondsAgo), Noon, c.premium, definition);
    EXPECT_EQ(result.tokens, c.expectedTokens);
    EXPECT_DOUBLE_EQ((Noon - result.lastTokensCalculationTime).TotalSeconds(), c.expectedSecondsAgo);
    EXPECT_EQ(result.refreshed, c.refreshed);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, TokenRulesTest,
    ::testing::Values(TokenCase{"AtTheCapTheTimeStays", false, 600, 4, 1500, 5, 1500, true},
                      TokenCase{"PremiumRaisesTheCap", true, 600, 4, 1500, 6, 300, true},
                      TokenCase{"WithinTheFirstPeriodNothing", false, 600, 1, 599, 1, 599, false},
                      TokenCase{"ExactlyOnePeriod", false, 600, 1, 600, 2, 0, true},
                      TokenCase{"AZeroPeriodRegeneratesNothing", false, 0, 1, 1500, 1, 1500, false},
                      TokenCase{"ANegativePeriodRegeneratesNothing", false, -600, 1, 1500, 1, 1500, false}),
    [](const ::testing::TestParamInfo<TokenCase>& testCase) { return testCase.param.name; });

// From 11:35 to noon there are two whole periods, which would make 6 tokens, but the cap holds
// them at 5 and one local notice goes out. From 11:55 only 300 of the 600 seconds have passed, so
// the count stays and nobody is told.
TEST_F(PlayFabBattlePassServiceTest, RefreshingTokensLocallyFollowsTheRulesAndTellsOnce) {
    backend->UserDataEntryReceived().Invoke(Tree(PassUser(4, "2024-01-03T11:35:00")));
    trace.clear();
    service->RefreshTokensLocally();
    EXPECT_EQ(service->BattlePassUserData().tokens, 5);
    EXPECT_EQ(trace, std::vector<std::string>{"updated locally"});
    trace.clear();
    backend->UserDataEntryReceived().Invoke(Tree(PassUser(1, "2024-01-03T11:55:00")));
    trace.clear();
    EXPECT_GT(service->GetTokensRegenerationTimeLeft().TotalSeconds(), 0.0);
    service->RefreshTokensLocally();
    EXPECT_EQ(service->BattlePassUserData().tokens, 1);
    EXPECT_TRUE(trace.empty());
}

TEST_F(PlayFabBattlePassServiceTest, APassWithoutARegenerationPeriodNeverDividesByIt) {
    Start(Pass(true, 0));
    // Sixty hours have passed, enough to fill the cap under the usual period, so an unchanged
    // count shows that the zero period stopped regeneration.
    backend->UserDataEntryReceived().Invoke(Tree(PassUser(1, "2024-01-01T00:00:00")));
    trace.clear();
    service->RefreshTokensLocally();
    EXPECT_EQ(service->BattlePassUserData().tokens, 1);
    EXPECT_TRUE(trace.empty());
    std::vector<std::string> problems;
    Halvoran::GameBackend::PlayFabBattlePassConfigNode node;
    node.battlePass.tokenRegenerationTime = 0;
    node.CollectProblems(problems);
    bool named = false;
    // The node is otherwise left at its defaults and may report further problems, so the search is
    // for one that names the field and not for an exact list.
    for (const auto& problem : problems) named = named || problem.find("tokenRegenerationTime") != std::string::npos;
    EXPECT_TRUE(named) << ::testing::PrintToString(problems);
}

// Before a season is known its data is due for a refresh. The first season only sets the baseline,
// and its repeat through the other event changes nothing. From noon on 3 January to midnight on 29
// January is 25.5 days. One second past the end the data is due again, until season 2 arrives and
// raises the notice once.
TEST_F(PlayFabBattlePassServiceTest, ASeasonChangeIsToldOnlyForANewId) {
    EXPECT_EQ(Flags(), std::vector<std::string>{"SeasonsData"});
    backend->ApplicationDataReceived().Invoke(Tree(Season(1, "2024-01-29T00:00:00")));
    backend->IntervalDataReceived().Invoke(Tree(Season(1, "2024-01-29T00:00:00")));
    EXPECT_TRUE(trace.empty()) << "the first season and its repeat raise nothing";
    EXPECT_TRUE(Flags().empty());
    EXPECT_DOUBLE_EQ(service->GetSeasonTimeLeft().TotalDays(), 25.5);
    clock->Set(DateTime{2024, 1, 29, 0, 0, 1, DateTimeKind::Utc});
    EXPECT_EQ(Flags(), std::vector<std::string>{"SeasonsData"});
    backend->IntervalDataReceived().Invoke(Tree(Season(2, "2024-02-26T00:00:00")));
    EXPECT_EQ(trace, std::vector<std::string>{"season changed"});
    EXPECT_TRUE(Flags().empty());
}

TEST_F(PlayFabBattlePassServiceTest, APremiumPassRewardFromAnySourceActivatesPremium) {
    backend->UserDataEntryReceived().Invoke(Tree(PassUser(1, "2024-01-03T11:55:00")));
    backend->HandleRewards({RewardData("Item", "premiumPass", 1)}, "store");
    EXPECT_TRUE(service->BattlePassUserData().isPremiumActive);
}

TEST_F(PlayFabBattlePassServiceTest, AClaimMarksItsTrackOnly) {
    backend->UserDataEntryReceived().Invoke(Tree(PassUser(1, "2024-01-03T11:55:00")));
    trace.clear();
    std::vector<std::string> sources;
    const auto rewards = backend->RewardsReceived().Subscribe(
        [&](const std::vector<RewardData>&, const std::string& source) { sources.push_back(source); });
    // Left empty until the callback runs, so a callback that never came is told apart from a
    // failed claim.
    std::optional<bool> claimed;
    service->CollectReward(
        3, true, [&](bool success, const auto* granted, const std::string&) { claimed = success && granted; });
    EXPECT_NE(cloud.Parameter(0).find(R"("level":3,"premium":true)"), std::string::npos) << cloud.Parameter(0);
    cloud.AnswerLast(R"([{"rewardType": "Currency", "name": "HC", "count": 15, "source": "battle_pass"}])");
    EXPECT_EQ(claimed, std::optional<bool>(true));
    EXPECT_EQ(sources, std::vector<std::string>{"battle_pass"});
    // Claims are kept as one flag per level: claiming level 3 fills the list up to index 3 and
    // sets only that entry.
    EXPECT_EQ(Halvoran::GameBackend::ClaimedRewards::Flags(service->BattlePassUserData().claimedPremiumRewards),
              (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(service->BattlePassUserData().claimedFreeRewards.empty());
    EXPECT_EQ(trace, std::vector<std::string>{"updated locally"});
}

// The refusal comes from the pass configuration alone, so the callback has already run when the
// call returns and no cloud call is recorded.
TEST_F(PlayFabBattlePassServiceTest, PremiumNotSoldForGemsIsRefusedWithoutARequest) {
    Start(Pass(false));
    std::optional<std::string> failure;
    service->BuyPremiumForHardCurrency([&](bool success, const auto*, const std::string& text) {
        if (!success) failure = text;
    });
    EXPECT_EQ(failure, std::optional<std::string>("BATTLE_PASS_PREMIUM_NOT_FOR_HARD_CURRENCY"));
    EXPECT_TRUE(cloud.calls.empty());
}

// The answer carries only the currency change, so the new level is applied by the service itself.
TEST_F(PlayFabBattlePassServiceTest, ABoughtLevelRaisesTheLevelAndKeepsTheExperience) {
    backend->UserDataEntryReceived().Invoke(Tree(PassUser(1, "2024-01-03T11:55:00")));
    std::optional<int> change;
    service->BuyLevelForHardCurrency([&](bool success, const auto* answer, const std::string&) {
        if (success && answer) change = answer->BalanceChange;
    });
    EXPECT_EQ(cloud.calls.at(0).functionName, "BattlePassBuyLevel");
    cloud.AnswerLast(R"({"VirtualCurrency": "HC", "BalanceChange": -30})");
    EXPECT_EQ(change, std::optional<int>(-30));
    EXPECT_EQ(service->BattlePassUserData().level, 2);
    EXPECT_EQ(service->BattlePassUserData().experience, 4);
}

TEST_F(PlayFabBattlePassServiceTest, ARefusedPurchaseChangesNothing) {
    backend->UserDataEntryReceived().Invoke(Tree(PassUser(1, "2024-01-03T11:55:00")));
    std::optional<std::string> failure;
    service->BuyLevelForHardCurrency([&](bool success, const auto*, const std::string& text) {
        if (!success) failure = text;
    });
    cloud.Answer(0, ModuleTests::FailedEnvelope("Invalid parameters"));
    EXPECT_EQ(failure, std::optional<std::string>("Invalid parameters"));
    EXPECT_EQ(service->BattlePassUserData().level, 1);
}

// No user data is fed in, so both values come from the debug call.
TEST_F(PlayFabBattlePassServiceTest, TheDebugMaxLevelIsTheLastLevel) {
    service->MaxLevelDebug({});
    cloud.AnswerLast("TRUE");
    EXPECT_EQ(service->BattlePassUserData().level, 2);
    EXPECT_EQ(service->BattlePassUserData().experience, 0);
}

}  // namespace
}  // namespace BattlePassTests
