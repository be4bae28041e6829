/*
 * Fires match events on a test bus, runs the systems by hand and checks the match state and the
 * further events they leave behind. In ThrowPhaseTest an event waits until the system that handles
 * it is next executed, so the fixed order inside Pass decides whether a reaction lands in the same
 * pass or the following one. The phase in stateData is shared by the systems and the camera move:
 * a pass may start the move, and running engine frames through Seconds brings it to its end.
 * Tutorial tests add a scenario whose step in force is advanced by the test itself.
 * TimeSystemsTest does without HUD and camera and checks pause compensation and freezing on a bare
 * state object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/events/ProjectEvents.h"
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
    // The base fixture has to be set up first, since the window, the container and the balls are
    // used straight after it. The systems are made last, so that whatever they look up in the
    // container while being built or initialised is already registered.
    void SetUp() override {
        HudTest::SetUp();
        window->view.Initialize();
        window->StartGame(*container, Context());
        // The aliasing constructor of shared_ptr shares ownership with the control block the
        // window already has and only changes the pointer type. Wrapping the raw pointer in a new
        // shared_ptr would create a second owner and a double delete. The camera below is
        // registered the same way.
        container->Register(std::shared_ptr<Game::GameplayWindow>(window->shared_from_this(), window.Get()), Context());

        const auto loaded = Engine::Templates::Load("Scenes/MainScene");
        // A failed ASSERT leaves SetUp at once and googletest then skips the test body, but
        // TearDown still runs. Systems that were not made by then are null, and resetting a null
        // unique_ptr does nothing.
        ASSERT_TRUE(loaded) << loaded.error;
        cameraObject = Engine::Templates::Instantiate(*loaded.value, nullptr);
        camera = cameraObject->GetComponent<Game::GameMainCameraController>();
        ASSERT_TRUE(camera);
        // The camera is given its arena data and the match state by hand. The transition time set
        // here is the same constant that tests pass to Seconds, so changing it keeps the move and
        // the wait in step.
        camera->arenaDataHolder = std::make_shared<Game::LoadedArenaDataHolder>();
        camera->arenaDataHolder->Data.CamChosenBallTransitionTime = CameraMove;
        camera->gameplayStateData = stateData;
        container->Register(std::shared_ptr<Game::GameMainCameraController>(camera->shared_from_this(), camera.Get()),
                            Context());

        // The provider is initialised before it is registered and before the announcer, whose
        // callback reads the gameplay parameters from it.
        configs->Initialize();
        container->Register(configs, Context());
        container->Register(roundRules, Context());
        container->Register(release, Context());
        // The lambda captures a copy of the shared pointer rather than this, so the announcer
        // keeps the provider alive and asks it for the parameters at each call.
        announcer = std::make_shared<Game::GameplayScoreAnnouncerService>(Game::GameplayScoreAnnouncerService::Environment{
            .gameplayParameters = [configs = configs] { return configs->GameplayParameters(); }, .audio = nullptr});
        announcer->Initialize();
        container->Register(announcer, Context());
        // Each ball learns its index, which the choice events carry.
        for (std::size_t index = 0; index < balls->bowlingBalls.size(); ++index)
            balls->bowlingBalls[index]->Init(static_cast<int>(index), *container, Context());

        // Defaults for the tests: a standard match with the player to throw. Tests that need
        // another mode, thrower or phase overwrite these fields before firing their event.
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
        // The systems hold raw pointers to the bus and the container. They are destroyed here
        // because member destructors run only after TearDown, by which time the base fixture has
        // already been torn down.
        choosing.reset();
        chosen.reset();
        started.reset();
        ended.reset();
        autoChoose.reset();
        HudTest::TearDown();
    }

    template <typename T>
    std::unique_ptr<T> Make() {
        // The bus and the container are passed without ownership, so both must outlive the system.
        // Initialize is called here, and a caller can go straight on to Execute.
        auto system = std::make_unique<T>(&bus.bus, container.Get(), Context());
        system->Initialize();
        return system;
    }

    // One pass of the loop's throw-phase systems, in the cascade's order.
    void Pass() {
        // The order is part of what is tested. The automatic choice runs last, so it can answer a
        // start of choosing from the same pass, but the choice it fires comes after the
        // chosen-ball system has run and is taken only in the next pass.
        choosing->Execute();
        chosen->Execute();
        started->Execute();
        ended->Execute();
        autoChoose->Execute();
    }

    // The cast drops a fraction of a frame, and the two extra frames make up for it with one to
    // spare, so anything lasting the given time has ended. The throw-phase systems are not
    // executed here; a phase that changes during this call was changed by something the engine
    // loop drives, such as the camera move.
    static void Seconds(double seconds) {
        Engine::PlayerLoop::RunFrames(static_cast<int>(seconds / HudTests::FrameTime) + 2);
    }

    static constexpr float CameraMove = 0.5F;
    // The HUD fixture's balls by index.
    static constexpr int Heavy = 0;
    static constexpr int Accuracy = 1;
    static constexpr int Fast = 2;

    // A tutorial match of that scenario running these steps, the one at current in force; the
    // match tutorial's own systems do not run here, so a finished step stays current until the
    // test moves on with Advance.
    void TutorialSteps(const std::string& scenarioId, const std::vector<std::string>& ids, int current) {
        // Scenario and progress are replaced by new objects on every call, so a loop over cases
        // starts each one afresh. The value of current is a zero-based index into ids and must lie
        // within it.
        tutorialData->IsTutorial = true;
        stateData->gameMode = GameModeNames::Tutorial;
        tutorialData->scenarioData = std::make_shared<Game::GameTutorialScenarioData>();
        tutorialData->scenarioData->scenarioId = scenarioId;
        for (const auto& id : ids) {
            Game::GameTutorialStepData step;
            step.ID = id;
            tutorialData->scenarioData->Steps.push_back(step);
        }
        tutorialData->scenarioProgress = std::make_shared<Game::TutorialScenarioProgressData>();
        tutorialData->scenarioProgress->LastScenarioStepId = current;
    }
    // There is no bounds check, so the scenario needs a further step after the current one. This
    // is why the lists passed to TutorialSteps go beyond the step under test.
    void Advance() { ++tutorialData->scenarioProgress->LastScenarioStepId; }
    bool RotatorShown() const { return window->GetBallRotator()->GetGameObject().ActiveSelf(); }

    // Declared before the recorders because their initialisers call Record on it, and members are
    // initialised in declaration order. Destruction runs in reverse, so the bus also outlives
    // everything declared below it.
    GameTests::TestProjectBus bus;
    // The recorded list is live and keeps growing for the whole test. Tests with several cases
    // therefore read the last entry, compare sizes before and after, or call Record again for a
    // new, empty list.
    std::shared_ptr<const std::vector<std::shared_ptr<Game::GameBallChosenEvent>>> choices =
        bus.Record<Game::GameBallChosenEvent>();
    std::shared_ptr<const std::vector<std::shared_ptr<Game::GameAiPickupBallEvent>>> aiPickups =
        bus.Record<Game::GameAiPickupBallEvent>();
    std::shared_ptr<const std::vector<std::shared_ptr<Game::GameTutorialStepFinishedEvent>>> stepsFinished =
        bus.Record<Game::GameTutorialStepFinishedEvent>();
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

// The first pass goes from the start event to the fired choice, since the choosing system runs
// first and the automatic choice last. The choice then waits, and the second pass takes it. Both
// passes are needed, and the check between them pins down the delay.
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

// The forced types stay the same in all rows and only the two flags change. In the first row the
// developer's FAST gives 2 where the round's ACCURACY would give 1, which shows which of them
// wins. With both flags off, the last throw's result decides.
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
        // Only the automatic choice is executed, not a whole pass, so no ball is actually taken
        // and one case cannot influence the next.
        bus.bus.Fire<Game::GameBallAutoChooseEvent>();
        autoChoose->Execute();
        // Calling back on an empty vector is undefined behaviour, so the test must stop here if
        // nothing was chosen. The list also holds the choices of earlier cases, hence the look at
        // the last entry only.
        ASSERT_FALSE(choices->empty());
        EXPECT_EQ(choices->back()->chosenBallIndex, c.ball);
    }
}

// For the opponent the automatic choice does not name a ball. It fires a pickup request instead,
// and the list of choices has to stay empty.
TEST_F(ThrowPhaseTest, TheOpponentIsAskedToPickItsOwnBall) {
    stateData->WhoThrowsNow = PlayerType::Opponent;
    bus.bus.Fire<Game::GameBallAutoChooseEvent>();
    autoChoose->Execute();
    EXPECT_EQ(aiPickups->size(), 1u);
    EXPECT_TRUE(choices->empty());
}

TEST_F(ThrowPhaseTest, TheHeldBallPickedAgainPositionsAtOnceWithoutACameraMove) {
    // Ball 1 is put in hand directly, without an event, so the event below names a ball that is
    // already held. That case skips the camera and reaches positioning within the pass itself,
    // with no need for Seconds.
    balls->ChooseBall(1, true, true);
    stateData->gameplayStates = GameplayStates::BALL_CHOOSING;
    bus.bus.Fire(std::make_shared<Game::GameBallChosenEvent>(1, true));
    Pass();
    EXPECT_EQ(stateData->gameplayStates, GameplayStates::BALL_POSITIONING);
    EXPECT_FALSE(camera->cameraSequence) << "no camera move";
}

TEST_F(ThrowPhaseTest, AChoiceBeforeTheTurnsChoosingIsDropped) {
    // The event itself is the same kind that is taken during BALL_CHOOSING. The phase alone makes
    // the difference, and it must be left untouched when the choice is turned away.
    stateData->gameplayStates = GameplayStates::TURN_STARTED;
    bus.bus.Fire(std::make_shared<Game::GameBallChosenEvent>(2, true));
    Pass();
    EXPECT_FALSE(balls->IsBallChosen());
    EXPECT_EQ(stateData->gameplayStates, GameplayStates::TURN_STARTED);
}

// Taking the ball and entering positioning are two separate moments. The pass makes ball 2 the
// chosen one and starts the camera move; the phase changes only when that move is over, without
// another pass.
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
    // The turn is ended by hand while the camera is still moving: the phase is set and the event
    // fired, but no pass follows. The arrival must therefore find out for itself that its turn is
    // over.
    stateData->gameplayStates = GameplayStates::TURN_ENDED;
    bus.bus.Fire<Game::GameTurnEndedEvent>();
    Seconds(CameraMove);
    EXPECT_EQ(stateData->gameplayStates, GameplayStates::TURN_ENDED);

    // The next turn's choosing, with a camera move of the last choice still under way.
    stateData->gameplayStates = GameplayStates::BALL_CHOOSING;
    // Here the phase is BALL_CHOOSING both when the move starts and when it would arrive, so a
    // check of the phase could not tell the old choice from the new choosing. Starting to choose
    // again has to cancel the effect of the earlier move.
    bus.bus.Fire(std::make_shared<Game::GameBallChosenEvent>(1, true));
    Pass();
    bus.bus.Fire<Game::GameStartChoosingBallEvent>();
    Pass();
    Seconds(CameraMove);
    EXPECT_EQ(stateData->gameplayStates, GameplayStates::BALL_CHOOSING) << "choosing started over";
}

// The two cases differ only in the thrower. Both releases are rated Perfect, but totalPerfects
// goes up to 1 for the player and stays at 0 for the opponent. The counter is reset for each case
// so that the first does not carry over into the second.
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
        // The gauge is placed exactly on the perfect point taken from the configuration, so the
        // rating does not depend on the configured value. It must be set before the pass, which
        // reads it for the rating.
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

// Power 0 to 1 maps linearly onto the range, and values outside are clamped. For 0.25 the speed is
// 2 + 0.25 * (8 - 2) = 3.5, while -0.5 gives the lower end, 2, and 3 the upper end, 8. The
// function is static, so no fixture is needed.
TEST(ThrowReleaseSpeedTest, ThePowerIsClampedBetweenTheLeastAndTheGreatestMultiplier) {
    const glm::vec2 range{2.0F, 8.0F};
    EXPECT_FLOAT_EQ(Game::GameThrowEndedReactSystem::ReleaseSpeed(-0.5F, range), 2.0F);
    EXPECT_FLOAT_EQ(Game::GameThrowEndedReactSystem::ReleaseSpeed(0.25F, range), 3.5F);
    EXPECT_FLOAT_EQ(Game::GameThrowEndedReactSystem::ReleaseSpeed(3.0F, range), 8.0F);
}

// No release is fired between the pull and the new choosing. The attempt is counted as soon as the
// pull starts, and going back to choosing lowers the count from 1 to 0 again.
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
    // The address of matchContext, not its value, identifies the context. The state is registered
    // and both systems are built with the same address, so they work on this state object.
    void SetUp() override {
        container.Register(state, Dalvo::DIContext(&matchContext));
        pause = std::make_unique<Game::GameSpeedupTimersAfterPauseSystem>(&bus.bus, &container, Dalvo::DIContext(&matchContext));
        freeze = std::make_unique<Game::GameChangeStopTimeReactSystem>(&bus.bus, &container, Dalvo::DIContext(&matchContext));
        pause->Initialize();
        freeze->Initialize();
        Engine::Time::SetTimeScale(1.0F);
    }
    // The time scale is global to the process. Without this reset a test that ends frozen would
    // leave time standing still for the tests that run after it.
    void TearDown() override { Engine::Time::SetTimeScale(1.0F); }

    // This and Freeze only fire an event. Nothing changes until the matching system is executed,
    // which lets a test queue several events for one pass.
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

    // The bus and the container come before the systems that keep pointers to them, so they are
    // destroyed after those systems.
    GameTests::TestProjectBus bus;
    Dalvo::ProjectDIContainer container;
    int matchContext = 0;
    std::shared_ptr<Game::GameplayStateData> state = std::make_shared<Game::GameplayStateData>();
    std::unique_ptr<Game::GameSpeedupTimersAfterPauseSystem> pause;
    std::unique_ptr<Game::GameChangeStopTimeReactSystem> freeze;
};

// The first row meets all the conditions and loses the paused time: 20 - (1.5 + 2.5) = 16. Each
// later row changes exactly one field of the first and keeps 20, so a failure points at one
// condition.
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
        // Two returns are fired before a single Execute to show that their times add up. Counting
        // only the last one would leave 17.5 in the first case.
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

    // These values match the case of OnlyTheOpponentsLimitedTimerLosesThePausedTime in which the
    // timer does shrink. StopTime, still set from the freeze above, is what keeps it at 20.
    state->PossessionTimer = 20.0F;
    state->WhoThrowsNow = PlayerType::Opponent;
    state->gameMode = GameModeNames::Standard;
    state->gameplayStates = GameplayStates::BALL_POSITIONING;
    ReturnAfter(3.0F);
    pause->Execute();
    EXPECT_FLOAT_EQ(state->PossessionTimer, 20.0F) << "no compensation while time is frozen";

    // While something else controls the time scale, a release clears the StopTime flag but must
    // not write the scale, which therefore stays at 0.
    state->IsSomethingControlsTimeScale = true;
    Freeze(false);
    freeze->Execute();
    EXPECT_FALSE(state->StopTime);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0F);

    state->IsSomethingControlsTimeScale = false;
    // Both requests reach the same pass and the last one wins, unlike the returns from a pause,
    // which are summed. The scale was still 0 from before, so a value of 1 shows that the release
    // really restored it.
    Freeze(true);
    Freeze(false);
    freeze->Execute();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0F) << "the last request of the pass counts";
}

// A step that asks for a certain ball decides the choice whatever the last throw was.
// PitcherWaitForPoints falls back on the last result, as in a normal match, and PitcherPosition
// leads to no choice at all.
TEST_F(ThrowPhaseTest, TheTutorialsAutomaticChoiceIsTheBallItsStepAsksFor) {
    struct Case {
        const char* step;
        Game::ThrowResult last;
        int ball;  // -1: none chosen
    };
    const Case cases[] = {
        {"PitcherChooseHeavy", Game::ThrowResult::SPLIT, Heavy},
        {"PitcherChooseFast", Game::ThrowResult::SPLIT, Fast},
        {"PitcherChooseAccuracy", Game::ThrowResult::STRIKE, Accuracy},
        {"PitcherWaitForPoints", Game::ThrowResult::SPLIT, Accuracy},
        {"PitcherWaitForPoints", Game::ThrowResult::JUST_HIT, Fast},
        {"PitcherPosition", Game::ThrowResult::None, -1},
    };
    // The developer's forced ball does not bend a tutorial's choice.
    configs->forcedBall = true;
    // HEAVY is forced because most rows expect another ball or none, so a forced ball that got
    // through would show there.
    configs->forcedBallType = Game::BowlingBallType::HEAVY;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " after " + std::to_string(static_cast<int>(c.last)));
        TutorialSteps("Pitcher", {c.step}, 0);
        stateData->lastThrowResult = c.last;
        // The list grows across the cases, so each case checks for exactly one new entry, or for
        // none.
        const std::size_t before = choices->size();
        bus.bus.Fire<Game::GameBallAutoChooseEvent>();
        autoChoose->Execute();
        if (c.ball < 0) {
            EXPECT_EQ(choices->size(), before);
            continue;
        }
        ASSERT_EQ(choices->size(), before + 1);
        EXPECT_EQ(choices->back()->chosenBallIndex, c.ball);
    }
}

TEST_F(ThrowPhaseTest, ABallChoosingStepTakesOnlyItsBallAndEndsWithIt) {
    struct Case {
        const char* step;
        int wrong;
        int right;
    };
    for (const Case& c : {Case{"PitcherChooseHeavy", Fast, Heavy}, Case{"PitcherChooseFast", Accuracy, Fast},
                          Case{"PitcherChooseAccuracy", Heavy, Accuracy}}) {
        SCOPED_TRACE(c.step);
        TutorialSteps("Pitcher", {c.step, "Next"}, 0);
        // The previous case ends with its right ball in hand. Choosing is started again so that
        // IsBallChosen can be false after the wrong ball.
        balls->StartBallChoosing(true);
        stateData->gameplayStates = GameplayStates::BALL_CHOOSING;
        // A new recorder starts empty, which makes the counts below apply to this case alone.
        stepsFinished = bus.Record<Game::GameTutorialStepFinishedEvent>();
        bus.bus.Fire(std::make_shared<Game::GameBallChosenEvent>(c.wrong, true));
        Pass();
        EXPECT_FALSE(balls->IsBallChosen()) << "the wrong ball is not taken";
        EXPECT_TRUE(stepsFinished->empty());

        bus.bus.Fire(std::make_shared<Game::GameBallChosenEvent>(c.right, true));
        Pass();
        EXPECT_EQ(balls->ChosenBallIndex(), c.right);
        EXPECT_EQ(stepsFinished->size(), 1u);
    }
}

// The phase is BALL_CHOOSING, in which a choice is normally taken. Here the step in force blocks
// it, and the rejected choice must not end the step either.
TEST_F(ThrowPhaseTest, NoChoiceIsTakenWhileTheBallRollsToTheThrower) {
    TutorialSteps("Pitcher", {"WaitingForBallRoll", "PitcherPosition"}, 0);
    stateData->gameplayStates = GameplayStates::BALL_CHOOSING;
    bus.bus.Fire(std::make_shared<Game::GameBallChosenEvent>(Fast, true));
    Pass();
    EXPECT_FALSE(balls->IsBallChosen());
    EXPECT_TRUE(stepsFinished->empty());
}

// The heavy ball's roll to the thrower ends "WaitingForBallRoll"; the aim control stays off for
// the drag that comes next, as the step in force is only moved on in the next pass.
TEST_F(ThrowPhaseTest, TheRollToTheThrowerEndsItsStepAndKeepsTheAimOffForTheDrag) {
    TutorialSteps("Pitcher", {"PitcherChooseHeavy", "WaitingForBallRoll", "PitcherPosition", "PitcherPull"}, 0);
    stateData->gameplayStates = GameplayStates::BALL_CHOOSING;
    bus.bus.Fire(std::make_shared<Game::GameBallChosenEvent>(Heavy, true));
    Pass();
    ASSERT_EQ(stepsFinished->size(), 1u);
    // Taking the heavy ball ended step 0 and fired the first event. Step 1, WaitingForBallRoll, is
    // put in force before the camera arrives, so the arrival ends that step and brings the count
    // to two.
    Advance();
    Seconds(CameraMove);
    EXPECT_EQ(stateData->gameplayStates, GameplayStates::BALL_POSITIONING);
    EXPECT_EQ(stepsFinished->size(), 2u) << "the roll's own step";
    EXPECT_FALSE(RotatorShown());
}

// A ball chosen for a turning step ("PitcherChooseFast" then "PitcherRotation") reaches the
// thrower while the turning step is in force: the aim control it turns stays up. Judged by the
// step after it (the throw), the control would go and the step could never be done.
TEST_F(ThrowPhaseTest, TheAimControlStaysUpForTheTurningStepWhenTheBallArrives) {
    struct Case {
        const char* scenario;
        const char* choose;
        const char* turn;
        const char* pull;
        int ball;
    };
    for (const Case& c : {Case{"Pitcher", "PitcherChooseFast", "PitcherRotation", "PitcherArc", Fast},
                          Case{"Accuracy", "PitcherChooseAccuracy", "PitcherRotationAccuracy", "PitcherPullAccuracy",
                               Accuracy}}) {
        SCOPED_TRACE(c.scenario);
        TutorialSteps(c.scenario, {c.choose, c.turn, c.pull}, 0);
        balls->StartBallChoosing(true);
        stateData->gameplayStates = GameplayStates::BALL_CHOOSING;
        stepsFinished = bus.Record<Game::GameTutorialStepFinishedEvent>();
        bus.bus.Fire(std::make_shared<Game::GameBallChosenEvent>(c.ball, true));
        Pass();
        ASSERT_EQ(stepsFinished->size(), 1u);
        Advance();
        // The control is switched on before the camera arrives, so the check afterwards can tell
        // whether the arrival has hidden it.
        window->SetBallRotatorActive(true, false);  // the turning step's own action
        Seconds(CameraMove);
        EXPECT_EQ(stateData->gameplayStates, GameplayStates::BALL_POSITIONING);
        EXPECT_EQ(stepsFinished->size(), 1u) << "no step ends on the arrival";
        EXPECT_TRUE(RotatorShown());

        // The held ball picked again during the pull step: the aim stays off.
        Advance();
        // The ball is already held, so the reaction comes within the pass and no frames need to
        // run. The step in force is now the pull, and the same handling that left the control up
        // for the turning step must take it down.
        bus.bus.Fire(std::make_shared<Game::GameBallChosenEvent>(c.ball, true));
        Pass();
        EXPECT_FALSE(RotatorShown());
    }
}

}  // namespace
}  // namespace ThrowPhaseTests
