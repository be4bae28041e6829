/*
 * Runs the match's systems without a scene and checks their order, the records they fill and the
 * timing of a turn. The first test compares the cascade's lists by type name. The others work on a
 * project with a bus, a container and round rules, and call Start, which leaves a start request in
 * the collector and initializes the controller. From there a test performs a possession request or
 * fires an event, lets frames pass, and reads the match state and the times at which the recorded
 * events came.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/collections/TypeNames.h"
#include "framework/framehost/IFrameHostService.h"
#include "game/GameTestSupport.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/commands/CommandQueueEvents.h"
#include "game/framework/injection/DIContainer.h"
#include "game/match/cascade/GameSystemCascadeController.h"
#include "game/match/commands/GameRequestNextPossessionCommand.h"
#include "game/match/systems/GameSystemCascadeData.h"
#include "game/quality/PerformanceQualityService.h"
#include "game/simulation/events/SimulationEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace MatchLoopTests {
namespace {

using Game::GameModeNames;
using Game::GameplayStateData;
using Game::GameplayStates;
using Game::PlayerType;

// At 20 frames a second a 30 s throw takes 600 frames. The clock checks allow two frames, 0.1 s,
// and the frame rate test expects this very rate, 1 / 0.05 = 20, in the log.
constexpr double FrameTime = 0.05;
// Must equal ThrowWaitTime in the round rules below, because the state's PossessionLength is
// compared with it.
constexpr float ThrowWaitTime = 30.0F;
// The wait between a turn's end and its points. The test that leaves the match during this wait
// needs it to be longer than 0.5 s.
constexpr float ScoringWait = 0.9F;

// Two regular rounds of two turns, 30 s a throw.
const char* const RoundRules = R"({"RoundRulesConfig": {
    "roundRulesList": [
        {"Name": "R1", "BaseRoundConfigurationName": "Regular", "ScoringRoundConfigurationName": "Standard"},
        {"Name": "R2", "BaseRoundConfigurationName": "Regular", "ScoringRoundConfigurationName": "Standard"}],
    "roundBaseConfigurationDatas": [{"Name": "Regular", "TurnsCount": 2, "ThrowWaitTime": 30}],
    "roundScoringConfigurationDatas": [{"Name": "Standard", "PointsForOnePin": 1}]}})";

// typeid on the dereferenced pointer gives the type of the object itself, where the pointer's own
// type would be the same for each entry. The short names carry no namespace, so the expected lists
// hold bare class names.
template <typename Systems>
std::vector<std::string> Names(const Systems& systems) {
    std::vector<std::string> names;
    for (const auto& system : systems) names.push_back(Halvoran::ShortTypeName(typeid(*system)));
    return names;
}

// The lists of the match's cascade, built with no bus and no container: what a system is and
// where it stands does not depend on what it finds.
TEST(GameSystemCascadeDataTest, TheFiveGroupsGiveTheMatchItsInitializeExecuteAndTearDownOrder) {
    const Game::GameSystemCascadeData cascade(nullptr, nullptr, {});
    // The lists are compared entry by entry, so a system that moved within its group fails the
    // test just as one that was left out does.
    const std::vector<std::string> initialization{
        "InitializeGameplayMatchDataSystem",   "InitializeGameplayStateDataSystem",
        "InitializeGameplayBallDataSystem",    "InitializeGameplayCameraSystem",
        "InitializeGameplayTutorialDataSystem", "InitializeGameplayControllersSystem",
        "InitializeGameplayAiStateDataSystem",  "InitializeGameplayStatsSystem"};
    const std::vector<std::string> loopBegin{"GameChangeStopTimeReactSystem", "GameSlowMotionReactSystem",
                                             "GameSpeedupTimersAfterPauseSystem", "GameClearPossessionStartedSystem",
                                             "GameStartedReactSystem", "GameArenaIntroStartedReactSystem",
                                             "GameArenaIntroCompletedReactSystem", "GameEndReportResultSystem"};
    const std::vector<std::string> standardLoop{
        "GameTutorialStepUpdatedReactSystem", "GameTutorialStepFinishedReactSystem",
        "GamePossessionStartedReactSystem",  "GameRoundStartedReactSystem",
        "GameTurnStartedReactSystem",        "GameStartChoosingBallReactSystem",
        "GameBallChosenReactSystem",         "GameThrowStartedReactSystem",
        "GameThrowEndedReactSystem",         "GameTurnEndedReactSystem",
        "GameAddPointsStandardReactSystem",  "GameCheckPossessionReactSystem",
        "GameEndedReactSystem",              "GameUpdateStateSystem",
        "GameUpdateAiSystem",
        "GameAiPickupBallReactSystem",       "GameAiReleaseBallReactSystem",
        "GameAiPositionBallReactSystem",     "GameAiRotateBallReactSystem",
        "GameAiThrowBallReactSystem",        "GameAiEditorHelperSystem",
        "GameBallAutoChooseReactSystem",
        "GameUpdateTrajectoryReactiveSystem", "GameUpdateCameraDirectionReactiveSystem",
        "GameUpdateBallStateReactiveSystem", "GameBallHitPinReactiveSystem",
        "GamePinHitPinReactiveSystem",       "GameBallGroundHitReactiveSystem",
        "GameUpdateForceMeterReactiveSystem"};
    // One emote display only: each would show every item and ask for its reply.
    const std::vector<std::string> loopEnd{"GameAISendEmotesSystem", "GameDisplayEmoteOrMessageSystem"};

    // The three parts are joined in the order of one pass: what opens the loop, the standard turn
    // flow, then the emotes.
    std::vector<std::string> execute = loopBegin;
    execute.insert(execute.end(), standardLoop.begin(), standardLoop.end());
    execute.insert(execute.end(), loopEnd.begin(), loopEnd.end());
    EXPECT_EQ(Names(cascade.ExecuteSystems), execute);

    // Every loop system but the possession-start sweeper initializes, after the records, and the
    // context's clean-up last.
    std::vector<std::string> initialize = initialization;
    // The expected list is derived from the loop's, so a system added to the loop must also be
    // initialized, or be named here as an exception.
    for (const auto& name : execute)
        if (name != "GameClearPossessionStartedSystem") initialize.push_back(name);
    initialize.push_back("GameClearDiContainerSystem");
    EXPECT_EQ(Names(cascade.InitializeSystems), initialize);

    // Four loop systems tear down before the context's clean-up, while the match's records are
    // still there. The UI and the remaining parts follow it.
    EXPECT_EQ(Names(cascade.TearDownSystems),
              (std::vector<std::string>{"GameTutorialStepUpdatedReactSystem", "GameTurnEndedReactSystem",
                                        "GameCheckPossessionReactSystem",
                                        "GameBallAutoChooseReactSystem", "GameClearDiContainerSystem",
                                        "GameDeinitializeUiSystem", "GameDeinitializeOthersSystem"}));
    EXPECT_TRUE(cascade.CleanupSystems.empty());
}

// A match cascade on the project's bus and container (the singletons the controller asks for),
// with a frame host, the round rules of two regular rounds, and no scene: the loop runs on its
// records alone. The match context holds what the way into a match puts there first.
class MatchLoopTest : public GameTests::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        Engine::PlayerLoop::SetFrameTime(FrameTime);
        Engine::Time::SetTimeScale(1.0F);
        // A fixed seed makes the random draws of the systems the same on each run.
        Engine::Random::InitState(7);
        project = Engine::GameObject::Create("Project");
        container = project->AddComponent<Dalvo::ProjectDIContainer>().Get();
        bus = project->AddComponent<Dalvo::ProjectEventBus>().Get();
        container->Initialize();
        bus->Initialize();
        // shared_from_this hands out a base type, so it is cast back for Register to deduce the
        // concrete bus.
        container->Register(std::static_pointer_cast<Dalvo::ProjectEventBus>(bus->shared_from_this()));
        container->Register(bus->CollectorReference());
        container->Register<Halvoran::Engine::IFrameHostService>(frameHost);
        modes = std::make_shared<Game::GameModesConfigProviderService>(
            Game::GameModesConfigProviderService::Environment{.config = GameTests::ConfigFromJson(RoundRules)});
        // The round rules are read from this service further down, so it has to be initialized by
        // then.
        modes->Initialize();
        container->Register(modes);

        cascadeObject = Engine::GameObject::Create("GameSystemCascade");
        controller = cascadeObject->AddComponent<Game::GameSystemCascadeController>().Get();
        // Initialization is held back for Start, because the request must be in the collector and
        // a test's changes to the start data must be made before the systems read them.
        controller->initializeOnStart = false;
        container->Register(std::static_pointer_cast<Game::GameSystemCascadeController>(controller->shared_from_this()));
        // Through this holder, code that knows only the project's context can find the match's.
        auto holder = std::make_shared<Game::GameplayContextsHolder>();
        holder->GameContext = controller->Context();
        container->Register(holder);

        auto rules = std::make_shared<Game::GameplayRoundRulesConfigData>();
        rules->RoundRulesDataList = modes->GameRoundRulesConfig()->roundRulesList;
        // The rules are registered under the match's context and so go with the match. The start
        // data below is registered without a context argument and belongs to the project.
        container->Register(rules, Match());
        start = std::make_shared<Game::GameplayPlayersStartData>();
        container->Register(start);

        // Recording begins before the cascade is built, so events from its first frame are caught
        // too.
        Record<Game::GameTurnEndedEvent>(turnEnds);
        Record<Game::GameAddPointsEvent>(pointsAdded);
        Record<Game::GameCheckPossessionEvent>(checks);
        Record<Game::GameStartChoosingBallEvent>(choosings);
        Record<Dalvo::CommandPushToQueueEvent>(pushed);
    }

    void TearDown() override {
        // The cascade lets go first, while the bus and the container it uses still work; the
        // objects that own those two are destroyed last. Some tests have already deinitialized the
        // controller, so this can be its second call.
        if (controller) controller->Deinitialize();
        modes->Deinitialize();
        bus->Deinitialize();
        container->Deinitialize();
        Engine::Object::DestroyImmediate(cascadeObject);
        Engine::Object::DestroyImmediate(project);
        GameDataTest::TearDown();
    }

    Dalvo::DIContext Match() const { return controller->Context(); }

    // Each event adds the scaled time at which it came, so the size counts the events and the
    // difference between two entries measures a wait. The vector's address is part of the listener
    // key, which keeps the recorders apart on the bus. The vector is captured by reference and has
    // to outlive the registration.
    template <typename T>
    void Record(std::vector<float>& at) {
        bus->Register<T>(Dalvo::ListenerKey{&at, "MatchLoopTest.Record"},
                         [&at](const std::shared_ptr<T>&) { at.push_back(Engine::Time::ScaledTime()); });
    }

    // The start request as the match starter fires it, then the cascade's initialization.
    void Start(GameModeNames mode = GameModeNames::Standard) {
        // The request is left in the collector, where the initialization finds it, so it has to be
        // added before Initialize. forcePlayerStart makes the player the first to throw, whichever
        // test asks.
        auto request = std::make_shared<Game::StartGameRequestEvent>();
        request->gameModeName = mode;
        request->forcePlayerStart = true;
        bus->GetCollector().AddEvent(request);
        controller->Initialize();
        ASSERT_TRUE(controller->IsInitialized());
        // The state record is made during Initialize and cannot be fetched sooner.
        state = container->GetReference<GameplayStateData>(Match());
        ASSERT_TRUE(state);
    }

    // The possession the rules or the intro would queue, run as the command queue runs it.
    void RequestPossession(PlayerType side) {
        // Performing the command here skips the queue. Its effect still goes through the systems,
        // which is why the tests let a few frames pass before they read the state.
        Game::GameRequestNextPossessionCommand command(bus, container, Match(), side);
        ASSERT_TRUE(command.IsReady());
        command.PerformCommand();
    }

    // Rounded to whole frames: 0.2 s is 4 frames and 30.5 s is 610.
    static void Seconds(double seconds) { Engine::PlayerLoop::RunFrames(static_cast<int>(std::lround(seconds / FrameTime))); }

    Engine::Ref<Engine::GameObject> project;
    Engine::Ref<Engine::GameObject> cascadeObject;
    // The raw pointers below belong to components of the two objects above and are good only until
    // TearDown destroys those.
    Dalvo::ProjectDIContainer* container = nullptr;
    Dalvo::ProjectEventBus* bus = nullptr;
    Game::GameSystemCascadeController* controller = nullptr;
    std::shared_ptr<Game::GameModesConfigProviderService> modes;
    std::shared_ptr<Game::GameplayPlayersStartData> start;
    // The fixture shares ownership of the record, so a test can still read it after the cascade
    // has let go of its own.
    std::shared_ptr<GameplayStateData> state;
    std::vector<float> turnEnds, pointsAdded, checks, choosings, pushed;
};

TEST_F(MatchLoopTest, TheInitializationFillsTheMatchContextFromTheStartRequestAndTheRules) {
    // The start data is changed before Start because the match data is filled from it during the
    // initialization.
    start->IsSolo = true;
    start->ArenaId = 2;
    Start();
    EXPECT_EQ(state->gameMode, GameModeNames::Standard);
    EXPECT_EQ(state->NumberOfRounds, 2);
    // One round's data stands ready for each side at the start, although NumberOfRounds is already
    // 2.
    EXPECT_EQ(state->PlayerRoundsData.size(), 1u);
    EXPECT_EQ(state->EnemyRoundsData.size(), 1u);
    EXPECT_EQ(state->gameplayStates, GameplayStates::LOADING);
    EXPECT_EQ(state->WhoThrowsFirst, PlayerType::Player) << "the request puts the player first";
    EXPECT_EQ(state->playerData, start->playerData) << "the very objects of the start data";
    EXPECT_EQ(state->opponentData, start->opponentData);
    const auto matchData = container->GetReference<Game::GameplayMatchData>(Match());
    ASSERT_TRUE(matchData);
    EXPECT_TRUE(matchData->IsSolo);
    EXPECT_EQ(matchData->ArenaId, 2);
    const auto tutorial = container->GetReference<Game::GameplayTutorialData>(Match());
    ASSERT_TRUE(tutorial);
    EXPECT_FALSE(tutorial->IsTutorial);
    EXPECT_TRUE(container->GetReference<Game::GameplayBallData>(Match()));
}

TEST_F(MatchLoopTest, ASecondStartDoesNothingAndTearDownLeavesTheMatchContextEmpty) {
    Start();
    const auto* cascade = controller->CascadeData();
    controller->Initialize();
    EXPECT_EQ(controller->CascadeData(), cascade) << "the cascade is not built again";
    EXPECT_EQ(container->GetReference<GameplayStateData>(Match()), state) << "nor are the records";

    // The context is copied before the tear-down, so the lookups afterwards use the key under
    // which the records were registered.
    const Dalvo::DIContext match = Match();
    controller->Deinitialize();
    EXPECT_FALSE(controller->IsInitialized());
    EXPECT_FALSE(container->GetReference<Game::GameplayContextsHolder>());
    EXPECT_FALSE(container->GetReference<GameplayStateData>(match));
    EXPECT_FALSE(container->GetReference<Game::GameplayMatchData>(match));
    EXPECT_FALSE(container->GetReference<Game::GameplayTutorialData>(match));
    EXPECT_FALSE(container->GetReference<Game::GameplayBallData>(match));
    // The fixture registered the rules, not the cascade. They go all the same, because they stand
    // under the match's context.
    EXPECT_FALSE(container->GetReference<Game::GameplayRoundRulesConfigData>(match));
}

// The throw clock runs out while the player still chooses a ball: the turn ends once, is scored
// 0.9 s later, and the possession is checked right after.
TEST_F(MatchLoopTest, AThrowTimeThatRunsOutEndsTheTurnOnceAndScoresIt09SecondsLater) {
    Start();
    RequestPossession(PlayerType::Player);
    Seconds(1.0);
    ASSERT_EQ(choosings.size(), 1u) << "the turn starts with ball choosing";
    EXPECT_FLOAT_EQ(state->PossessionLength, ThrowWaitTime);
    EXPECT_LT(state->PossessionTimer, ThrowWaitTime);
    EXPECT_GT(state->CallToActionTimer, 0.0F);

    // Together with the first second this makes 34 s. The turn ends near 30 s and is scored near
    // 30.9 s, which leaves about 3 s in which a second ending would show in the counts.
    Seconds(ThrowWaitTime + 3.0);
    ASSERT_EQ(turnEnds.size(), 1u);
    EXPECT_NEAR(turnEnds[0] - choosings[0], ThrowWaitTime, 2 * FrameTime);
    ASSERT_EQ(pointsAdded.size(), 1u);
    EXPECT_NEAR(pointsAdded[0] - turnEnds[0], ScoringWait, 2 * FrameTime);
    ASSERT_EQ(checks.size(), 1u);
    // Scaled time moves only from frame to frame, so equal times mean that the points and the
    // check came in the same frame.
    EXPECT_FLOAT_EQ(checks[0], pointsAdded[0]);
}

TEST_F(MatchLoopTest, LeavingTheMatchInTheScoringWaitRaisesNoPointsAfterwards) {
    Start();
    RequestPossession(PlayerType::Player);
    // At 30.5 s the turn has ended, near 30 s, but the points due near 30.9 s have not come yet.
    Seconds(ThrowWaitTime + 0.5);
    ASSERT_EQ(turnEnds.size(), 1u);
    EXPECT_EQ(state->gameplayStates, GameplayStates::WAITING_FOR_TURN_END);
    ASSERT_TRUE(pointsAdded.empty());

    // About 0.4 s of the wait is left here. The 3 s that follow would let it run out if the
    // tear-down left it pending, and the state would then move on from WAITING_FOR_TURN_END.
    controller->Deinitialize();
    Seconds(3.0);
    EXPECT_TRUE(pointsAdded.empty());
    EXPECT_TRUE(checks.empty());
    EXPECT_EQ(state->gameplayStates, GameplayStates::WAITING_FOR_TURN_END);
}

TEST_F(MatchLoopTest, HeldTimeKeepsBothClocks) {
    Start();
    RequestPossession(PlayerType::Player);
    Seconds(1.0);
    // Both clocks are read at the moment of the stop. The 31 s that follow are longer than a whole
    // throw, so a clock that ignored StopTime would have ended the turn.
    state->StopTime = true;
    const float possession = state->PossessionTimer;
    const float callToAction = state->CallToActionTimer;
    Seconds(ThrowWaitTime + 1.0);
    EXPECT_FLOAT_EQ(state->PossessionTimer, possession);
    EXPECT_FLOAT_EQ(state->CallToActionTimer, callToAction);
    EXPECT_TRUE(turnEnds.empty());
}

TEST_F(MatchLoopTest, EachPossessionStartsTheThrowersRoundAndEachTurnCountsForTheThrower) {
    Start();
    RequestPossession(PlayerType::Player);
    Seconds(0.2);
    EXPECT_EQ(state->WhoThrowsNow, PlayerType::Player);
    EXPECT_EQ(state->GetRound(PlayerType::Player), 1);
    EXPECT_EQ(state->GetTurn(PlayerType::Player), 1);
    EXPECT_TRUE(state->FirstMoveOfFirstPlayerInRound) << "the first possession puts the first round's rules in force";

    // A turn that starts without a new possession raises the thrower's turn from 1 to 2.
    bus->Fire(std::make_shared<Game::GameTurnStartedEvent>(true));
    Seconds(0.2);
    EXPECT_EQ(state->GetTurn(PlayerType::Player), 2);

    // The opponent has counts of its own and starts at round 1, turn 1. CurrentRoundIndex is still
    // 0, so this possession does not get the first-move flag again.
    RequestPossession(PlayerType::Opponent);
    Seconds(0.2);
    EXPECT_EQ(state->WhoThrowsNow, PlayerType::Opponent);
    EXPECT_EQ(state->GetRound(PlayerType::Opponent), 1);
    EXPECT_EQ(state->GetTurn(PlayerType::Opponent), 1);
    EXPECT_FALSE(state->FirstMoveOfFirstPlayerInRound) << "the same round index keeps its rules";
    EXPECT_EQ(state->GetRound(PlayerType::Player), 1);

    // Moving the index by hand takes the place of a finished round. The next possession finds a
    // new index and sets the flag, and the player goes to round 2 with the turn count back from 2
    // to 1.
    state->CurrentRoundIndex = 1;
    RequestPossession(PlayerType::Player);
    Seconds(0.2);
    EXPECT_TRUE(state->FirstMoveOfFirstPlayerInRound);
    EXPECT_EQ(state->GetRound(PlayerType::Player), 2);
    EXPECT_EQ(state->GetTurn(PlayerType::Player), 1);
}

TEST_F(MatchLoopTest, PracticeAlwaysHasThePlayerThrowInRoundOne) {
    Start(GameModeNames::Practice);
    // The requests name the player, the opponent and the player again. Each leaves the player at
    // round 1, turn 1 and the opponent at round 0, so neither the side asked for nor the
    // repetition moves the counts.
    for (int possession = 0; possession < 3; ++possession) {
        RequestPossession(possession % 2 == 0 ? PlayerType::Player : PlayerType::Opponent);
        Seconds(0.2);
        EXPECT_EQ(state->WhoThrowsNow, PlayerType::Player);
        EXPECT_EQ(state->GetRound(PlayerType::Player), 1);
        EXPECT_EQ(state->GetTurn(PlayerType::Player), 1);
        EXPECT_EQ(state->GetRound(PlayerType::Opponent), 0);
    }
}

TEST_F(MatchLoopTest, ASoloMatchKeepsTheLaneWithThePlayer) {
    start->IsSolo = true;
    Start();
    // Asking for the opponent in a solo match does not stop the loop: the player throws instead,
    // one error is logged, and the opponent's round stays at 0.
    RequestPossession(PlayerType::Opponent);
    Seconds(0.2);
    EXPECT_EQ(state->WhoThrowsNow, PlayerType::Player);
    EXPECT_EQ(state->GetRound(PlayerType::Opponent), 0);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "solo match"), 1);
}

// The intro lands (here at once: the test's match has no intro camera) and the side that throws
// first is handed the lane through the queue.
TEST_F(MatchLoopTest, TheStartedMatchQueuesItsIntroAndTheIntroItsFirstPossession) {
    Start();
    bus->Fire<Game::GameStartedEvent>();
    Seconds(0.1);
    ASSERT_EQ(pushed.size(), 1u) << "the intro flight";
    std::vector<std::shared_ptr<Dalvo::AbstractCommand>> commands;
    // This listener is added after the intro's command was pushed, so commands[0] is the first
    // push that follows the landing.
    bus->Register<Dalvo::CommandPushToQueueEvent>(
        Dalvo::ListenerKey{&commands, "MatchLoopTest.Commands"},
        [&commands](const std::shared_ptr<Dalvo::CommandPushToQueueEvent>& fired) { commands.push_back(fired->Command); });
    bus->Fire<Game::GameArenaIntroCompletedEvent>();
    Seconds(0.1);
    ASSERT_EQ(commands.size(), 1u);
    // The cast gives null for another kind of command, so this checks what was queued before it
    // checks for whom.
    const auto request = std::dynamic_pointer_cast<Game::GameRequestNextPossessionCommand>(commands[0]);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->WhoThrowsNow(), state->WhoThrowsFirst);
}

// While the device has no frame rate stored, the intro flight measures one: the cap is lifted
// when it starts and the average is taken when it lands; with a rate stored it measures nothing.
TEST_F(MatchLoopTest, TheIntroMeasuresTheFrameRateUntilOneIsStored) {
    auto quality = std::make_shared<Services::PerformanceQualityService>(Services::PerformanceQualityService::Environment{});
    // The service is registered before Start so that the systems can find it. It has no frame rate
    // stored yet, which is what makes the intro measure one.
    container->Register(quality);
    // A known rate is set first, so that the switch to BenchmarkTargetFrameRate can be seen when
    // the flight starts.
    Engine::Time::SetTargetFrameRate(60);
    Start();
    bus->Fire<Game::GameStartedEvent>();
    Seconds(0.1);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), Services::PerformanceQualityService::BenchmarkTargetFrameRate);
    // The player loop keeps its fixed frame time of 0.05 s whatever the target rate is, so the
    // average over the flight comes to 20, the number the log line below must carry.
    Seconds(1.0);
    bus->Fire<Game::GameArenaIntroCompletedEvent>();
    Seconds(0.1);
    const std::string measured = "Benchmark ended with average fps " + std::to_string(std::lround(1.0 / FrameTime));
    EXPECT_EQ(log.Count(Engine::LogType::Log, measured), 1) << ::testing::PrintToString(log.Messages());

    // With 60 stored, a second flight has to leave the target rate alone. It is set back to 60
    // first, because the first flight changed it.
    quality->measuredFPS = std::make_shared<Halvoran::SmartProperty<std::int32_t>>(60);
    Engine::Time::SetTargetFrameRate(60);
    bus->Fire<Game::GameArenaIntroStartedEvent>();
    Seconds(0.1);
    bus->Fire<Game::GameArenaIntroCompletedEvent>();
    Seconds(0.1);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
    // The shorter text also matches the line from the first flight, so a count of 1 means that the
    // second flight added none.
    EXPECT_EQ(log.Count(Engine::LogType::Log, "Benchmark ended"), 1);
}

}  // namespace
}  // namespace MatchLoopTests
