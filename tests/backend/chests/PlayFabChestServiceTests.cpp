#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/chests/ChestsTypes.h"
#include "backend/chests/PlayFabChestService.h"
#include "backend/freerewards/IFreeRewardsService.h"
#include "backend/modules/ModuleTestSupport.h"
#include "base/ExceptionTypes.h"
#include "framework/config/Config.h"

namespace ChestsTests {
namespace {

using Halvoran::GameBackend::ChestData;
using Halvoran::GameBackend::ChestDataWithDraws;
using Halvoran::GameBackend::ChestDataWithRarityDraws;
using Halvoran::GameBackend::PlayFabChestService;
using Halvoran::GameBackend::RewardData;
using ModuleTests::Tree;

// Counts the videos the chests module reports.
class CountingFreeRewards : public Halvoran::CoreService, public Halvoran::GameBackend::IFreeRewardsService {
public:
    int videos = 0;

    // The service under test is only expected to report videos here, so the other members return
    // empty values or do nothing. The null configuration is part of that.
    const Halvoran::GameBackend::FreeRewardsConfig* FreeRewardsConfig() const override { return nullptr; }
    const Halvoran::GameBackend::FreeRewardsUserData& FreeRewardsUserData() const override { return userData_; }
    Halvoran::Event<bool>& FreeRewardsUserDataUpdated() override { return updated_; }
    void VideoWatchedForFreeReward(int, ResponseCallback) override {}
    void CollectVideoChest(ResponseCallback) override {}
    // The chest tests expect one call after a successful opening and none after a failed one.
    void NotifyVideoWasWatched() override { ++videos; }
    Halvoran::TimeSpan GetFreeRewardsResetTimeLeft() const override { return {}; }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    Halvoran::GameBackend::FreeRewardsUserData userData_;
    Halvoran::Event<bool> updated_;
};

// core_InstanceType decides which derived class each entry becomes. chest_common is listed twice
// on purpose, with draws at level 0 and rarity draws at level 1, so a lookup by id alone and one
// by id and level give different objects of different types.
constexpr const char* ChestsConfig = R"({"PlayFabChestsConfig": {"chests": [
    {"core_InstanceType": "Halvoran.GameBackend.ChestDataWithDraws, Halvoran.GameBackend",
     "chestId": "chest_common", "level": 0, "minSoftCurrency": 40, "maxSoftCurrency": 80, "draws": 2,
     "possibleDraws": [{"rewardType": "Item", "rewardName": "", "minValue": 1, "maxValue": 2, "probability": 0.8}]},
    {"core_InstanceType": "Halvoran.GameBackend.ChestDataWithRarityDraws, Halvoran.GameBackend",
     "chestId": "chest_rare", "level": 0, "cardsCount": 3,
     "possibleDraws": [{"rarity": "epic", "batches": 1, "probability": 0.05}]},
    {"core_InstanceType": "Halvoran.GameBackend.ChestDataWithRarityDraws, Halvoran.GameBackend",
     "chestId": "chest_common", "level": 1, "cardsCount": 5}],
    "SupportChestId": "chest_support", "VictoryChestId": "chest_victory"}})";

class PlayFabChestServiceTest : public ModuleTests::ModuleTest {
protected:
    void SetUp() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendChestsTypes(registry);
        PlayFabChestService::Environment environment;
        environment.module.backendService = backend;
        environment.config = std::make_shared<Halvoran::Config::Config>(*Tree(ChestsConfig));
        environment.freeRewardsService = freeRewards;
        environment.sendFunction = cloud.Sender();
        service = std::make_unique<PlayFabChestService>(std::move(environment));
        service->Initialize();
        // Writes to the same trace as the callback in Collect, which makes the order between
        // broadcast and callback visible.
        rewards = backend->RewardsReceived().Subscribe([this](const std::vector<RewardData>& granted, const std::string& source) {
            trace.push_back("broadcast " + source + " " + std::to_string(granted.size()));
        });
    }
    void TearDown() override { service->Deinitialize(); }

    // Replaces the whole user data tree with one that holds only an offered chest.
    void Offer(const std::string& chestId) {
        backend->UserDataEntryReceived().Invoke(Tree(R"({"chestsUserData": {"currentAdChest": ")" + chestId + R"("}})"));
    }
    // The failure text also says whether a reward list was passed along, so a failure that still
    // hands over rewards would show up as a different trace entry.
    void Collect() {
        service->CollectAdChest([this](bool success, const std::vector<RewardData>* granted, const std::string& text) {
            trace.push_back(success && granted ? "callback " + std::to_string(granted->size())
                                               : "failed " + std::string(granted ? "with rewards " : "") + text);
        });
    }

    std::shared_ptr<CountingFreeRewards> freeRewards = std::make_shared<CountingFreeRewards>();
    std::unique_ptr<PlayFabChestService> service;
    std::vector<std::string> trace;
    // Declared last, so the subscription ends before the trace it writes to is destroyed.
    Halvoran::ScopedSubscription rewards;
};

