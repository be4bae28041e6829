#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/match/HudTestSupport.h"
#include "game/match/systems/GameBallAutoChooseReactSystem.h"
#include "game/match/systems/GameBallChosenReactSystem.h"
#include "game/match/systems/GameChangeStopTimeReactSystem.h"
#include "game/match/systems/GameSpeedupTimersAfterPauseSystem.h"
#include "game/match/systems/GameStartChoosingBallReactSystem.h"
#include "game/match/systems/GameThrowEndedReactSystem.h"
#include "game/match/systems/GameThrowStartedReactSystem.h"
#include "game/match/systems/GameplayReleaseData.h"
#include "game/services/GameplayScoreAnnouncerService.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "platform/engine/Time.h"

namespace ThrowPhaseTests {
namespace {

using Game::GameModeNames;
using Game::GameplayStates;
using Game::PlayerType;

// A turn's throw phase over the shipped HUD and main camera: the three bare balls of the HUD
// fixture, the shipped gameplay configuration, and the throw phase's systems on a bus of their own,
// run in the match loop's order.
class ThrowPhaseTest : public HudTests::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        window->view.Initialize();
        window->StartGame(*container, Context());
        container->Register(std::shared_ptr<Game::GameplayWindow>(window->shared_from_this(), window.Get()), Context());

        const auto loaded = Engine::Templates::Load("Scenes/MainScene");
        ASSERT_TRUE(loaded) << loaded.error;
        cameraObject = Engine::Templates::Instantiate(*loaded.value, nullptr);
        camera = cameraObject->GetComponent<Game::GameMainCameraController>();
        ASSERT_TRUE(camera);
        camera->arenaDataHolder = std::make_shared<Game::LoadedArenaDataHolder>();
        camera->arenaDataHolder->Data.CamChosenBallTransitionTime = CameraMove;
        camera->gameplayStateData = stateData;
        container->Register(std::shared_ptr<Game::GameMainCameraController>(camera->shared_from_this(), camera.Get()),
                            Context());

        configs->Initialize();
        container->Register(configs, Context());
        container->Register(roundRules, Context());
        container->Register(release, Context());
        announcer = std::make_shared<Game::GameplayScoreAnnouncerService>(Game::GameplayScoreAnnouncerService::Environment{
            .gameplayParameters = [configs = configs] { return configs->GameplayParameters(); }, .audio = nullptr});
        announcer->Initialize();
        container->Register(announcer, Context());
        // Each ball learns its index, which the choice events carry.
        for (std::size_t index = 0; index < balls->bowlingBalls.size(); ++index)
            balls->bowlingBalls[index]->Init(static_cast<int>(index), *container, Context());

        stateData->gameMode = GameModeNames::Standard;
        stateData->WhoThrowsNow = PlayerType::Player;
        stateData->CurrentTurnIndex = 1;
        stateData->CurrentPlayerRoundIndex = 1;

        choosing = Make<Game::GameStartChoosingBallReactSystem>();
        chosen = Make<Game::GameBallChosenReactSystem>();
        started = Make<Game::GameThrowStartedReactSystem>();
        ended = Make<Game::GameThrowEndedReactSystem>();
        autoChoose = Make<Game::GameBallAutoChooseReactSystem>();
    }

    void TearDown() override {
        choosing.reset();
        chosen.reset();
        started.reset();
        ended.reset();
        autoChoose.reset();
        HudTest::TearDown();
    }

    template <typename T>
    std::unique_ptr<T> Make() {
        auto system = std::make_unique<T>(&bus.bus, container.Get(), Context());
        system->Initialize();
        return system;
    }

    // One pass of the loop's throw-phase systems, in the cascade's order.
    void Pass() {
        choosing->Execute();
        chosen->Execute();
        started->Execute();
        ended->Execute();
        autoChoose->Execute();
    }

    static void Seconds(double seconds) {
        Engine::PlayerLoop::RunFrames(static_cast<int>(seconds / HudTests::FrameTime) + 2);
    }

    static constexpr float CameraMove = 0.5F;

