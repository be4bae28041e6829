/*
 * Tests the loader step that decides whether a player goes straight into the tutorial match. Start
 * configures two scenarios and brings up a real progression service, SetProgress overwrites the
 * player's saved progress, and Perform builds and runs a fresh step. The outcome is read from
 * three places: the TutorialMatchStartEvent records on the project bus, the service's in-progress
 * flag and the tutorial step held by the analytics service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/flow/InitializeTutorialLoaderCommand.h"
#include "services/analytics/DevToDevAnalyticsService.h"
#include "support/LogCapture.h"

namespace GameTests {
namespace {

using Game::InitializeTutorialLoaderCommand;
using Services::TutorialProgressionService;

// Builds the JSON object of one scenario with six steps, a to f. A finished scenario is therefore
// recorded below with step 6.
std::string Scenario(const char* id, bool enabled) {
    return std::string(R"({"scenarioId": ")") + id + R"(", "isEnabled": )" + (enabled ? "true" : "false") +
           R"(, "Steps": [{"ID": "a"}, {"ID": "b"}, {"ID": "c"}, {"ID": "d"}, {"ID": "e"}, {"ID": "f"}]})";
}

// Yields a bare "TutorialConfig" member without enclosing braces, to be placed inside a larger
// JSON object by Configure. Only the pitcher scenario can be switched off; the accuracy one stays
// enabled.
std::string TutorialNode(bool pitcherEnabled) {
    return R"("TutorialConfig": {"pitcherScenario": )" + Scenario("Pitcher", pitcherEnabled) +
           R"(, "accuracyScenario": )" + Scenario("Accuracy", true) + "}";
}

// The step over a real progression service on the test's own player data.
class InitializeTutorialLoaderTest : public GameDataTest {
protected:
    void TearDown() override {
        // A test that never calls Start leaves the pointer null, hence the check. The service goes
        // first because it works on the data and frame host that the base fixture provides.
        if (tutorial && tutorial->IsInitialized()) tutorial->Deinitialize();
        GameDataTest::TearDown();
    }

    void Start(bool pitcherEnabled = true) {
        // The configuration has to be in place before the data starts, and the data before the
        // progression service that is built on it.
        Configure(TutorialNode(pitcherEnabled));
        StartData();
        tutorial = std::make_shared<TutorialProgressionService>(TutorialProgressionService::Environment{
            .dataService = data, .frameHost = frameHost, .config = config, .projectBus = [this] { return &bus.bus; }});
        tutorial->Initialize();
        ASSERT_TRUE(tutorial->IsDataLoaded());
    }

    struct Record {
        std::string id;
        bool completed;
        int step;
    };
    void SetProgress(const std::vector<Record>& records) {
        auto progress = std::make_shared<Game::TutorialProgressData>();
        for (const auto& r : records) {
            auto record = std::make_shared<Game::TutorialScenarioProgressData>();
            record->ScenarioId = r.id;
            record->IsCompleted = r.completed;
            record->LastScenarioStepId = r.step;
            progress->scenariosProgress.push_back(record);
        }
        // Replaces the whole progress value, so records from an earlier case do not carry over. An
        // empty list stands for a player who has not begun any scenario.
        tutorial->TutorialProgress->SetValue(progress);
    }

    void Perform() {
        // The step takes the service and analytics pointers as they are at this moment, so a test
        // may swap devToDev before calling. Readiness is checked both before and after the run
        // because this step never holds up loading.
        InitializeTutorialLoaderCommand step(&bus.bus, {.tutorialProgression = tutorial, .devToDev = devToDev});
        EXPECT_TRUE(step.IsReady());
        EXPECT_FLOAT_EQ(step.GetProgress(), 1.0F);
        EXPECT_EQ(step.GetDescription(), "loadingGameSave");
        step.PerformStep();
        EXPECT_TRUE(step.IsReady());
    }

    TestSupport::LogCapture log;
    TestProjectBus bus;
    // The recording starts with the fixture and keeps growing through a test, so a test with
    // several runs has to compare sizes.
    const std::shared_ptr<const std::vector<std::shared_ptr<Game::TutorialMatchStartEvent>>> tutorialStarts =
        bus.Record<Game::TutorialMatchStartEvent>();
    std::shared_ptr<TutorialProgressionService> tutorial;
    std::shared_ptr<Game::DevToDevAnalyticsService> devToDev = std::make_shared<Game::DevToDevAnalyticsService>();
};

// Only a player whose next scenario is "Pitcher" goes into the tutorial match, reporting the step
// the tutorial stands at; everyone else goes on to the lobby.
TEST_F(InitializeTutorialLoaderTest, TheTutorialMatchStartsOnlyWhenThePitcherTutorialIsDue) {
    struct Case {
        const char* name;
        std::vector<Record> records;
        bool starts;
        int reported;
    };
    const Case cases[] = {
        {"new player", {}, true, -1},
        {"interrupted at step 4", {{"Pitcher", false, 4}}, true, 4},
        {"pitcher done, accuracy next", {{"Pitcher", true, 6}}, false, 0},
        {"everything done", {{"Pitcher", true, 6}, {"Accuracy", true, 6}}, false, 0},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetProgress(c.records);
        // A case that started the tutorial leaves this flag set. It is lowered here so that the
        // check after Perform sees only what this run did.
        tutorial->SetIsGameTutorialInProgress(false);
        const auto before = tutorialStarts->size();
        // A new analytics service has no step yet, so a value found after the run was reported by
        // this case and not by an earlier one.
        devToDev = std::make_shared<Game::DevToDevAnalyticsService>();
        Perform();
        EXPECT_EQ(tutorialStarts->size() - before, c.starts ? 1U : 0U);
        EXPECT_EQ(tutorial->IsGameTutorialInProgress(), c.starts);
        // A case without a report compares 0 with 0 here, which alone would not tell it from a
        // reported 0. The next check settles that: a new player must have a value, -1, and a
        // finished one must have none.
        EXPECT_EQ(devToDev->TutorialStep().value_or(0), c.reported);
        EXPECT_EQ(devToDev->TutorialStep().has_value(), c.starts);
    }
    EXPECT_EQ(log.Count(Engine::LogType::Error, ""), 0);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, ""), 0);
}

// A remote patch that disables the scenario must not send the player into a match that never
// ends: the lobby comes as for a player without a tutorial.
TEST_F(InitializeTutorialLoaderTest, ADisabledPitcherScenarioStartsNoTutorialMatch) {
    Start(/*pitcherEnabled=*/false);
    SetProgress({{"Pitcher", false, 2}});
    // Confirms that the progression service still counts the tutorial as due, so it is the step
    // that holds the match back because of the disabled scenario.
    ASSERT_TRUE(tutorial->IsInitialGameTutorialRequired());
    Perform();
    EXPECT_TRUE(tutorialStarts->empty());
    EXPECT_FALSE(tutorial->IsGameTutorialInProgress());
    EXPECT_FALSE(devToDev->TutorialStep());
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "the \"Pitcher\" tutorial is due, but its scenario is disabled"), 1);
}

TEST_F(InitializeTutorialLoaderTest, WithoutTheProgressionServiceTheStepOnlySaysSo) {
    InitializeTutorialLoaderCommand step(&bus.bus, {.tutorialProgression = nullptr, .devToDev = devToDev});
    step.PerformStep();
    EXPECT_TRUE(step.IsReady());
    EXPECT_TRUE(tutorialStarts->empty());
    EXPECT_EQ(log.Count(Engine::LogType::Error, "no TutorialProgressionService is installed"), 1);
}

}  // namespace
}  // namespace GameTests
