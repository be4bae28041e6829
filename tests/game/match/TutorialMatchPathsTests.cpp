/*
 * Runs a whole match without a scene and checks where its tutorial resumes, when the match ends
 * and what its clock does. Build writes the configuration, sets up the bus, the container and the
 * services and stores the given progress; Start then puts a start request on the bus and
 * initializes the cascade, so Build has to come first. After that a test fires the events that
 * move the match on, lets frames pass and reads the match's records and the event counters. The
 * last test uses neither and plays the demonstration throw directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/framehost/IFrameHostService.h"
#include "game/GameTestSupport.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/commands/CommandQueueEvents.h"
#include "game/framework/injection/DIContainer.h"
#include "game/match/cascade/GameSystemCascadeController.h"
#include "game/match/systems/AccuracyDemonstrationThrow.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"

namespace TutorialMatchPathsTests {
namespace {

using Game::GameModeNames;
using Game::GameplayStateData;
using Game::GameplayTutorialData;
using Game::PlayerType;
using Services::TutorialProgressionService;

// Seconds per frame, 20 frames to the second. It is handed to the player loop and also used by
// Seconds to turn time into frames, so both must keep the same value.
constexpr double FrameTime = 0.05;

// One step as the configuration spells it. The defaults make a plain enabled step, so an entry
// names a flag only where it differs: {"Hidden", false, false} is no checkpoint and disabled.
struct StepText {
    const char* id;
    bool checkpoint = false;
    bool enabled = true;
};

// Writes the steps as a JSON array in the order given, since a stored index refers to a step by
// its position. The ids go in without escaping, so they must hold no quotes or backslashes. An
// empty list gives "[]".
std::string Steps(const std::vector<StepText>& steps) {
    std::string text = "[";
    for (std::size_t i = 0; i < steps.size(); ++i)
        text += std::string(i ? ", " : "") + "{\"ID\": \"" + steps[i].id + "\", \"IsEnabled\": " +
                (steps[i].enabled ? "true" : "false") + ", \"IsCheckpoint\": " + (steps[i].checkpoint ? "true" : "false") +
                "}";
    return text + "]";
}

// The two game scenarios with the step ids the match acts on, as shipped; a disabled step before
// "PitcherChooseHeavy" does not count in the stored indexes.
std::string TutorialNode(bool pitcherEnabled = true) {
    // Enabled steps count from 0: PitcherWelcome 0, PitcherChooseHeavy 1, PitcherPull 4,
    // PitcherChooseFast 5, PitcherArc 7, PitcherCompleted 10. Adding, moving or disabling an entry
    // shifts the indexes that the test cases expect.
    const std::string pitcher = Steps({{"PitcherWelcome"},
                                       {"Hidden", false, false},
                                       {"PitcherChooseHeavy", true},
                                       {"WaitingForBallRoll"},
                                       {"PitcherPosition"},
                                       {"PitcherPull"},
                                       {"PitcherChooseFast", true},
                                       {"PitcherRotation"},
                                       {"PitcherArc"},
                                       {"PitcherSplit"},
                                       {"PitcherWaitForPoints", true},
                                       {"PitcherCompleted"}});
    // "PitcherSplit" and "PitcherCompleted" occur in both scenarios, so a step id alone does not
    // tell which scenario is running.
    const std::string accuracy = Steps({{"PitcherSplit"},
                                        {"PitcherChooseAccuracy"},
                                        {"PitcherRotationAccuracy"},
                                        {"PitcherPullAccuracy"},
                                        {"PitcherCompleted"}});
    // This is a single JSON member without outer braces, so that Build can join it to RoundRules
    // with a comma. The flag switches off the pitcher alone; the accuracy scenario stays enabled.
    return std::string("\"TutorialConfig\": {\"pitcherScenario\": {\"scenarioId\": \"Pitcher\", \"isEnabled\": ") +
           (pitcherEnabled ? "true" : "false") + ", \"NextTutorialId\": \"\", \"Steps\": " + pitcher +
           "}, \"accuracyScenario\": {\"scenarioId\": \"Accuracy\", \"isEnabled\": true, \"NextTutorialId\": \"\", "
           "\"Steps\": " +
           accuracy + "}, \"menuBaseScenario\": {\"scenarioId\": \"Menu\", \"Steps\": []}}";
}

// The tutorial's round: two turns of 60 s.
const char* const RoundRules = R"("RoundRulesConfig": {
    "roundRulesList": [{"Name": "TutorialRound", "BaseRoundConfigurationName": "Tutorial", "ScoringRoundConfigurationName": "Standard"}],
    "roundBaseConfigurationDatas": [{"Name": "Tutorial", "TurnsCount": 2, "ThrowWaitTime": 60}],
    "roundScoringConfigurationDatas": [{"Name": "Standard", "PointsForOnePin": 1}]})";

// Progress that exists before the match. The step is an index among the enabled steps; a scenario
// without an entry has no record, as for a new player.
struct Stored {
    const char* id;
    bool completed;
    int step;
};

// A whole match cascade on the project's bus and container, as MatchLoopTests builds it, with the
// tutorial's stored progress and configuration behind TutorialProgressionService. No scene: the
// match runs on its records.
class TutorialMatchTest : public GameTests::GameDataTest {
protected:
    void SetUp() override { GameDataTest::SetUp(); }

    // Also called by hand between the cases of a table, so it has to leave the fixture ready for
    // another Build. Each part is checked first, because the last test never calls Build and a
    // table ends with a SetUp that no Build follows.
    void TearDown() override {
        // Users go before what they use: the cascade, then the services, then the bus and the
        // container, and only then the objects that carry these components.
        if (controller) controller->Deinitialize();
        if (tutorial) tutorial->Deinitialize();
        if (modes) modes->Deinitialize();
        if (bus) bus->Deinitialize();
        if (container) container->Deinitialize();
        if (cascadeObject) Engine::Object::DestroyImmediate(cascadeObject);
        if (project) Engine::Object::DestroyImmediate(project);
        controller = nullptr;
        bus = nullptr;
        container = nullptr;
        tutorial.reset();
        modes.reset();
        state.reset();
        tutorialData.reset();
        cascadeObject = {};
        project = {};
        config.reset();
        // The listeners only ever add to the counters, and a case expects exactly one error in the
        // log, so leftovers would spoil the next case.
        pushed = endRequests = stepsFinished = turnEnds = autoChoices = 0;
        log.Clear();
        GameDataTest::TearDown();
    }

    // Prepares everything short of the match itself. A failing ASSERT in here ends only Build and
    // not the test that called it, so the first failure in the output is the one to look at.
    void Build(const std::vector<Stored>& stored, bool pitcherEnabled = true) {
        Configure(TutorialNode(pitcherEnabled) + ", " + RoundRules);
        StartData();
        Engine::PlayerLoop::SetFrameTime(FrameTime);
        Engine::Time::SetTimeScale(1.0F);
        // A fixed seed keeps what is drawn from this generator the same from run to run.
        Engine::Random::InitState(7);
        project = Engine::GameObject::Create("Project");
        // The container and the bus are raw pointers to components of the project object and are
        // valid only while it lives, which is why TearDown clears them.
        container = project->AddComponent<Dalvo::ProjectDIContainer>().Get();
        bus = project->AddComponent<Dalvo::ProjectEventBus>().Get();
        container->Initialize();
        bus->Initialize();
        container->Register(std::static_pointer_cast<Dalvo::ProjectEventBus>(bus->shared_from_this()));
        container->Register(bus->CollectorReference());
        // The explicit type argument registers the host as the interface, whatever the type of
        // frameHost.
        container->Register<Halvoran::Engine::IFrameHostService>(frameHost);

        // The bus is passed as a function that reads the member, so each call yields the current
        // pointer and not one copied here.
        tutorial = std::make_shared<TutorialProgressionService>(TutorialProgressionService::Environment{
            .dataService = data, .frameHost = frameHost, .config = config, .projectBus = [this] { return bus; }});
        tutorial->Initialize();
        ASSERT_TRUE(tutorial->IsDataLoaded());
        // The case's own records replace the loaded progress. This has to happen before Start,
        // because the match picks its scenario and step from them.
        auto progress = std::make_shared<Game::TutorialProgressData>();
        for (const auto& s : stored) {
            auto record = std::make_shared<Game::TutorialScenarioProgressData>();
            record->ScenarioId = s.id;
            record->IsCompleted = s.completed;
            record->LastScenarioStepId = s.step;
            progress->scenariosProgress.push_back(record);
        }
        tutorial->TutorialProgress->SetValue(progress);
        // Raised here so that a test can see whether the match lowers it: a match without a
        // scenario must do so, a running tutorial must not.
        tutorial->SetIsGameTutorialInProgress(true);
        container->Register(tutorial);

        modes = std::make_shared<Game::GameModesConfigProviderService>(
            Game::GameModesConfigProviderService::Environment{.config = config});
        modes->Initialize();
        container->Register(modes);

        cascadeObject = Engine::GameObject::Create("GameSystemCascade");
        controller = cascadeObject->AddComponent<Game::GameSystemCascadeController>().Get();
        // Initialization is left to Start, which first puts the start request on the bus.
        controller->initializeOnStart = false;
        container->Register(std::static_pointer_cast<Game::GameSystemCascadeController>(controller->shared_from_this()));
        auto holder = std::make_shared<Game::GameplayContextsHolder>();
        holder->GameContext = controller->Context();
        container->Register(holder);
        auto rules = std::make_shared<Game::GameplayRoundRulesConfigData>();
        rules->RoundRulesDataList = modes->GameRoundRulesConfig()->roundRulesList;
        // "Tutorial" must name an entry of roundBaseConfigurationDatas in RoundRules, as the
        // result is dereferenced at once.
        rules->CurrentRoundBaseConfigData = *modes->GetRoundBaseConfigurationData("Tutorial");
        // The rules belong to this one match and go under its context, unlike the services above.
        container->Register(rules, Match());
        container->Register(std::make_shared<Game::GameplayPlayersStartData>());

        // Tests compare this count before and after an event, to see whether the match has queued
        // anything new.
        bus->Register<Dalvo::CommandPushToQueueEvent>(
            Dalvo::ListenerKey{&pushed, "TutorialMatchTest.Pushed"},
            [this](const std::shared_ptr<Dalvo::CommandPushToQueueEvent>&) { ++pushed; });
        Count<Game::EndGameRequestEvent>(endRequests);
        Count<Game::GameTutorialStepFinishedEvent>(stepsFinished);
        Count<Game::GameTurnEndedEvent>(turnEnds);
        Count<Game::GameBallAutoChooseEvent>(autoChoices);
    }

    // Counts the events of one type into a member. The key holds the counter's address, so
    // listeners with the same text stay apart. The counter is captured by reference and has to
    // outlive the listener, as a member of the fixture does.
    template <typename T>
    void Count(int& count) {
        bus->Register<T>(Dalvo::ListenerKey{&count, "TutorialMatchTest.Count"},
                         [&count](const std::shared_ptr<T>&) { ++count; });
    }

    Dalvo::DIContext Match() const { return controller->Context(); }

    // The request has to be on the bus before the cascade is initialized, since its mode decides
    // whether there is a tutorial: with Standard there is none, although the scenarios are
    // configured. The match's records are fetched last, when initialization is over.
    void Start(GameModeNames mode = GameModeNames::Tutorial) {
        auto request = std::make_shared<Game::StartGameRequestEvent>();
        request->gameModeName = mode;
        request->forcePlayerStart = true;
        bus->GetCollector().AddEvent(request);
        controller->Initialize();
        ASSERT_TRUE(controller->IsInitialized());
        state = container->GetReference<GameplayStateData>(Match());
        tutorialData = container->GetReference<GameplayTutorialData>(Match());
        ASSERT_TRUE(state && tutorialData);
    }

    // A null step becomes "(none)", so matches without a tutorial can stand in the same table as
    // the others.
    std::string CurrentStep() const {
        const auto* step = tutorialData->currentStep();
        return step ? step->ID : "(none)";
    }

    // Rounds to the nearest whole frame. 0.3 / 0.05 comes out just under 6 in floating point, and
    // a plain cast would run 5 frames instead of 6.
    static void Seconds(double seconds) { Engine::PlayerLoop::RunFrames(static_cast<int>(std::lround(seconds / FrameTime))); }

    Engine::Ref<Engine::GameObject> project;
    Engine::Ref<Engine::GameObject> cascadeObject;
    Dalvo::ProjectDIContainer* container = nullptr;
    Dalvo::ProjectEventBus* bus = nullptr;
    Game::GameSystemCascadeController* controller = nullptr;
    std::shared_ptr<TutorialProgressionService> tutorial;
    std::shared_ptr<Game::GameModesConfigProviderService> modes;
    std::shared_ptr<GameplayStateData> state;
    std::shared_ptr<GameplayTutorialData> tutorialData;
    int pushed = 0, endRequests = 0, stepsFinished = 0, turnEnds = 0, autoChoices = 0;
};

// The first unfinished game scenario, in the order "Pitcher", "Accuracy", is resumed at its last
// checkpoint; the stored index counts enabled steps only.
TEST_F(TutorialMatchTest, ATutorialMatchResumesTheFirstUnfinishedScenarioAtItsLastCheckpoint) {
    // The scenario and the index are compared only when isTutorial is set; the step is compared in
    // every case.
    struct Case {
        const char* name;
        std::vector<Stored> stored;
        GameModeNames mode;
        bool isTutorial;
        const char* scenario;
        int index;
        const char* step;
    };
    // Stored index 4 is PitcherPull and falls back to the checkpoint at 1; 7 is PitcherArc and
    // falls back to the one at 5. The enabled steps run from 0 to 10, so 11 lies past the end and
    // the scenario starts again at 0.
    const Case cases[] = {
        {"a new player starts the pitcher at its first step", {}, GameModeNames::Tutorial, true, "Pitcher", 0,
         "PitcherWelcome"},
        {"mid-way through the pull, back to the heavy ball", {{"Pitcher", false, 4}}, GameModeNames::Tutorial, true,
         "Pitcher", 1, "PitcherChooseHeavy"},
        {"in the arc, back to the fast ball", {{"Pitcher", false, 7}}, GameModeNames::Tutorial, true, "Pitcher", 5,
         "PitcherChooseFast"},
        {"stored past the end, from the start", {{"Pitcher", false, 11}}, GameModeNames::Tutorial, true, "Pitcher", 0,
         "PitcherWelcome"},
        {"the pitcher done, the accuracy", {{"Pitcher", true, 11}}, GameModeNames::Tutorial, true, "Accuracy", 0,
         "PitcherSplit"},
        {"both done, no tutorial", {{"Pitcher", true, 11}, {"Accuracy", true, 5}}, GameModeNames::Tutorial, false, "",
         0, "(none)"},
        {"a ranked match has none", {}, GameModeNames::Standard, false, "", 0, "(none)"},
    };
    // One test plays all the cases, so each gets a fresh fixture by calling TearDown and SetUp by
    // hand; gtest's own TearDown then takes the last SetUp. A failing ASSERT in the loop body
    // leaves the test and drops the remaining cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.stored);
        Start(c.mode);
        EXPECT_EQ(tutorialData->IsTutorial, c.isTutorial);
        if (c.isTutorial) {
            ASSERT_TRUE(tutorialData->scenarioProgress);
            EXPECT_EQ(tutorialData->scenarioData->scenarioId, c.scenario);
            EXPECT_EQ(tutorialData->scenarioProgress->LastScenarioStepId, c.index);
            // Twelve pitcher steps are configured, and without "Hidden" eleven remain.
            EXPECT_EQ(tutorialData->scenarioData->Steps.size(), std::string(c.scenario) == "Pitcher" ? 11u : 5u)
                << "the disabled step is left out";
            // This compares pointers and not contents: an equal copy would fail.
            EXPECT_EQ(tutorialData->scenarioProgress, tutorial->GetTutorialProgress(c.scenario))
                << "the match moves the stored record itself";
        }
        EXPECT_EQ(CurrentStep(), c.step);
        TearDown();
        SetUp();
    }
}

// A Tutorial-mode match whose scenario is disabled (or already completed) has no step to play: it
// would stand at its intro for good, and the lobby, which waits for the tutorial, never comes.
TEST_F(TutorialMatchTest, ATutorialMatchWithoutAScenarioEndsAtTheIntrosEnd) {
    struct Case {
        const char* name;
        std::vector<Stored> stored;
        bool pitcherEnabled;
        const char* logged;
    };
    // In the first case the accuracy scenario is still enabled, yet the match does not fall back
    // to it: a disabled pitcher means no tutorial at all.
    const Case cases[] = {
        {"the pitcher disabled by a patch", {}, false, "the tutorial scenario \"Pitcher\" is disabled or not configured"},
        {"every scenario completed", {{"Pitcher", true, 11}, {"Accuracy", true, 5}}, true,
         "no tutorial scenario is left to play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.stored, c.pitcherEnabled);
        Start();
        ASSERT_FALSE(tutorialData->IsTutorial);
        bus->Fire<Game::GameStartedEvent>();
        Seconds(0.1);
        // Commands queued up to here belong to the start of the match; the check below concerns
        // only what the end of the intro adds.
        const int intro = pushed;
        EXPECT_EQ(endRequests, 0);
        // The match may ask for its end only from here on; before this event the number of
        // requests is still 0.
        bus->Fire<Game::GameArenaIntroCompletedEvent>();
        Seconds(0.1);
        EXPECT_EQ(endRequests, 1);
        EXPECT_EQ(pushed, intro) << "no possession is queued";
        EXPECT_FALSE(tutorial->IsGameTutorialInProgress()) << "the lobby shows again";
        EXPECT_EQ(log.Count(Engine::LogType::Error, c.logged), 1) << ::testing::PrintToString(log.Messages());
        TearDown();
        SetUp();
    }
}

// A running tutorial takes its first possession from its own steps, not from the intro; and its
// throw clock stands, however long the player takes.
TEST_F(TutorialMatchTest, ARunningTutorialStartsItsOwnPossessionAndItsThrowClockStands) {
    // Index 1 is itself a checkpoint, so the match resumes right there.
    Build({{"Pitcher", false, 1}});
    Start();
    ASSERT_EQ(CurrentStep(), "PitcherChooseHeavy");
    bus->Fire<Game::GameStartedEvent>();
    Seconds(0.1);
    const int intro = pushed;
    bus->Fire<Game::GameArenaIntroCompletedEvent>();
    Seconds(0.1);
    EXPECT_EQ(pushed, intro) << "the intro queues no possession in a tutorial";
    EXPECT_EQ(endRequests, 0);
    EXPECT_TRUE(tutorial->IsGameTutorialInProgress());

    // The step's own action: the player's possession.
    bus->Fire(std::make_shared<Game::GamePossessionStartedEvent>(PlayerType::Player));
    Seconds(0.3);
    ASSERT_EQ(state->gameplayStates, Game::GameplayStates::BALL_CHOOSING);
    const float timer = state->PossessionTimer;
    // 90 s is longer than the round's ThrowWaitTime of 60, so a running clock would have run out
    // in this span and could have ended the turn.
    Seconds(90.0);
    EXPECT_FLOAT_EQ(state->PossessionTimer, timer);
    EXPECT_EQ(turnEnds, 0);
    EXPECT_EQ(state->CallToActionTimer, 0.0F) << "no hints either";
}

// The accuracy tutorial opens with its demonstration throw; the step in force when it is over
// ends, and only then.
TEST_F(TutorialMatchTest, TheAccuracyDemonstrationEndsTheStepInForceWhenItIsOver) {
    // With the pitcher completed and no record for the accuracy, the match opens that scenario at
    // index 0, "PitcherSplit".
    Build({{"Pitcher", true, 11}});
    Start();
    ASSERT_TRUE(tutorialData->IsCurrentScenario("Accuracy"));
    bus->Fire<Game::GameArenaIntroCompletedEvent>();
    // Stops 0.1 s before the result; the 0.2 s that follow end 0.1 s after it. The two checks
    // enclose the moment at which the step ends.
    Seconds(Game::AccuracyDemonstrationThrow::ResultAt - 0.1);
    EXPECT_EQ(stepsFinished, 0);
    EXPECT_EQ(tutorialData->scenarioProgress->LastScenarioStepId, 0);
    Seconds(0.2);
    EXPECT_EQ(stepsFinished, 1) << "without a HUD or a balls pane the demonstration ends with its result";
    // The finished event is counted first, and the move to the next step is read two frames later.
    Seconds(0.1);
    EXPECT_EQ(CurrentStep(), "PitcherChooseAccuracy");
    EXPECT_EQ(autoChoices, 0) << "the ball is not picked without AutoPickup";
}

// The demonstration's ball is the heavy model, rolled down the lane under the balls controller.
TEST_F(TutorialMatchTest, TheDemonstrationRollsTheHeavyModelDownTheLane) {
    // The throw is played without a match, on the shipped configuration and with the resource root
    // set to previousResources, so neither the bus nor the container is needed.
    Engine::Resources::SetRootFolder(previousResources);
    const auto shipped = GameTests::ShippedConfig();
    auto configs = std::make_shared<Game::GameplayConfigsProviderService>(
        Game::GameplayConfigsProviderService::Environment{shipped});
    configs->Initialize();
    auto ballsObject = Engine::GameObject::Create("BowlingBallsController");
    auto balls = ballsObject->AddComponent<Game::BowlingBallsController>();
    // The offset makes local and world positions differ, so the exact check of the end position
    // holds only if the model moves in the controller's local space.
    ballsObject->GetTransform().SetPosition({0.3F, 0.0F, 1.0F});

    bool done = false;
    Game::AccuracyDemonstrationThrow demonstration;
    // The aliasing constructor of shared_ptr shares ownership with shared_from_this but points to
    // the concrete controller. Pins, HUD and balls pane are null, and the throw still has to run
    // to its end and call the callback.
    demonstration.Play({.configs = configs,
                        .balls = std::shared_ptr<Game::BowlingBallsController>(balls->shared_from_this(), balls.Get()),
                        .pins = nullptr,
                        .hud = nullptr,
                        .ballsPane = nullptr},
                       [&done] { done = true; });
    const auto& model = demonstration.Model();
    ASSERT_TRUE(model) << ::testing::PrintToString(log.Messages());
    EXPECT_NE(model->Name().find(Game::AccuracyDemonstrationThrow::BallModelName), std::string::npos);
    EXPECT_EQ(model->GetTransform().Parent(), &ballsObject->GetTransform());
    EXPECT_FLOAT_EQ(model->GetTransform().LocalPosition().y, Game::AccuracyDemonstrationThrow::StartHeight);
    Engine::PlayerLoop::SetFrameTime(FrameTime);
    // 15 frames are about half of the roll, so a model at an even speed is near half of EndZ. One
    // that starts slowly or brakes early would be further off.
    Seconds(0.75);
    EXPECT_NEAR(model->GetTransform().LocalPosition().z, Game::AccuracyDemonstrationThrow::EndZ / 2.0F, 1.0F)
        << "at an even speed";
    EXPECT_FALSE(done);
    // 35 frames in all, 1.75 s, by which time the model must rest on EndZ and the callback must
    // have run.
    Seconds(1.0);
    EXPECT_FLOAT_EQ(model->GetTransform().LocalPosition().z, Game::AccuracyDemonstrationThrow::EndZ);
    EXPECT_TRUE(done);
    // The fixture holds neither the service nor the controller's object, so its TearDown would not
    // take them down.
    configs->Deinitialize();
    Engine::Object::DestroyImmediate(ballsObject);
}

}  // namespace
}  // namespace TutorialMatchPathsTests