    GameTests::TestProjectBus bus;
    std::shared_ptr<const std::vector<std::shared_ptr<Game::GameBallChosenEvent>>> choices =
        bus.Record<Game::GameBallChosenEvent>();
    std::shared_ptr<const std::vector<std::shared_ptr<Game::GameAiPickupBallEvent>>> aiPickups =
        bus.Record<Game::GameAiPickupBallEvent>();
    std::shared_ptr<Game::GameplayConfigsProviderService> configs = std::make_shared<Game::GameplayConfigsProviderService>(
        Game::GameplayConfigsProviderService::Environment{GameTests::ShippedConfig()});
    std::shared_ptr<Game::GameplayRoundRulesConfigData> roundRules = std::make_shared<Game::GameplayRoundRulesConfigData>();
    std::shared_ptr<Game::GameplayReleaseData> release = std::make_shared<Game::GameplayReleaseData>();
    std::shared_ptr<Game::GameplayScoreAnnouncerService> announcer;
    Engine::Ref<Engine::GameObject> cameraObject;
    Engine::Ref<Game::GameMainCameraController> camera;
    std::unique_ptr<Game::GameStartChoosingBallReactSystem> choosing;
    std::unique_ptr<Game::GameBallChosenReactSystem> chosen;
    std::unique_ptr<Game::GameThrowStartedReactSystem> started;
    std::unique_ptr<Game::GameThrowEndedReactSystem> ended;
    std::unique_ptr<Game::GameBallAutoChooseReactSystem> autoChoose;
};

TEST_F(ThrowPhaseTest, WithAutoPickupTheBallIsChosenInTheRunThatStartsChoosingAndTakenInTheNext) {
    configs->GameplayParameters()->AutoPickup = true;
    stateData->gameMode = GameModeNames::Practice;
    bus.bus.Fire<Game::GameStartChoosingBallEvent>();
    Pass();
    EXPECT_EQ(stateData->gameplayStates, GameplayStates::BALL_CHOOSING);
    ASSERT_EQ(choices->size(), 1u) << "chosen in the same run, no wait";
    EXPECT_EQ(choices->back()->chosenBallIndex, 0) << "the heavy ball after no throw";
    EXPECT_TRUE(choices->back()->noAnim);
    EXPECT_FALSE(balls->IsBallChosen()) << "taken only in the next run";
    Pass();
    EXPECT_EQ(balls->ChosenBallIndex(), 0);
}

