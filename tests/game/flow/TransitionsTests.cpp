/*
 * Checks how the project moves between lobby and match: which loader steps a request queues, and
 * what single steps and systems do when performed. The recipe tests fire requests on a bus that
 * stores them in its collector, run one pass of the handlers and compare the queue's steps by
 * name, without performing them. The other tests mostly build one step or system on the same
 * container and bus, run it directly and look at the state they share: session data, command queue
 * and registered objects. Handlers look things up when they start, so whatever they need must be
 * registered before that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/properties/SmartProperty.h"
#include "game/GameTestSupport.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/modes/GameModesConfig.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/flow/LoadWindowsLoaderCommand.h"
#include "game/flow/TransitionsTestSupport.h"
#include "game/flow/UnloadWindowsLoaderCommand.h"
#include "game/flow/systems/LoadingMenuLoadedSystem.h"
#include "game/flow/transitions/CreateGameSystemsCascadeLoaderCommand.h"
#include "game/flow/transitions/InitializeGameplayConfigurationDataLoaderCommand.h"
#include "game/flow/transitions/ProjectTransitionSystems.h"
#include "game/flow/transitions/TransitionClearGameplaySystemsLoaderCommand.h"
#include "game/flow/transitions/TransitionEndGameLoadingLoaderCommand.h"
#include "game/flow/transitions/TransitionEndMenuLoadingLoaderCommand.h"
#include "game/flow/transitions/TransitionGameInitializationLoaderCommand.h"
#include "game/flow/transitions/TransitionStartGameLoadingLoaderCommand.h"
#include "game/flow/transitions/TransitionStartMenuLoadingLoaderCommand.h"
#include "game/flow/transitions/WaitForGameStartConnectionLoaderCommand.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/commands/CommandQueue.h"
#include "game/framework/commands/CommandQueueEvents.h"
#include "game/framework/injection/DIContainer.h"
#include "game/framework/loader/LoaderQueue.h"
#include "game/framework/loader/LoaderQueueEvents.h"
#include "game/match/cascade/GameSystemCascadeController.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "support/LogCapture.h"

namespace TransitionsTests {
namespace {

using FlowTests::SlotStep;

// The steps of a queue by name: a slot's stand-in by its slot, every other step by its class.
std::vector<std::string> StepNames(const Dalvo::LoaderQueue& queue) {
    std::vector<std::string> names;
    for (const auto& step : queue.Steps) {
        if (const auto* slot = dynamic_cast<const SlotStep*>(step.get())) {
            names.push_back(slot->name);
            continue;
        }
        // The dereferenced step gives its dynamic type, and the comparison is exact: a class
        // derived from a listed one doesn't match it.
        const auto& type = typeid(*step);
// Turns a class into both the type compared and the text added, so the two can't drift apart. A
// step whose class isn't listed below adds no name, which leaves the result shorter than the
// queue; a new step in a recipe needs its line here and its name in the expected list.
#define HALVORAN_STEP_NAME(T) \
    if (type == typeid(Game::T)) names.emplace_back(#T);
        HALVORAN_STEP_NAME(TransitionStartMenuLoadingLoaderCommand)
        HALVORAN_STEP_NAME(TransitionClearGameplaySystemsLoaderCommand)
        HALVORAN_STEP_NAME(TransitionStartGameLoadingLoaderCommand)
        HALVORAN_STEP_NAME(WaitForGameStartConnectionLoaderCommand)
        HALVORAN_STEP_NAME(CreateGameSystemsCascadeLoaderCommand)
        HALVORAN_STEP_NAME(InitializeGameplayConfigurationDataLoaderCommand)
        HALVORAN_STEP_NAME(LoadWindowsLoaderCommand)
        HALVORAN_STEP_NAME(UnloadWindowsLoaderCommand)
        HALVORAN_STEP_NAME(TransitionGameInitializationLoaderCommand)
        HALVORAN_STEP_NAME(TransitionEndGameLoadingLoaderCommand)
        HALVORAN_STEP_NAME(TransitionEndMenuLoadingLoaderCommand)
#undef HALVORAN_STEP_NAME
    }
    return names;
}

const std::vector<std::string> StartFromMenu = {
    "TransitionStartGameLoadingLoaderCommand",  "WaitForGameStartConnectionLoaderCommand",
    "TransitionClearGameplaySystemsLoaderCommand", "reloadBackground",
    "CreateGameSystemsCascadeLoaderCommand",    "InitializeGameplayConfigurationDataLoaderCommand",
    "loadGameControllers",                      "LoadWindowsLoaderCommand",
    "UnloadWindowsLoaderCommand",               "TransitionGameInitializationLoaderCommand",
    "TransitionEndGameLoadingLoaderCommand"};
// Opens with the same two steps that a start request during a match puts before its own recipe;
// here the menu's windows and background follow them instead of a new match.
const std::vector<std::string> EndRecipe = {
    "TransitionStartMenuLoadingLoaderCommand", "TransitionClearGameplaySystemsLoaderCommand",
    "LoadWindowsLoaderCommand",                "UnloadWindowsLoaderCommand",
    "checkSceneDownloaded",                    "prepareMenuBackground",
    "TransitionEndMenuLoadingLoaderCommand"};

// Takes the first list by value, so appending changes a copy and the shared expected lists stay as
// they are for the next case.
std::vector<std::string> Concat(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The transitions' context (see TransitionsContext), fresh for each test, with the log captured.
class TransitionsTest : public ::testing::Test, protected FlowTests::TransitionsContext {
protected:
    void SetUp() override { Open(); }
    void TearDown() override { Close(); }

    Dalvo::EventCollector& Collector() const { return bus->GetCollector(); }

    // Built with the fixture, before SetUp runs, so lines logged while the context opens are
    // captured too. Tests that look for a line of their own clear it first.
    TestSupport::LogCapture log;
};

TEST_F(TransitionsTest, RecipesQueueTheirStepsInOrderAndCloseTheCommandQueueInTheRequestsPass) {
    struct Case {
        const char* name;
        bool inMatch;
        bool start;
        bool end;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"start from the menu", false, true, false, StartFromMenu},
        {"start during a match",
         true,
         true,
         false,
         Concat({"TransitionStartMenuLoadingLoaderCommand", "TransitionClearGameplaySystemsLoaderCommand"},
                StartFromMenu)},
        {"end", true, false, true, EndRecipe},
        // The end handler comes first; the start handler still sees the match it will leave.
        {"end and start in one pass",
         true,
         true,
         true,
         Concat(EndRecipe, Concat({"TransitionStartMenuLoadingLoaderCommand",
                                   "TransitionClearGameplaySystemsLoaderCommand"},
                                  StartFromMenu))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one context and no step is ever performed here, so the queue, its
        // started flag and the command queue are put back by hand; otherwise the previous case's
        // steps would stay in front of this one's.
        loaderQueue->Steps.clear();
        loaderQueue->SetIsStarted(false);
        commandQueue->SetIsOpened(true);
        // This flag decides whether a start request gets the two leaving steps in front. In the
        // combined case it is still true when the start handler runs, because the queued end steps
        // haven't been performed: 7 end steps, 2 leaving steps and 11 start steps make 20.
        session->IsGameState = c.inMatch;
        if (c.end) bus->Fire<Game::EndGameRequestEvent>();
        if (c.start) Start();
        Pass();
        EXPECT_EQ(StepNames(*loaderQueue), c.steps);
        EXPECT_EQ(StepNames(*loaderQueue).size(), c.steps.size()) << "every step is one the recipes know";
        EXPECT_TRUE(loaderQueue->IsStarted());
        // Closing the command queue is expected of start requests only; the case with just an end
        // request makes no claim about it.
        if (c.start) {
            EXPECT_FALSE(commandQueue->IsOpened()) << "closed in the request's own pass";
        }
        // The bus stores every event and a served start request stays in the collector, so without
        // this the next case's pass would find it again.
        Collector().ClearAll();
    }
    EXPECT_EQ(StartFromMenu.size(), 11U);
    EXPECT_EQ(EndRecipe.size(), 7U);
}

TEST_F(TransitionsTest, SeveralRequestsOfAKindInAPassQueueOneRecipe) {
    bus->Fire<Game::EndGameRequestEvent>();
    bus->Fire<Game::EndGameRequestEvent>();
    Pass();
    EXPECT_EQ(StepNames(*loaderQueue), EndRecipe);
    // Only the steps are cleared, not the collector. The next pass is expected to queue the start
    // recipe alone, which also shows that the two end requests already served don't count a second
    // time.
    loaderQueue->Steps.clear();

    // The last start request is served: it alone stays for the steps to read back.
    const auto first = Start(Game::GameModeNames::Practice);
    const auto last = Start(Game::GameModeNames::Skillshot);
    Pass();
    EXPECT_EQ(StepNames(*loaderQueue), StartFromMenu);
    // The earlier request was fired first, yet the lookup has to give the later one. A step that
    // reads the request back gets a single answer, here the skillshot mode and not practice.
    EXPECT_EQ(Collector().GetFirstEventWithType<Game::StartGameRequestEvent>(), last);
    EXPECT_EQ(Collector().GetEventsWithType<Game::StartGameRequestEvent>().size(), 1U);
    EXPECT_TRUE(first->IsDestroyed);
    EXPECT_FALSE(last->IsDestroyed);
}

TEST_F(TransitionsTest, ClearStepWithoutAMatchStillResetsTheSession) {
    int forceClears = 0;
    bus->Register<Dalvo::CommandQueueForceClearEvent>(Dalvo::ListenerKey{this, "test"},
                                                      [&](const auto&) { ++forceClears; });
    session->IsGameState = true;
    // Any value other than 1 will do: it makes the step's reset visible in the last check. The
    // time scale is global to the engine, not part of the context.
    Engine::Time::SetTimeScale(0.25F);
    Game::TransitionClearGameplaySystemsLoaderCommand step(container, bus);
    step.PerformStep();
    EXPECT_TRUE(step.IsReady());
    EXPECT_EQ(step.GetDescription(), "clearingResources");
    EXPECT_FALSE(commandQueue->IsOpened());
    EXPECT_EQ(forceClears, 1);
    EXPECT_FALSE(session->IsGameState);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0F);
    // The listener writes to a local of this test. It has to go before the body returns, since the
    // bus itself is only taken down afterwards, in TearDown.
    bus->Unregister<Dalvo::CommandQueueForceClearEvent>(Dalvo::ListenerKey{this, "test"});
}

// The match's cascade from the shipped template is its context: made, initialized, and torn
// down with everything registered under it.
TEST_F(TransitionsTest, TheMatchCascadeComesAndGoesWithItsContext) {
    Game::CreateGameSystemsCascadeLoaderCommand create(container, bus);
    create.PerformStep();
    // Looked up without a context, as the later steps do; the holder then gives the key of the
    // match's own context, under which the objects below are registered.
    const auto controller = container->GetReference<Game::GameSystemCascadeController>();
    ASSERT_TRUE(controller);
    EXPECT_FALSE(controller->IsInitialized()) << "the template leaves initializeOnStart off";
    const auto holder = container->GetReference<Game::GameplayContextsHolder>();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->GameContext.Key(), controller->Context().Key());

    // Two kinds of registration go under the match's context: a component, whose scene object must
    // be destroyed with the match, and a plain record, which only has to leave the container.
    auto matchObject = Engine::GameObject::Create("MatchObject");
    auto component = matchObject->AddComponent<Engine::Animator>();
    container->Register(std::static_pointer_cast<Engine::Animator>(component->shared_from_this()), holder->GameContext);
    auto record = std::make_shared<Game::GameplayRoundRulesConfigData>();
    container->Register(record, holder->GameContext);

    Game::TransitionGameInitializationLoaderCommand initialize(container, bus);
    // The cascade already exists at this point, so readiness follows its initialization and not
    // its presence.
    EXPECT_FALSE(initialize.IsReady());
    initialize.PerformStep();
    EXPECT_TRUE(initialize.IsReady());
    EXPECT_TRUE(container->GetReference<Game::GameSystemCascadeController>(holder->GameContext)->IsInitialized());

    // Copied out before the clear step removes the holder from the container, so the record can
    // still be looked up under the match's key.
    const Dalvo::DIContext context = holder->GameContext;
    Game::TransitionClearGameplaySystemsLoaderCommand clear(container, bus);
    clear.PerformStep();
    EXPECT_FALSE(container->GetReference<Game::GameSystemCascadeController>());
    EXPECT_FALSE(container->GetReference<Game::GameplayContextsHolder>());
    EXPECT_FALSE(container->GetReference<Game::GameplayRoundRulesConfigData>(context));
    // The scene object is checked only after a frame has run, which leaves room for a destruction
    // that takes effect at the frame's end.
    Engine::PlayerLoop::RunFrames(1);
    EXPECT_FALSE(matchObject) << "the scene objects registered in the match go with it";
}

// Round rules: a ranked match plays its venue's stake, every other mode its first; the
// tie-breaker switch makes ten tie-break rounds; a venue past the stakes plays the last one and
// a mode without names one standard round, each with an error line.
TEST_F(TransitionsTest, RoundRulesFollowTheModeTheVenueAndTheSwitch) {
    Game::GameMode mode;
    mode.Stakes.resize(3);
    // Each stake gets two names carrying its index, so a result shows which stake was chosen and
    // that its whole list came back. Venue 7 with 3 stakes, for example, falls back to index 2 and
    // gives Stake2 and Stake2b.
    for (std::size_t i = 0; i < mode.Stakes.size(); ++i)
        mode.Stakes[i].RoundRulesDataNameList = {"Stake" + std::to_string(i), "Stake" + std::to_string(i) + "b"};
    Game::GameMode empty;
    empty.GameModeName = Game::GameModeNames::Standard;
    using Names = std::vector<std::string>;
    struct Case {
        const char* name;
        Game::GameModeNames modeName;
        int venue;
        bool forced;
        Names names;
        bool logsError;
    };
    const Case cases[] = {
        {"standard at venue 1", Game::GameModeNames::Standard, 1, false, {"Stake1", "Stake1b"}, false},
        {"standard at venue 0", Game::GameModeNames::Standard, 0, false, {"Stake0", "Stake0b"}, false},
        {"practice at venue 2", Game::GameModeNames::Practice, 2, false, {"Stake0", "Stake0b"}, false},
        {"skillshot at venue 2", Game::GameModeNames::Skillshot, 2, false, {"Stake0", "Stake0b"}, false},
        {"local two-player at venue 1", Game::GameModeNames::LocalPVP, 1, false, {"Stake0", "Stake0b"}, false},
        {"standard past the stakes", Game::GameModeNames::Standard, 7, false, {"Stake2", "Stake2b"}, true},
        {"tie-breaker switch", Game::GameModeNames::Practice, 1, true, Names(10, "StandardTieBreaker"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        mode.GameModeName = c.modeName;
        EXPECT_EQ(Game::InitializeGameplayConfigurationDataLoaderCommand::RoundNames(mode, c.venue, c.forced), c.names);
        // The searched text contains the number of stakes, so it depends on the resize to 3 above.
        // Cases with a valid venue, or whose mode ignores the venue, must not log it.
        EXPECT_EQ(log.Contains("past the 3 stakes"), c.logsError);
    }
    log.Clear();
    EXPECT_EQ(Game::InitializeGameplayConfigurationDataLoaderCommand::RoundNames(empty, 2, false), Names{"StandardRound"});
    EXPECT_TRUE(log.Contains("has no stakes"));
    // Now the venue is valid but its stake has an empty name list; the fallback is the same single
    // round as with no stakes at all.
    empty.Stakes.resize(1);
    EXPECT_EQ(Game::InitializeGameplayConfigurationDataLoaderCommand::RoundNames(empty, 0, false), Names{"StandardRound"});
}

TEST_F(TransitionsTest, OpeningStepsWaitForNoLoadingWindowWhenThereIsNone) {
    Game::TransitionStartGameLoadingLoaderCommand intoMatch(container, bus);
    Game::TransitionStartMenuLoadingLoaderCommand outOfMatch(container, bus);
    for (Game::TransitionLoadingWindowStep* step :
         std::initializer_list<Game::TransitionLoadingWindowStep*>{&intoMatch, &outOfMatch}) {
        step->PerformStep();
        EXPECT_TRUE(step->IsReady());
        EXPECT_FLOAT_EQ(step->GetProgress(), 1.0F);
        EXPECT_EQ(step->GetDescription(), "loadingStart");
    }
}

TEST_F(TransitionsTest, TheOpponentWaitHoldsUntilTheStarterClearsItsFlag) {
    auto start = std::make_shared<Game::GameplayPlayersStartData>();
    start->shouldWaitForConnection = true;
    container->Register(start);
    Game::WaitForGameStartConnectionLoaderCommand step(container, bus);
    step.PerformStep();
    EXPECT_FALSE(step.IsReady());
    EXPECT_FLOAT_EQ(step.GetProgress(), 0.0F);
    // Changed on the registered object after the step was performed, and the step isn't performed
    // again: it has to read the flag at each readiness check, not keep a copy.
    start->shouldWaitForConnection = false;
    EXPECT_TRUE(step.IsReady());
}

TEST_F(TransitionsTest, TheLastStepIntoAMatchServesTheRequestAndEntersTheMatchState) {
    const auto request = Start();
    int started = 0;
    bus->Register<Game::GameStartedEvent>(Dalvo::ListenerKey{this, "test"}, [&](const auto&) { ++started; });
    // Closed by hand, as the start handler would have left it, so that the opening seen below
    // comes from the step.
    commandQueue->SetIsOpened(false);
    Game::TransitionEndGameLoadingLoaderCommand step(container, bus);
    step.PerformStep();
    EXPECT_TRUE(request->IsDestroyed);
    EXPECT_TRUE(commandQueue->IsOpened());
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(session->IsGameState);
    bus->Unregister<Game::GameStartedEvent>(Dalvo::ListenerKey{this, "test"});
}

// A run that ends outside a match brings the lobby once per pass and opens the command queue;
// one that loaded a match announces nothing.
TEST_F(TransitionsTest, OnlyARunEndingOutsideAMatchArrivesInTheLobby) {
    Game::LoadingMenuLoadedSystem system(bus, container);
    system.Initialize();
    int arrivals = 0;
    bus->Register<Game::MenuLoadedEvent>(Dalvo::ListenerKey{this, "test"}, [&](const auto&) { ++arrivals; });
    commandQueue->SetIsOpened(false);

    // The match half goes first, while the count is 0 and the queue closed, so the arrival and the
    // opening checked later can only come from the second pass. There, two finish events in one
    // pass still give one arrival.
    session->IsGameState = true;
    bus->Fire<Dalvo::LoaderFinishedEvent>();
    system.Execute();
    EXPECT_EQ(arrivals, 0);
    EXPECT_FALSE(commandQueue->IsOpened());

    session->IsGameState = false;
    bus->Fire<Dalvo::LoaderFinishedEvent>();
    bus->Fire<Dalvo::LoaderFinishedEvent>();
    system.Execute();
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(commandQueue->IsOpened());
    bus->Unregister<Game::MenuLoadedEvent>(Dalvo::ListenerKey{this, "test"});
}

// The player's save data as the start handler finds it once the cloud data has loaded.
class SkillshotFlagTest : public TransitionsTest {
protected:
    // Doesn't call the base SetUp, which would start the handlers at once; the save data has to be
    // in the container before they look for it.
    void SetUp() override {
        OpenContext();
        // The service is never initialized in this fixture, so the property is supplied by hand;
        // the test sets and reads it through this pointer.
        userSaveData->IsLastGameSkillshot = std::make_shared<Halvoran::SmartProperty<bool>>(false);
        container->Register(userSaveData);
        StartSystems();
    }
    std::shared_ptr<Services::UserSaveDataService> userSaveData =
        std::make_shared<Services::UserSaveDataService>(Services::UserSaveDataService::Environment{});
};

// The flag the lobby opens its skillshot page by follows the mode of the request served: of
// several in a pass, the last.
TEST_F(SkillshotFlagTest, TheServedRequestsModeSetsIsLastGameSkillshot) {
    using Modes = std::vector<Game::GameModeNames>;
    struct Case {
        const char* name;
        bool before;
        Modes requests;
        bool after;
    };
    // The single-request cases start from the opposite value, so the flag has to change. The
    // two-request cases start from false and differ only in order: reacting to any skillshot would
    // fail the first of them, and serving the first request would fail both.
    const Case cases[] = {
        {"a skillshot", false, {Game::GameModeNames::Skillshot}, true},
        {"a practice after a skillshot", true, {Game::GameModeNames::Practice}, false},
        {"a ranked match after a skillshot", true, {Game::GameModeNames::Standard}, false},
        {"skillshot, then practice in one pass", false, {Game::GameModeNames::Skillshot, Game::GameModeNames::Practice},
         false},
        {"practice, then skillshot in one pass", false, {Game::GameModeNames::Practice, Game::GameModeNames::Skillshot},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        userSaveData->IsLastGameSkillshot->SetValue(c.before);
        for (const auto mode : c.requests) Start(mode);
        Pass();
        EXPECT_EQ(userSaveData->IsLastGameSkillshot->Value(), c.after);
        // The queued recipe and the served request both outlast the pass; they are dropped so that
        // the next case sees only its own requests.
        loaderQueue->Steps.clear();
        loaderQueue->SetIsStarted(false);
        Collector().ClearAll();
    }
}

}  // namespace
}  // namespace TransitionsTests
