#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/battlepass/IBattlePassService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "framework/properties/SmartProperty.h"
#include "framework/services/CoreService.h"
#include "game/GameTestSupport.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/framework/injection/DIContainer.h"
#include "game/match/HudTestSupport.h"
#include "game/match/result/GameResultWindow.h"
#include "game/ui/dialogs/DialogTestSupport.h"
#include "support/FakeBackendServiceBase.h"
#include "support/FakeBattlePassServiceBase.h"
#include "support/FakeMatchmakingServiceBase.h"

namespace ResultWindowTests {

namespace Backend = Halvoran::GameBackend;

// The source tree's configuration: these tests run on resources of their own.
inline std::string ShippedConfigText() { return DialogTests::ShippedWindowTemplate("../Core/config"); }
inline std::shared_ptr<Halvoran::Config::Config> ShippedConfig() { return GameTests::ConfigFromJson(ShippedConfigText()); }

// The venue table of one venue; the rest of the module does nothing.
class FakeMatchmaking : public Halvoran::CoreService, public TestSupport::FakeMatchmakingServiceBase {
public:
    FakeMatchmaking() { venues.resize(1); }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// The player's pass state only.
class FakeBattlePass : public Halvoran::CoreService, public TestSupport::FakeBattlePassServiceBase {
protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

class FakeBackend : public Halvoran::CoreService, public TestSupport::FakeBackendServiceBase {
public:
    // An answer with user data, as the report's answer brings one.
    void SendUserData() { UserDataEntryReceived().Invoke(std::make_shared<Halvoran::PropertyTree>()); }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// The shipped result window under the UI service, on frames of 1/16 s, with the match's records
// in a match context and the services it reads in the global one. The default match is a ranked
// one between "Rita" (120 trophies) and "Bot" (80): a win pays 99 coins and +30 trophies, a loss
// costs 25; the venue gives 5 pass tokens for a win and 2 otherwise, the player holds 10 and
// has played enough matches for the pass.
class ResultWindowTest : public DialogTests::DialogTest {
protected:
    static constexpr float Frame = 1.0F / 16.0F;

    void SetUp() override {
        HudTests::RegisterHudTypes();
        DialogTest::SetUp();
        WriteResource("Windows/GameResultWindow", DialogTests::ShippedWindowTemplate("GameResultWindow"));
        Start();
        window = Load<Game::GameResultWindow>();
        ASSERT_TRUE(window);

        state->gameMode = Game::GameModeNames::Standard;
        state->playerData = Side("Rita", 120);
        state->opponentData = Side("Bot", 80);
        match->matchData = std::make_shared<Backend::MatchData>();
        match->matchData->trophies = {30, -25};
        match->matchData->softCurrency = {99, 0};
        session->CoinsReward = 99;
        matchmaking->venues[0].tokensPerPlace = {5, 2};
        battlePass->userData.tokens = 10;
        userSaveData->MatchesInArena = std::make_shared<Halvoran::SmartProperty<Services::UserSaveDataService::MatchesByArena>>();
        auto played = userSaveData->MatchesInArena->Value();
        played.Set(0, 5);
        userSaveData->MatchesInArena->Update(std::move(played));
        userSaveData->RefreshPlayedMatchesInTotal(false);

        container.Initialize();
        container.Register(state, Context());
        container.Register(match, Context());
        container.Register(rules, Context());
        container.Register(session);
        container.Register(userSaveData);
        container.Register(std::static_pointer_cast<Backend::IBackendService>(backend));
        container.Register(std::static_pointer_cast<Backend::IMatchmakingService>(matchmaking));
        container.Register(std::static_pointer_cast<Backend::IBattlePassService>(battlePass));
        container.Register(bus.Shared());
    }

    void TearDown() override {
        window.reset();
        container.Deinitialize();
        DialogTest::TearDown();
    }

    Dalvo::DIContext Context() const { return Dalvo::DIContext(&matchContext); }

    static std::shared_ptr<Game::GameplayPlayerData> Side(const std::string& name, int trophies) {
        auto side = std::make_shared<Game::GameplayPlayerData>();
        side->userData = std::make_shared<Backend::MatchUserData>();
        side->userData->name = name;
        side->userData->Trophies = trophies;
        return side;
    }

    // A round of that side with one scored throw.
    void Round(Game::PlayerType side, int points, bool tieBreaker = false, float throwTime = 5.0F) {
        Game::GameRoundData round;
        round.isTieBreaker = tieBreaker;
        round.resultData.push_back({points, Game::ThrowResult::JUST_HIT, throwTime});
        state->Rounds(side).push_back(round);
    }

    // The regular rounds: the player's and the opponent's points.
    void Score(int player, int opponent) {
        Round(Game::PlayerType::Player, player);
        Round(Game::PlayerType::Opponent, opponent);
    }

    // A tie-break round in force, level at the given points, the throw times given.
    void LevelTieBreak(int points, float playerTime, float opponentTime, bool byThrowTime) {
        Round(Game::PlayerType::Player, points, true, playerTime);
        Round(Game::PlayerType::Opponent, points, true, opponentTime);
        state->CurrentRoundIndex = static_cast<int>(state->PlayerRoundsData.size()) - 1;
        rules->CurrentRoundBaseConfigData.IsTieBreaker = true;
        rules->CurrentRoundScoringConfigData.WhoThrewFirstRuleWhenDraw = byThrowTime;
    }

    void Show() { window->Show(container, Context()); }
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / Frame + 0.5F)); }
    // Shown, and the show sequence run to its end.
    void ShowAndPlay() {
        Show();
        Seconds(8.0F);
    }

    Game::GameResultWindowView& View() { return window->view; }
    Game::PlayerSummaryView& PlayerPanel() { return *View().playerSummaryView; }
    Game::PlayerSummaryView& OpponentPanel() { return *View().opponentSummaryView; }
    static bool Shown(const Engine::Component* component) {
        return component && component->GetGameObject().ActiveInHierarchy();
    }
    static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }
    bool ContinueShown() { return Shown(View().continueButton); }
    bool SpinnerShown() { return Shown(View().waitingSpinner); }

    std::shared_ptr<Game::GameResultWindow> window;
    Dalvo::ProjectDIContainer container;
    int matchContext = 0;
    GameTests::TestProjectBus bus;
    std::shared_ptr<Game::GameplayStateData> state = std::make_shared<Game::GameplayStateData>();
    std::shared_ptr<Game::GameplayMatchData> match = std::make_shared<Game::GameplayMatchData>();
    std::shared_ptr<Game::GameplayRoundRulesConfigData> rules = std::make_shared<Game::GameplayRoundRulesConfigData>();
    std::shared_ptr<Game::ProjectSessionData> session = std::make_shared<Game::ProjectSessionData>();
    std::shared_ptr<Services::UserSaveDataService> userSaveData =
        std::make_shared<Services::UserSaveDataService>(Services::UserSaveDataService::Environment{});
    std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>();
    std::shared_ptr<FakeMatchmaking> matchmaking = std::make_shared<FakeMatchmaking>();
    std::shared_ptr<FakeBattlePass> battlePass = std::make_shared<FakeBattlePass>();
};

}  // namespace ResultWindowTests
