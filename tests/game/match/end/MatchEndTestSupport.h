/*
 * Builds a match's context in memory, so that match-end code runs without a real backend. The
 * fakes keep each reported result together with its callback, and the test answers by calling that
 * callback when and how it likes. Services and match state are shared pointers that the fixture
 * both holds and registers in the container, so a change made through a member is seen by the code
 * under test. SetUp goes from the base fixture to the backend types, the wallet and inventory, the
 * saved progress, the registrations and at last the match's values. Tests then adjust these
 * values, run the code and read the recorders.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/battlepass/IBattlePassService.h"
#include "backend/currency/CurrencyTypes.h"
#include "backend/currency/PlayFabCurrencyService.h"
#include "backend/inventory/InventoryTypes.h"
#include "backend/inventory/PlayFabInventoryService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "backend/skillshot/ISkillshotService.h"
#include "framework/properties/SmartProperty.h"
#include "framework/serialization/json/Json.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/framework/commands/CommandQueueEvents.h"
#include "game/match/OverlayWindowTestSupport.h"
#include "game/match/RecordingAudioService.h"
#include "services/analytics/AnalyticsEventsWrapper.h"
#include "services/analytics/DevToDevAnalyticsService.h"
#include "support/FakeBackendServiceBase.h"
#include "support/FakeBattlePassServiceBase.h"
#include "support/FakeMatchmakingServiceBase.h"

namespace MatchEndTests {

using Halvoran::GameBackend::FailCallback;
using Halvoran::GameBackend::MatchData;
using Halvoran::GameBackend::VenueData;

// The matchmaking module as the match's end uses it: the current venue, and the reports, which
// the test answers.
class ReportingMatchmaking final : public TestSupport::FakeMatchmakingServiceBase {
public:
    // One ReportMatch call as it came in. The callback stays here uncalled until the test answers
    // it.
    struct Report {
        int place = 0;
        std::vector<std::string> customParams;
        FailCallback callback;
    };

    std::vector<Report> reports;

    // Reports itself ready from the start, so the empty Initialize below has nothing to make up
    // for.
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    void ReportMatch(FailCallback callback, int place, const std::vector<std::string>& customParams) override {
        // The parameters arrive by reference and are copied, the callback is moved in; both
        // therefore outlast the caller. Nothing is answered from inside the call.
        reports.push_back({place, customParams, std::move(callback)});
    }
};

// The season pass's state and levels, set by the test.
class PassState final : public Halvoran::CoreService, public TestSupport::FakeBattlePassServiceBase {
protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// The skillshot module with the free mode's configuration; the test answers the reports.
class ReportingSkillshot final : public Halvoran::CoreService, public Halvoran::GameBackend::ISkillshotService {
public:
    // One reported run: the arguments of SkillshotReportResult in their order, with the callback
    // the test uses to answer.
    struct Report {
        int points = 0;
        std::string mode;
        bool premium = false;
        ReportCallback callback;
    };

    // The free mode on the first arena, 10 points a pin (20 in a premium run).
    static Halvoran::GameBackend::SkillshotConfig FreeModeConfig() {
        Halvoran::GameBackend::SkillshotConfig freeMode;
        freeMode.resetTime = 604800;
        // Names the single entry pushed into modes below, so the two strings have to stay the
        // same.
        freeMode.forcedFirstMode = "Skillshot_1";
        freeMode.normalPinPoints = 10;
        freeMode.premiumPinPoints = 20;
        Halvoran::GameBackend::SkillshotModeData mode;
        mode.modeName = "Skillshot_1";
        mode.forcedItems = "{}";
        mode.arenaId = "Arena1";
        freeMode.modes.push_back(std::move(mode));
        return freeMode;
    }

    // The type is written with its full namespace because the accessor SkillshotConfig() below
    // hides the type's short name inside this class. The same holds for SkillshotUserData.
    Halvoran::GameBackend::SkillshotConfig config = FreeModeConfig();
    // A test sets this to choose whether the information was seen, and reads it back to check what
    // the window stored through SetSkillshotInfoSeen.
    bool infoSeen = false;
    bool lastPremium = false;
    // The mode and premium flag of the run being played. They come back as the mode and isPremium
    // of the report when the match ends.
    std::string lastMode = "Skillshot_1";
    std::vector<Report> reports;
    Halvoran::GameBackend::SkillshotUserData userData;
    Halvoran::Event<> refreshed;

    bool SkillshotInfoSeen() const override { return infoSeen; }
    void SetSkillshotInfoSeen(bool seen) override { infoSeen = seen; }
    bool LastSkillshotPremium() const override { return lastPremium; }
    const std::string& LastSkillshotMode() const override { return lastMode; }
    const Halvoran::GameBackend::SkillshotConfig& SkillshotConfig() const override { return config; }
    bool IsSkillshotSeenUnlocked() const override { return false; }
    void SetIsSkillshotSeenUnlocked(bool) override {}
    const Halvoran::GameBackend::SkillshotUserData& SkillshotUserData() const override { return userData; }
    Halvoran::Event<>& SkillshotUserDataRefreshed() override { return refreshed; }
    // This call and the other empty ones that take a callback drop it uncalled, so code waiting
    // for their answer would get none. Reporting a result is the exception.
    void SkillshotBuyIap(const std::string&, DoneCallback) override {}
    void SkillshotOnAdWatched(const std::string&, UserDataCallback) override {}
    void SkillshotRefresh(UserDataCallback) override {}
    void SkillshotClaimPendingReward(ClaimCallback) override {}
    int GetPackSkillshotCount(const std::string&) override { return 0; }
    void DebugSkillshotReset(DoneCallback) override {}
    // Finds no mode under any name, even the one in config; code that needs the mode's data has to
    // read SkillshotConfig().
    const Halvoran::GameBackend::SkillshotModeData* GetMode(const std::string&, bool) const override { return nullptr; }
    void SkillshotTryStart(const std::string&, bool, StartCallback) override {}
    void SkillshotReportResult(int points, const std::string& skillshotType, bool isPremium,
                               ReportCallback callback) override {
        // Stored unanswered, so a test can look at the state before the answer, and can answer
        // after the match's system is gone.
        reports.push_back({points, skillshotType, isPremium, std::move(callback)});
    }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// Sends nothing by itself. The fixture uses its UserDataEntryReceived event to hand the player's
// data to the inventory.
class QuietBackend final : public Halvoran::CoreService, public TestSupport::FakeBackendServiceBase {
protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// One item type, the character, in slot 0.
inline constexpr const char* CharacterCatalogue = R"({"PlayFabInventoryConfig": {"inventory": {
    "typeItems": [{"type": "character", "slotId": 0, "items": [
        {"itemId": "character_3", "type": "character", "upgradeType": "common", "setId": "a"},
        {"itemId": "character_4", "type": "character", "upgradeType": "common", "setId": "a"}]}],
    "typesUpgradeData": [{"type": "common", "upgradeData": [{"itemsNeeded": 1}, {"itemsNeeded": 2}]}]}}})";

// The match's context after its initialization, with the services of the project around it: a
// ranked match on arena 0 (the ranked stake's rules, the player's character at level 3), the
// player's progress as loaded data, a wallet of 100 coins, and the modules the test fakes. The
// bus's commands, saves, reports' answers and menu requests are recorded.
class MatchEndTest : public OverlayWindowTests::OverlayWindowTest {
protected:
    void SetUp() override {
        OverlayWindowTest::SetUp();
        // Stops when the base set-up failed fatally. GoogleTest still calls TearDown then, which
        // is why inventory can be null there.
        if (HasFatalFailure()) return;
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendCurrencyTypes(registry);
        Halvoran::GameBackend::RegisterBackendInventoryTypes(registry);

        // The currency service has no backend in this fixture, so the wallet handed over below is
        // its source of coins.
        currency->Initialize();
        Halvoran::GameBackend::ICurrencyService::Wallet wallet;
        wallet["SC"].name = "SC";
        wallet["SC"].amount = 100;
        currency->SetVirtualCurrencies(wallet);
        Halvoran::GameBackend::PlayFabInventoryService::Environment inventoryEnvironment;
        // The same backend object that EquipCharacter raises its event on, which is how equipping
        // reaches this inventory.
        inventoryEnvironment.module.backendService = backend;
        inventoryEnvironment.config = GameTests::ConfigFromJson(CharacterCatalogue);
        inventory = std::make_shared<Halvoran::GameBackend::PlayFabInventoryService>(std::move(inventoryEnvironment));
        inventory->Initialize();
        // Comes after the inventory is created and initialized, since the equipment travels to it
        // as a backend event rather than as a direct call.
        EquipCharacter("character_3", 3);

        // These properties are given values to stand for loaded progress. A test that wants the
        // time before loading resets the pointer again, which is not the same as setting zero or
        // false.
        userSaveData->MatchesInArena = std::make_shared<Halvoran::SmartProperty<MatchesByArena>>();
        userSaveData->LastResultOnArena = std::make_shared<Halvoran::SmartProperty<ResultsByArena>>();
        userSaveData->SoftCurrencyToShowAfterGame = std::make_shared<Halvoran::SmartProperty<std::int32_t>>(0);
        userSaveData->TrophiesAfterToShowGame = std::make_shared<Halvoran::SmartProperty<std::int32_t>>(0);
        userSaveData->WaitForFinalAnimation = std::make_shared<Halvoran::SmartProperty<bool>>(true);
        userSaveData->WinStreak = std::make_shared<Halvoran::SmartProperty<std::int32_t>>(0);
        userSaveData->LoseStreak = std::make_shared<Halvoran::SmartProperty<std::int32_t>>(0);
        userSaveData->DrawStreak = std::make_shared<Halvoran::SmartProperty<std::int32_t>>(0);
        userSaveData->DrawOrLoseStreak = std::make_shared<Halvoran::SmartProperty<std::int32_t>>(0);

        VenueData venue;
        // Tokens listed by place: 30 for the first entry, 10 for the second.
        venue.tokensPerPlace = {30, 10};
        matchmaking->venues.push_back(venue);

        container->Register(userSaveData);
        container->Register(session);
        container->Register(arena);
        container->Register(analytics);
        container->Register(devToDev);
        container->Register(Core::UI());
        // Fakes and backend services are registered under their interface, the type the game code
        // asks for. Registered under the concrete type, they wouldn't be found by that request.
        container->Register<Halvoran::Audio::IAudioService>(audio);
        container->Register<Halvoran::GameBackend::IMatchmakingService>(matchmaking);
        container->Register<Halvoran::GameBackend::IBattlePassService>(battlePass);
        container->Register<Halvoran::GameBackend::ISkillshotService>(skillshot);
        container->Register<Halvoran::GameBackend::ICurrencyService>(currency);
        container->Register<Halvoran::GameBackend::IInventoryService>(inventory);
        // These three go in under the match's context, the ones above without a context. Code
        // built with MatchContext() gets the very objects the test changes.
        container->Register(state, MatchContext());
        container->Register(matchData, MatchContext());
        container->Register(roundRules, MatchContext());

        // Set after registration, which works because the container shares these objects with the
        // fixture.
        state->gameMode = Game::GameModeNames::Standard;
        state->NumberOfRounds = 4;
        // With the rule off an equal score stays a draw; a test switches it on to let the throw
        // times decide.
        roundRules->CurrentRoundScoringConfigData.WhoThrewFirstRuleWhenDraw = false;
        matchData->matchData = std::make_shared<MatchData>();
        matchData->matchData->trophies = {30, -25};
        session->CoinsReward = 50;
    }

    void TearDown() override {
        // The inventory is made midway through SetUp and may be missing after an early failure.
        // The currency service is made with the fixture and needs no check.
        if (inventory) inventory->Deinitialize();
        currency->Deinitialize();
        OverlayWindowTest::TearDown();
    }

    using MatchesByArena = Services::UserSaveDataService::MatchesByArena;
    using ResultsByArena = Services::UserSaveDataService::ResultsByArena;

    // The player's one equipped item, owned at that level unless told otherwise; an empty id
    // equips nothing.
    void EquipCharacter(const std::string& itemId, int level, bool isOwned = true) {
        // The id goes into the JSON text between quotes without escaping, so it must hold no quote
        // or backslash.
        const std::string equipped = itemId.empty() ? "" : "\"" + itemId + "\"";
        // For "character_3" at level 3 this gives one entry with amount 1 and level 3. With
        // isOwned false the list stays empty while the item is still equipped, which yields an
        // equipped item the player doesn't own.
        const std::string owned = itemId.empty() || !isOwned ? ""
                                                             : R"({"itemId": ")" + itemId + R"(", "amount": 1, "level": )" +
                                                                   std::to_string(level) + "}";
        // Builds the whole inventory entry anew, with set 0 as the equipped set. An empty id
        // leaves both arrays empty, which is still valid JSON.
        backend->UserDataEntryReceived().Invoke(Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(
            R"({"inventoryUserData": {"equippedSet": "0", "equippedSets": {"0": [)" + equipped +
            R"(]}, "ownedItems": [)" + owned + "]}}"));
    }

    // The two sides' points over the match, as regular rounds, and the last throw times of the
    // current round.
    void Score(int player, int opponent, float playerTime = 1.0F, float opponentTime = 1.0F) {
        // assign drops whatever rounds were there, so a later call replaces the score instead of
        // adding to it.
        state->PlayerRoundsData.assign(1, Game::GameRoundData{});
        state->EnemyRoundsData.assign(1, Game::GameRoundData{});
        // All of a side's points sit in a single result of a single round: Score(60, 50) gives the
        // player one entry of 60 and the opponent one of 50, each with its own throw time.
        state->PlayerRoundsData[0].resultData.push_back({player, Game::ThrowResult::JUST_HIT, playerTime});
        state->EnemyRoundsData[0].resultData.push_back({opponent, Game::ThrowResult::JUST_HIT, opponentTime});
        // Points at the one round just made; a larger index left from before would lie past the
        // end of both lists.
        state->CurrentRoundIndex = 0;
    }

    // The events of T fired so far.
    template <typename T>
    std::shared_ptr<const std::vector<std::shared_ptr<T>>> Recorded() {
        return bus.Record<T>();
    }

    // Gives the first event of that name, or null when none was sent. The pointer leads into the
    // wrapper's own list, so it is best read before more events are sent.
    const Game::AnalyticsEventsWrapper::SentEvent* Sent(const std::string& name) const {
        for (const auto& event : analytics->SentEvents())
            if (event.name == name) return &event;
        return nullptr;
    }

    template <typename V>
    static V Parameter(const Game::AnalyticsEventsWrapper::SentEvent& event, const std::string& name) {
        const auto* value = event.parameters.Find(name);
        // The stored type must match V exactly, as a variant doesn't convert: a number kept as a
        // 32-bit integer isn't found when asked for as a string.
        if (!value || !std::holds_alternative<V>(*value)) {
            // Marks the test as failed but lets it run on. The default value returned next can't
            // hide the problem, even where it equals the expected one.
            ADD_FAILURE() << event.name << " has no parameter " << name << " of the asked kind";
            return V{};
        }
        return std::get<V>(*value);
    }

    std::shared_ptr<QuietBackend> backend = std::make_shared<QuietBackend>();
    // Built without backend or data service, so it works from the currencies a test sets.
    std::shared_ptr<Halvoran::GameBackend::PlayFabCurrencyService> currency =
        std::make_shared<Halvoran::GameBackend::PlayFabCurrencyService>(
            Halvoran::GameBackend::PlayFabCurrencyService::Environment{.module = {.backendService = nullptr, .dataService = nullptr}});
    // Made at set-up, over the backend above.
    std::shared_ptr<Halvoran::GameBackend::PlayFabInventoryService> inventory;
    std::shared_ptr<ReportingMatchmaking> matchmaking = std::make_shared<ReportingMatchmaking>();
    std::shared_ptr<PassState> battlePass = std::make_shared<PassState>();
    std::shared_ptr<ReportingSkillshot> skillshot = std::make_shared<ReportingSkillshot>();
    std::shared_ptr<Game::AnalyticsEventsWrapper> analytics = std::make_shared<Game::AnalyticsEventsWrapper>();
    std::shared_ptr<Game::DevToDevAnalyticsService> devToDev = std::make_shared<Game::DevToDevAnalyticsService>();
    std::shared_ptr<HudTests::RecordingAudioService> audio = std::make_shared<HudTests::RecordingAudioService>();
    // An empty environment; SetUp supplies the progress properties by hand.
    std::shared_ptr<Services::UserSaveDataService> userSaveData =
        std::make_shared<Services::UserSaveDataService>(Services::UserSaveDataService::Environment{});
    std::shared_ptr<Game::ProjectSessionData> session = std::make_shared<Game::ProjectSessionData>();
    std::shared_ptr<Game::LoadedArenaDataHolder> arena = std::make_shared<Game::LoadedArenaDataHolder>();
    std::shared_ptr<Game::GameplayStateData> state = std::make_shared<Game::GameplayStateData>();
    std::shared_ptr<Game::GameplayMatchData> matchData = std::make_shared<Game::GameplayMatchData>();
    std::shared_ptr<Game::GameplayRoundRulesConfigData> roundRules = std::make_shared<Game::GameplayRoundRulesConfigData>();
    // The bus is a base member and already exists here, so this recorder and those below start
    // before SetUp. What set-up itself fires would be counted too.
    std::shared_ptr<const std::vector<std::shared_ptr<Dalvo::CommandPushToQueueEvent>>> pushed =
        bus.Record<Dalvo::CommandPushToQueueEvent>();
    std::shared_ptr<const std::vector<std::shared_ptr<Game::DataSaveAllRequestEvent>>> saves =
        bus.Record<Game::DataSaveAllRequestEvent>();
    std::shared_ptr<const std::vector<std::shared_ptr<Game::GameResultReportedEvent>>> reported =
        bus.Record<Game::GameResultReportedEvent>();
    // The requests to leave the match for the menu. An empty list after a skillshot's end means
    // the run is still waiting for its report's answer.
    std::shared_ptr<const std::vector<std::shared_ptr<Game::EndGameRequestEvent>>> menuRequests =
        bus.Record<Game::EndGameRequestEvent>();
};

}  // namespace MatchEndTests