// Without a level the first entry with the id wins, which is the level 0 one. An unknown id or
// level gives null, even through the typed lookup. The typed lookup throws only when an entry was
// found but is of another class: chest_common without a level has draws, so asking for rarity
// draws throws.
TEST_F(PlayFabChestServiceTest, DefinitionsAreFoundByIdFirstInTheListOrByLevel) {
    EXPECT_EQ(service->VictoryChestId(), "chest_victory");
    EXPECT_EQ(service->SupportChestId(), "chest_support");
    const auto first = service->GetChestData("chest_common");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->level, 0);
    EXPECT_NE(std::dynamic_pointer_cast<ChestDataWithDraws>(first), nullptr);
    const auto second = service->GetChestData("chest_common", 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->level, 1);
    EXPECT_EQ(service->GetChestData<ChestDataWithRarityDraws>("chest_common", 1)->cardsCount, 5);
    EXPECT_EQ(service->GetChestData<ChestDataWithDraws>("chest_common")->possibleDraws.size(), 1u);
    EXPECT_EQ(service->GetChestData<ChestDataWithRarityDraws>("chest_rare")->possibleDraws[0].rarity, "epic");

    EXPECT_EQ(service->GetChestData("Chest_Common"), nullptr) << "ids compare exactly";
    EXPECT_EQ(service->GetChestData("chest_common", 2), nullptr);
    EXPECT_EQ(service->GetChestData<ChestDataWithDraws>("chest_none"), nullptr);
    EXPECT_THROW(service->GetChestData<ChestDataWithRarityDraws>("chest_common"), Halvoran::InvalidCastException);
    EXPECT_THROW(service->GetChestData<ChestDataWithDraws>("chest_common", 1), Halvoran::InvalidCastException);
}

// This second service gets a backend but no configuration. Lookups must then answer null and the
// chest ids must be empty text. It runs beside the fixture's service on the same backend, and so
// is deinitialized before it goes out of scope.
TEST_F(PlayFabChestServiceTest, ANodeOfAnotherShapeOrNoneGivesNoDefinitions) {
    PlayFabChestService::Environment environment;
    environment.module.backendService = backend;
    PlayFabChestService bare(std::move(environment));
    bare.Initialize();
    EXPECT_EQ(bare.GetChestData("chest_common"), nullptr);
    EXPECT_EQ(bare.VictoryChestId(), "");
    bare.Deinitialize();
}

// Each tree is taken as the full state, so a missing chests section withdraws the offer instead of
// leaving the old one.
TEST_F(PlayFabChestServiceTest, TheOfferComesWithEveryTreeAndATreeWithoutItOffersNone) {
    Offer("chest_victory");
    EXPECT_EQ(service->ChestsUserData().currentAdChest, std::optional<std::string>("chest_victory"));
    backend->UserDataEntryReceived().Invoke(Tree(R"({"inventoryUserData": {}})"));
    EXPECT_FALSE(service->ChestsUserData().currentAdChest);
    // Offered again first, so the malformed section below has an offer to remove.
    Offer("chest_victory");
    backend->UserDataEntryReceived().Invoke(Tree(R"({"chestsUserData": "broken"})"));
    EXPECT_FALSE(service->ChestsUserData().currentAdChest);
}

// The broadcast comes before the callback, so listeners have the rewards by the time the caller
// hears of success. Its source is the fixed word chest, not the chest_victory that the single
// rewards carry.
TEST_F(PlayFabChestServiceTest, AnOpenedChestIsBroadcastAsChestCountsAVideoAndEndsTheOffer) {
    Offer("chest_victory");
    Collect();
    ASSERT_EQ(cloud.calls.size(), 1u);
    EXPECT_EQ(cloud.calls[0].functionName, "ChestsOpenAdChest");
    // The parameters name no chest, and respComp is false, so a plain answer is asked for.
    EXPECT_EQ(cloud.Parameter(0), R"({"serverVersion":0,"respComp":false})");
    cloud.AnswerLast(R"([{"rewardType": "Currency", "name": "SC", "count": 30, "source": "chest_victory"},
                         {"rewardType": "Item", "name": "hat_2", "count": 1, "source": "chest_victory"}])");
    EXPECT_EQ(trace, (std::vector<std::string>{"broadcast chest 2", "callback 2"}));
    EXPECT_EQ(freeRewards->videos, 1);
    EXPECT_FALSE(service->ChestsUserData().currentAdChest);
}

// The two failures differ. A refusal by the title passes its text to the callback, while a failed
// request gives the callback an empty text and puts the error in the log. Neither ends the offer,
// which is why the second attempt can follow the first.
TEST_F(PlayFabChestServiceTest, AFailedOpeningKeepsTheOfferAndTellsTheTitlesTextOnly) {
    Offer("chest_victory");
    Collect();
    cloud.Answer(0, ModuleTests::FailedEnvelope("Invalid parameters"));
    Collect();
    cloud.Fail(1, ModuleTests::PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    EXPECT_EQ(trace, (std::vector<std::string>{"failed Invalid parameters", "failed "}));
    EXPECT_EQ(log.Count("CollectAdChest errorCallback ServiceUnavailable"), 1);
    EXPECT_EQ(freeRewards->videos, 0);
    EXPECT_EQ(service->ChestsUserData().currentAdChest, std::optional<std::string>("chest_victory"));
}

// The offer is dropped before an answer arrives, and the later failure does not bring it back.
TEST_F(PlayFabChestServiceTest, ADeclinedChestIsGoneAtOnceAndAFailedDeclineIsOnlyLogged) {
    Offer("chest_victory");
    service->CancelAdChest();
    EXPECT_FALSE(service->ChestsUserData().currentAdChest);
    ASSERT_EQ(cloud.calls.size(), 1u);
    EXPECT_EQ(cloud.calls[0].functionName, "ChestsCancelAdChest");
    EXPECT_FALSE(cloud.calls[0].onResult) << "nobody reads the answer";
    cloud.Fail(0, ModuleTests::PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    EXPECT_EQ(log.Count("CancelAdChest errorCallback ServiceUnavailable"), 1);
    EXPECT_FALSE(service->ChestsUserData().currentAdChest);
}

}  // namespace
}  // namespace ChestsTests
