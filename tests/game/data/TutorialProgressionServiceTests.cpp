/*
 * Tests the service that tracks how far a player has come through the pitcher, accuracy and menu
 * tutorials. A small config with numbered steps stands in the place of the real tutorial node, and
 * the fixture starts the service on top of the data service, the frame host and a test event bus.
 * Tests set progress through the service's observable values or its records, then read back what
 * it derives from them. Some stop the service, relaunch and start it again, to see that progress
 * is stored. Events the service publishes are recorded by the bus from the moment the fixture is
 * built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/events/ProjectEvents.h"

namespace GameTests {
namespace {

using Game::TutorialProgressData;
using Game::TutorialScenarioProgressData;
using Services::TutorialProgressionService;

// Builds a JSON array of steps with the ids s0, s1 and so on. Steps(3, 0) gives s0 disabled and s1
// and s2 enabled; the default index of -1 matches no step, so all are enabled.
std::string Steps(int count, int disabledIndex = -1) {
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += std::string(i ? ", " : "") + "{\"ID\": \"s" + std::to_string(i) +
                "\", \"IsEnabled\": " + (i == disabledIndex ? "false" : "true") + "}";
    return text + "]";
}

// The steps text goes in unquoted because it is already a JSON array.
std::string Scenario(const char* id, const std::string& steps) {
    return std::string("{\"scenarioId\": \"") + id + "\", \"Steps\": " + steps + "}";
}

// Five pitcher steps; the accuracy scenario has a disabled second step, the menu scenario a
// disabled first one.
const std::string TutorialNode = "\"TutorialConfig\": {\"pitcherScenario\": " + Scenario("Pitcher", Steps(5)) +
                                 ", \"accuracyScenario\": " + Scenario("Accuracy", Steps(4, 1)) +
                                 ", \"menuBaseScenario\": " + Scenario("Menu", Steps(3, 0)) + "}";

// Adds the service and its event recorders to the shared data fixture, and leaves each test to
// decide when the service starts and stops.
class TutorialProgressionServiceTest : public GameDataTest {
protected:
    void TearDown() override {
        // The service goes first, as it was given the data service and the frame host of the base
        // fixture.
        StopService();
        GameDataTest::TearDown();
    }

    // Must stay above the two recorders, since members are initialized in the order they are
    // declared and both recorders call the bus.
    TestProjectBus bus;
    const std::shared_ptr<const std::vector<std::shared_ptr<Game::DataSaveAllRequestEvent>>> saveRequests =
        bus.Record<Game::DataSaveAllRequestEvent>();
    const std::shared_ptr<const std::vector<std::shared_ptr<Game::GameTutorialStepFinishedEvent>>> stepsFinished =
        bus.Record<Game::GameTutorialStepFinishedEvent>();

    void StartService() {
        // Config and data are set up only when no data service exists yet, so StartService can be
        // called again after StopService within one test.
        if (!data) {
            Configure(TutorialNode);
            StartData();
        }
        service = std::make_shared<TutorialProgressionService>(
            TutorialProgressionService::Environment{.dataService = data,
                                                    .frameHost = frameHost,
                                                    .config = config,
                                                    .projectBus = [this] { return &bus.bus; }});
        service->Initialize();
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(service->IsDataLoaded());
    }
    // May be called more than once: after the reset the pointer is null and the call does nothing.
    // TearDown relies on this when a test has already stopped the service.
    void StopService() {
        if (service && service->IsInitialized()) service->Deinitialize();
        service.reset();
    }

    // A short form of a stored progress record, used to keep the case table readable.
    struct Record {
        std::string id;
        bool completed;
        int step;
    };
    // Replaces the whole progress value, so a scenario that is not listed has no record
    // afterwards, whatever an earlier case left behind.
    void SetProgress(const std::vector<Record>& records) {
        auto progress = std::make_shared<TutorialProgressData>();
        for (const auto& r : records) {
            auto record = std::make_shared<TutorialScenarioProgressData>();
            record->ScenarioId = r.id;
            record->IsCompleted = r.completed;
            record->LastScenarioStepId = r.step;
            progress->scenariosProgress.push_back(record);
        }
        service->TutorialProgress->SetValue(progress);
    }

    std::shared_ptr<TutorialProgressionService> service;
};

// The table fixes one number for the whole tutorial. Skipped gives 0 and wins over a passed menu,
// a passed or completed menu gives -2, and no started step gives -1.
TEST_F(TutorialProgressionServiceTest, StepNumberRunsAcrossTheScenarios) {
    struct Case {
        const char* name;
        std::vector<Record> records;
        bool skipped, menuPassed, firstMatchFinished;
        int expected;
    };
    // Steps add up across scenarios: a finished pitcher counts 5, so accuracy at 3 gives 5 + 3 =
    // 8, and menu at 2 gives 5 + 5 + 2 = 12. A finished first match turns the 8 into 14, but
    // leaves a running pitcher scenario at its own 3.
    const Case cases[] = {
        {"skipped", {{"Pitcher", false, 2}}, true, true, false, 0},
        {"no progress", {}, false, false, false, -1},
        {"menu passed", {{"Pitcher", true, 5}}, false, true, false, -2},
        {"pitcher running", {{"Pitcher", false, 3}}, false, false, true, 3},
        {"pitcher not started", {{"Pitcher", false, -1}}, false, false, false, -1},
        {"pitcher done", {{"Pitcher", true, 5}}, false, false, false, 5},
        {"accuracy at 3", {{"Pitcher", true, 5}, {"Accuracy", false, 3}}, false, false, false, 8},
        {"accuracy at 3 after the first match", {{"Pitcher", true, 5}, {"Accuracy", false, 3}}, false, false, true, 14},
        // The accuracy scenario counts with the pitcher scenario's five steps, not its own four.
        {"accuracy done", {{"Pitcher", true, 5}, {"Accuracy", true, 4}}, false, false, false, 10},
        {"menu at 2", {{"Pitcher", true, 5}, {"Accuracy", true, 4}, {"Menu", false, 2}}, false, false, false, 12},
        {"menu done", {{"Pitcher", true, 5}, {"Menu", true, 3}}, false, false, false, -2},
        {"first match only", {{"Menu", false, 0}}, false, false, true, 6},
    };
    StartService();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One service runs through the whole table, so each case sets the records and both flags
        // again before it asks for the number.
        SetProgress(c.records);
        service->TutorialSkipped->SetValue(c.skipped);
        service->TutorialMenuPassed->SetValue(c.menuPassed);
        EXPECT_EQ(service->GetLastTutorialStepIncremental(c.firstMatchFinished), c.expected);
    }
}

// Walks from the pitcher to the accuracy scenario and restarts in between, so both the order and
// the stored records are tested.
TEST_F(TutorialProgressionServiceTest, NextGameScenarioFollowsTheConfiguredOrderAndIsStored) {
    StartService();
    EXPECT_TRUE(service->IsInitialGameTutorialRequired());
    EXPECT_FALSE(service->IsAccuracyTutorialRequired());
    // Records are made for the game scenarios only, as they are walked.
    EXPECT_EQ(service->TutorialProgress->Value()->scenariosProgress.size(), 1u);

    // The returned record is the stored one, not a copy, so setting its flag is enough to finish
    // the scenario. From then on the lookup for that scenario gives null, as the next line shows.
    service->GetTutorialProgress("Pitcher")->IsCompleted = true;
    EXPECT_EQ(service->GetTutorialProgress("Pitcher"), nullptr);
    EXPECT_TRUE(service->IsAccuracyTutorialRequired());
    service->GetTutorialProgress("Accuracy")->LastScenarioStepId = 2;

    // The old service has to be gone before Relaunch, and the new one must find the finished
    // pitcher scenario and the accuracy step 2 without being told.
    StopService();
    Relaunch();
    StartService();

    const auto accuracy = service->GetNextGameTutorialProgress();
    ASSERT_NE(accuracy, nullptr);
    EXPECT_EQ(accuracy->ScenarioId, "Accuracy");
    EXPECT_EQ(accuracy->LastScenarioStepId, 2);
    // With both game scenarios complete there is no next one; the menu scenario is not offered
    // here although it was not played.
    accuracy->IsCompleted = true;
    EXPECT_EQ(service->GetNextGameTutorialProgress(), nullptr);
    EXPECT_FALSE(service->IsInitialGameTutorialRequired());
}

// Looks up scenarios by id and kind, and checks that filtering out disabled steps leaves the
// configured data as it was.
TEST_F(TutorialProgressionServiceTest, ScenarioDataIsACopyWithoutDisabledSteps) {
    StartService();
    struct Case {
        const char* id;
        bool isGame, exists;
    };
    // The kind must match as well as the id: Pitcher exists as a game scenario but not as a menu
    // one, and Menu the other way round.
    for (const Case c : {Case{"Pitcher", true, true}, Case{"Pitcher", false, false}, Case{"Menu", false, true},
                         Case{"Menu", true, false}, Case{"Nope", true, false}}) {
        SCOPED_TRACE(std::string(c.id) + (c.isGame ? " game" : " menu"));
        EXPECT_EQ(service->IsTutorialScenarioExists(c.id, c.isGame), c.exists);
    }

    const auto accuracy = service->GetGameTutorialData("Accuracy");
    ASSERT_NE(accuracy, nullptr);
    // Accuracy is configured with s0 to s3 and s1 disabled, so s0, s2 and s3 remain and index 1
    // holds s2.
    ASSERT_EQ(accuracy->Steps.size(), 3u);
    EXPECT_EQ(accuracy->Steps[1].ID, "s2");
    // The configured scenario must still have its four steps; removing the disabled one in place
    // would leave three.
    const auto* configured = service->Config()->tutorialScenarios.Find("Accuracy");
    EXPECT_EQ(std::dynamic_pointer_cast<Game::GameTutorialScenarioData>(*configured)->Steps.size(), 4u);

    const auto menu = service->GetMenuTutorialData("Menu");
    ASSERT_NE(menu, nullptr);
    // Three menu steps less the disabled s0 leave two.
    EXPECT_EQ(menu->Steps.size(), 2u);
    EXPECT_EQ(service->GetMenuTutorialData("Pitcher"), nullptr);
    EXPECT_EQ(service->GetGameTutorialData("Menu"), nullptr);
}

// Skips from the middle of a running tutorial, so flags, records and the save request are checked
// from a state that is not empty.
TEST_F(TutorialProgressionServiceTest, SkipCompletesEveryScenarioAndAsksForASave) {
    StartService();
    service->SetIsGameTutorialInProgress(true);
    // Only the pitcher record is touched before the skip; the three records found afterwards show
    // that SkipTutorial also adds those for the other scenarios.
    service->GetTutorialProgress("Pitcher")->LastScenarioStepId = 2;

    service->SkipTutorial();

    EXPECT_TRUE(service->TutorialSkipped->Value());
    EXPECT_TRUE(service->TutorialMenuPassed->Value());
    EXPECT_FALSE(service->IsGameTutorialInProgress());
    const auto& records = service->TutorialProgress->Value()->scenariosProgress;
    ASSERT_EQ(records.size(), 3u);
    for (const auto& record : records) EXPECT_TRUE(record->IsCompleted) << record->ScenarioId;
    // One skip asks for exactly one save, and not a forced one.
    ASSERT_EQ(saveRequests->size(), 1u);
    EXPECT_FALSE(saveRequests->front()->Force);
    // The skipped state gives 0 even when the first match counts as finished.
    EXPECT_EQ(service->GetLastTutorialStepIncremental(true), 0);
}

// The menu flag is set while no character is selected, and the selection is expected to be true
// once the service has started again.
TEST_F(TutorialProgressionServiceTest, PassedMenuTutorialImpliesACharacter) {
    StartService();
    EXPECT_TRUE(service->TutorialChestClaimed->Value());
    EXPECT_FALSE(service->InitialCharacterSelected->Value());
    service->TutorialMenuPassed->SetValue(true);
    StopService();
    Relaunch();
    StartService();
    EXPECT_TRUE(service->InitialCharacterSelected->Value());
}

// A new delayed finish replaces the one that is waiting, and a stopped one does not fire.
TEST_F(TutorialProgressionServiceTest, OnlyTheLatestDelayedStepFinishFires) {
    StartService();
    // Reads the recorder at each call, so the same helper shows the count before and after the
    // frames run.
    const auto finished = [this] { return static_cast<int>(stepsFinished->size()); };

    service->StartDelayedStepFinish(1.0f);
    RunFrames(1);
    // Starts a longer delay while the first still waits. Were both kept, the first would publish
    // its event during the next three frames and the count would not be 0.
    service->StartDelayedStepFinish(2.0f);
    RunFrames(3);  // the first call's time has passed
    EXPECT_EQ(finished(), 0);
    RunFrames(2);
    EXPECT_EQ(finished(), 1);
    EXPECT_FALSE(service->IsDelayedStepFinishPending());

    service->StartDelayedStepFinish(1.0f);
    // Stopped before a frame has run, so the count must stay at 1 however many frames follow. The
    // stop finds a finish waiting and so must not log that none is pending.
    service->StopDelayedStepFinish();
    RunFrames(6);
    EXPECT_EQ(finished(), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "not pending"), 0);
}

}  // namespace
}  // namespace GameTests