TEST_F(ThrowPhaseTest, TheAutomaticChoiceFollowsTheForcedBallsThenTheSituation) {
    struct Case {
        const char* name;
        bool developerForced;
        bool roundForced;
        Game::ThrowResult last;
        int ball;
    };
    const Case cases[] = {
        {"the developer's forced ball first", true, true, Game::ThrowResult::SPLIT, 2},
        {"then the round's forced ball", false, true, Game::ThrowResult::SPLIT, 1},
        {"a split suggests the accuracy ball", false, false, Game::ThrowResult::SPLIT, 1},
        {"a plain hit suggests the fast ball", false, false, Game::ThrowResult::JUST_HIT, 2},
        {"a strike suggests the heavy ball", false, false, Game::ThrowResult::STRIKE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configs->forcedBall = c.developerForced;
        configs->forcedBallType = Game::BowlingBallType::FAST;
        roundRules->CurrentRoundBaseConfigData.ForceBall = c.roundForced;
        roundRules->CurrentRoundBaseConfigData.ForcedBallType = Game::BowlingBallType::ACCURACY;
        stateData->lastThrowResult = c.last;
        bus.bus.Fire<Game::GameBallAutoChooseEvent>();
        autoChoose->Execute();
        ASSERT_FALSE(choices->empty());
        EXPECT_EQ(choices->back()->chosenBallIndex, c.ball);
    }
}

TEST_F(ThrowPhaseTest, TheOpponentIsAskedToPickItsOwnBall) {
    stateData->WhoThrowsNow = PlayerType::Opponent;
    bus.bus.Fire<Game::GameBallAutoChooseEvent>();
    autoChoose->Execute();
    EXPECT_EQ(aiPickups->size(), 1u);
    EXPECT_TRUE(choices->empty());
}

TEST_F(ThrowPhaseTest, TheHeldBallPickedAgainPositionsAtOnceWithoutACameraMove) {
    balls->ChooseBall(1, true, true);
    stateData->gameplayStates = GameplayStates::BALL_CHOOSING;
    bus.bus.Fire(std::make_shared<Game::GameBallChosenEvent>(1, true));
    Pass();
    EXPECT_EQ(stateData->gameplayStates, GameplayStates::BALL_POSITIONING);
    EXPECT_FALSE(camera->cameraSequence) << "no camera move";
}

TEST_F(ThrowPhaseTest, AChoiceBeforeTheTurnsChoosingIsDropped) {
    stateData->gameplayStates = GameplayStates::TURN_STARTED;
    bus.bus.Fire(std::make_shared<Game::GameBallChosenEvent>(2, true));
    Pass();
    EXPECT_FALSE(balls->IsBallChosen());
    EXPECT_EQ(stateData->gameplayStates, GameplayStates::TURN_STARTED);
}

TEST_F(ThrowPhaseTest, ANewBallIsPositionedWhenTheCameraHasTakenIt) {
    stateData->gameplayStates = GameplayStates::BALL_CHOOSING;
    bus.bus.Fire(std::make_shared<Game::GameBallChosenEvent>(2, true));
    Pass();
    EXPECT_EQ(balls->ChosenBallIndex(), 2);
    EXPECT_EQ(stateData->gameplayStates, GameplayStates::BALL_CHOOSING) << "while the camera moves";
    Seconds(CameraMove);
    EXPECT_EQ(stateData->gameplayStates, GameplayStates::BALL_POSITIONING);
}

// A time-out while the camera takes the ball to the thrower: the turn has ended, and the camera's
// arrival must not put the ended turn back into positioning (nor the next turn's choosing).
TEST_F(ThrowPhaseTest, ACameraArrivalAfterTheTurnEndedDoesNothing) {
    stateData->gameplayStates = GameplayStates::BALL_CHOOSING;
    bus.bus.Fire(std::make_shared<Game::GameBallChosenEvent>(2, true));
    Pass();
    stateData->gameplayStates = GameplayStates::TURN_ENDED;
    bus.bus.Fire<Game::GameTurnEndedEvent>();
    Seconds(CameraMove);
    EXPECT_EQ(stateData->gameplayStates, GameplayStates::TURN_ENDED);

    // The next turn's choosing, with a camera move of the last choice still under way.
    stateData->gameplayStates = GameplayStates::BALL_CHOOSING;
    bus.bus.Fire(std::make_shared<Game::GameBallChosenEvent>(1, true));
    Pass();
    bus.bus.Fire<Game::GameStartChoosingBallEvent>();
    Pass();
    Seconds(CameraMove);
    EXPECT_EQ(stateData->gameplayStates, GameplayStates::BALL_CHOOSING) << "choosing started over";
}

TEST_F(ThrowPhaseTest, AReleaseIsRecordedAndRatedAndOnlyThePlayersPerfectsCount) {
    struct Case {
        const char* name;
        PlayerType thrower;
        int perfects;
    };
    for (const Case c : {Case{"the player", PlayerType::Player, 1}, Case{"the opponent", PlayerType::Opponent, 0}}) {
        SCOPED_TRACE(c.name);
        stateData->totalPerfects = 0;
        stateData->WhoThrowsNow = c.thrower;
        const auto& parameters = *configs->GameplayParameters();
        window->view.gamePitcherView->PrecisionAimingView().gaugeFactor = parameters.PerfectThrowPoint;
        bus.bus.Fire(std::make_shared<Game::GameThrowEndedEvent>(1.4F, 3.0F, 0.2F));
        Pass();
        EXPECT_EQ(stateData->gameplayStates, GameplayStates::BALL_ANIMATION);
        EXPECT_TRUE(release->released);
        EXPECT_FLOAT_EQ(release->powerFactor, 1.4F);
        EXPECT_FLOAT_EQ(release->angle, 3.0F);
        EXPECT_FLOAT_EQ(release->overPower, 0.2F);
        EXPECT_EQ(release->level, Game::ThrowLevel::Perfect);
        EXPECT_EQ(stateData->totalPerfects, c.perfects);
        EXPECT_FLOAT_EQ(stateData->AnimationTimer, 15.0F);
    }
}

TEST(ThrowReleaseSpeedTest, ThePowerIsClampedBetweenTheLeastAndTheGreatestMultiplier) {
    const glm::vec2 range{2.0F, 8.0F};
    EXPECT_FLOAT_EQ(Game::GameThrowEndedReactSystem::ReleaseSpeed(-0.5F, range), 2.0F);
    EXPECT_FLOAT_EQ(Game::GameThrowEndedReactSystem::ReleaseSpeed(0.25F, range), 3.5F);
    EXPECT_FLOAT_EQ(Game::GameThrowEndedReactSystem::ReleaseSpeed(3.0F, range), 8.0F);
}

TEST_F(ThrowPhaseTest, APullOfThePlayerCountsAnAttemptThatTheNextChoosingTakesBack) {
    stateData->gameplayStates = GameplayStates::BALL_POSITIONING;
    bus.bus.Fire<Game::GameThrowStartedEvent>();
    Pass();
    EXPECT_EQ(stateData->gameplayStates, GameplayStates::BALL_THROWING);
    EXPECT_EQ(stateData->GetThrowAttempt(1), 1);
    bus.bus.Fire<Game::GameStartChoosingBallEvent>();
    Pass();
    EXPECT_EQ(stateData->GetThrowAttempt(1), 0);
}

// The pause compensation and the time freeze, on the match record alone.
class TimeSystemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        container.Register(state, Dalvo::DIContext(&matchContext));
        pause = std::make_unique<Game::GameSpeedupTimersAfterPauseSystem>(&bus.bus, &container, Dalvo::DIContext(&matchContext));
        freeze = std::make_unique<Game::GameChangeStopTimeReactSystem>(&bus.bus, &container, Dalvo::DIContext(&matchContext));
        pause->Initialize();
        freeze->Initialize();
        Engine::Time::SetTimeScale(1.0F);
    }
    void TearDown() override { Engine::Time::SetTimeScale(1.0F); }

    void ReturnAfter(float seconds) {
        auto back = std::make_shared<Game::ReturnFromPauseEvent>();
        back->TimeInPause = seconds;
        bus.bus.Fire(back);
    }
    void Freeze(bool stop) {
        auto change = std::make_shared<Game::GameChangeStopTimeEvent>();
        change->StopTime = stop;
        bus.bus.Fire(change);
    }

    GameTests::TestProjectBus bus;
    Dalvo::ProjectDIContainer container;
    int matchContext = 0;
    std::shared_ptr<Game::GameplayStateData> state = std::make_shared<Game::GameplayStateData>();
    std::unique_ptr<Game::GameSpeedupTimersAfterPauseSystem> pause;
    std::unique_ptr<Game::GameChangeStopTimeReactSystem> freeze;
};

TEST_F(TimeSystemsTest, OnlyTheOpponentsLimitedTimerLosesThePausedTime) {
    struct Case {
        const char* name;
        PlayerType thrower;
        GameModeNames mode;
        GameplayStates phase;
        bool limited;
        float timer;
    };
    const Case cases[] = {
        {"the opponent positioning", PlayerType::Opponent, GameModeNames::Standard, GameplayStates::BALL_POSITIONING, true, 16.0F},
        {"the player's own turn", PlayerType::Player, GameModeNames::Standard, GameplayStates::BALL_POSITIONING, true, 20.0F},
        {"in Practice", PlayerType::Opponent, GameModeNames::Practice, GameplayStates::BALL_POSITIONING, true, 20.0F},
        {"before the turn", PlayerType::Opponent, GameModeNames::Standard, GameplayStates::INTRO, true, 20.0F},
        {"after the turn", PlayerType::Opponent, GameModeNames::Standard, GameplayStates::GAME_SUMMARY, true, 20.0F},
        {"without a time limit", PlayerType::Opponent, GameModeNames::Standard, GameplayStates::BALL_POSITIONING, false, 20.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state->WhoThrowsNow = c.thrower;
        state->gameMode = c.mode;
        state->gameplayStates = c.phase;
        state->HasPossessionTimeLimit = c.limited;
        state->PossessionTimer = 20.0F;
        ReturnAfter(1.5F);
        ReturnAfter(2.5F);
        pause->Execute();
        EXPECT_FLOAT_EQ(state->PossessionTimer, c.timer) << "every return of the pass counts";
    }
}

TEST_F(TimeSystemsTest, FrozenTimeStopsTheClockAndAReleaseLeavesAnotherOwnersScale) {
    Freeze(true);
    freeze->Execute();
    EXPECT_TRUE(state->StopTime);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0F);

    state->PossessionTimer = 20.0F;
    state->WhoThrowsNow = PlayerType::Opponent;
    state->gameMode = GameModeNames::Standard;
    state->gameplayStates = GameplayStates::BALL_POSITIONING;
    ReturnAfter(3.0F);
    pause->Execute();
    EXPECT_FLOAT_EQ(state->PossessionTimer, 20.0F) << "no compensation while time is frozen";

    state->IsSomethingControlsTimeScale = true;
    Freeze(false);
    freeze->Execute();
    EXPECT_FALSE(state->StopTime);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0F);

    state->IsSomethingControlsTimeScale = false;
    Freeze(true);
    Freeze(false);
    freeze->Execute();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0F) << "the last request of the pass counts";
}

}  // namespace
}  // namespace ThrowPhaseTests
