#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/states/StateService.h"
#include "game/GameTestSupport.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/services/SaveDataService.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/InitialLoadingEndLoaderCommand.h"
#include "game/flow/MainState.h"
#include "game/flow/ProjectCascadeTestSupport.h"
#include "game/framework/loader/LoaderQueue.h"
#include "platform/engine/SceneManager.h"

namespace GameTests {
namespace {

using Game::InitialLoadingEndLoaderCommand;
using Services::SaveDataService;
using Services::UserSaveDataService;

// The save gate and the user data over a real data service on the preference store, counting
// the saves of the cloud container.
class InitialLoadingTest : public GameDataTest {
protected:
    void TearDown() override {
        StopServices();
        GameDataTest::TearDown();
    }

    void Start(bool cloudLoadsAutomatically = true) {
        Configure({}, cloudLoadsAutomatically);
        StartData();
        StartServices();
    }

    void StartServices() {
        saves = 0;
        data->WillSaveContainer().Add([this](const std::string& key) {
            if (key == "Cloud") ++saves;
        });
        serverTime->Receive(Halvoran::DateTime::FromUnixTimeSeconds(1'800'000'000));
        gate = std::make_shared<SaveDataService>(
            SaveDataService::Environment{.dataService = data, .serverDateTime = serverTime, .config = config});
        gate->Initialize();
        user = std::make_shared<UserSaveDataService>(UserSaveDataService::Environment{
            .dataService = data, .serverDateTime = serverTime, .analytics = nullptr, .config = config});
        user->Initialize();
        // Without scenarios in the test's configuration: no tutorial is due.
        tutorial = std::make_shared<Services::TutorialProgressionService>(Services::TutorialProgressionService::Environment{
            .dataService = data, .frameHost = frameHost, .config = config, .projectBus = {}});
        tutorial->Initialize();
    }

    void StopServices() {
        if (tutorial && tutorial->IsInitialized()) tutorial->Deinitialize();
        tutorial.reset();
        if (user && user->IsInitialized()) user->Deinitialize();
        if (gate && gate->IsInitialized()) gate->Deinitialize();
        user.reset();
        gate.reset();
    }

    // The next launch on the same device, finding only what the game itself has saved.
    void RestartWithoutSaving() {
        RunFrames(2);
        StopServices();
        StopData();
        Engine::PlayerPrefs::Close();
        StartData();
        StartServices();
    }

    std::shared_ptr<ManualServerTime> serverTime = std::make_shared<ManualServerTime>();
    std::shared_ptr<SaveDataService> gate;
    std::shared_ptr<UserSaveDataService> user;
    std::shared_ptr<Services::TutorialProgressionService> tutorial;
    int saves = 0;
};

// Whatever was asked during the loading, the end of it gives at most one save, at the unlock:
// the first launch always asks for one, a later launch only when the loading asked.
TEST_F(InitialLoadingTest, EndStepRecordsTheFirstLaunchAndOpensSaving) {
    struct Case {
        const char* name;
        bool firstLaunch;
        bool requestDuringLoading;
        int saves;
    };
    const Case cases[] = {
        {"first launch", true, false, 1},
        {"first launch, save asked during the loading", true, true, 1},
        {"later launch", false, false, 0},
        {"later launch, save asked during the loading", false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        Start();
        if (!c.firstLaunch) {
            user->FirstLaunch->SetValue(false);
            Relaunch();
            StopServices();
            StartServices();
            ASSERT_FALSE(user->FirstLaunch->Value());
        }
        ASSERT_TRUE(gate->IsSaveDataLocked());
        if (c.requestDuringLoading) gate->TrySaveData(true);
        // Matches counted behind the service's back: the step recounts them.
        user->MatchesInArena->SetValue({{1, 2}, {3, 4}});
        RunFrames(2);
        ASSERT_EQ(saves, 0);

        InitialLoadingEndLoaderCommand step(nullptr, {.saveDataService = gate, .userSaveDataService = user});
        EXPECT_FALSE(step.IsReady());
        EXPECT_FLOAT_EQ(step.GetProgress(), 0.0f);
        step.PerformStep();
        EXPECT_TRUE(step.IsReady());
        EXPECT_FLOAT_EQ(step.GetProgress(), 1.0f);
        EXPECT_EQ(step.GetDescription(), "loadingMap");
        EXPECT_FALSE(user->FirstLaunch->Value());
        EXPECT_FALSE(gate->IsSaveDataLocked());
        EXPECT_FALSE(gate->IsSaveRequestedWhenWasLocked());
        EXPECT_EQ(user->PlayedMatchesInTotal(), 6);
        RunFrames(4);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(log.Count(Engine::LogType::Error, ""), 0);

        if (c.firstLaunch) {
            // The save at the unlock is what tells the next launch that this one happened.
            RestartWithoutSaving();
            EXPECT_FALSE(user->FirstLaunch->Value());
        }
        StopServices();
        StopData();
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(root.Path());
        std::filesystem::create_directories(root.Path());
    }
}

// The facade has no game services in this test: a service not given is missing. The step
// still finishes, and opens saving whenever the gate is there.
TEST_F(InitialLoadingTest, EndStepFinishesWithoutItsServices) {
    struct Case {
        const char* name;
        bool withGate;
        bool withUser;
        bool cloudLoaded;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"no save gate", false, true, true, {"no SaveDataService is installed"}},
        {"no user data", true, false, true, {"no UserSaveDataService is installed"}},
        {"neither", false, false, true, {"no SaveDataService is installed", "no UserSaveDataService is installed"}},
        {"player data not loaded", true, true, false, {"the player data is not loaded"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.cloudLoaded);
        gate->TrySaveData(false);
        log.Clear();

        InitialLoadingEndLoaderCommand step(
            nullptr,
            {.saveDataService = c.withGate ? gate : nullptr, .userSaveDataService = c.withUser ? user : nullptr});
        step.PerformStep();
        EXPECT_TRUE(step.IsReady());
        EXPECT_EQ(gate->IsSaveDataLocked(), !c.withGate);
        EXPECT_EQ(log.Count(Engine::LogType::Error, ""), static_cast<int>(c.errors.size()));
        for (const auto& error : c.errors) EXPECT_EQ(log.Count(Engine::LogType::Error, error), 1) << error;
        // Without the gate the flag is still cleared; only its save is left out.
        if (c.withUser && c.cloudLoaded) {
            EXPECT_FALSE(user->FirstLaunch->Value());
        }
        StopServices();
        StopData();
    }
}

// The initial loading on the project cascade and the real state machine over the game's
// scenes: nothing moves until the cloud data has loaded, then the main state is entered and
// saving opens. The cascade runs before the machine starts, with the test's services, so the
// initial state finds it and builds none of its own.
class InitialLoadingFlowTest : public InitialLoadingTest {
protected:
    static void SetUpTestSuite() {
        InitialLoadingTest::SetUpTestSuite();
        FlowTests::RegisterFlowTypes();
    }

    void SetUp() override {
        InitialLoadingTest::SetUp();
        Engine::SceneManager::ClearSceneRegistry();
        Engine::PlayerLoop::Start();
        Game::FlowScenes::Register();
        if (!Engine::SceneManager::GetSceneByName("Core")) Engine::SceneManager::CreateScene("Core");
        FlowTests::ShipCascadeTemplate(previousResources, resources.Path());
        FlowTests::ShipSpriteProviderStandIn(resources.Path());

        std::ifstream shipped(std::filesystem::path(previousResources) / "Core" / "config.json", std::ios::binary);
        ASSERT_TRUE(shipped);
        const std::string text{std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()};
        statesConfig = ConfigFromJson(text)->GetDeserializedPropertyTree<Halvoran::States::StatesConfigNode>(
            Halvoran::States::StatesConfigNode::ConfigKey);
        ASSERT_TRUE(statesConfig);

        Halvoran::States::StateService::Environment environment;
        environment.config = [this] { return statesConfig; };
        environment.frameworkScene = []() -> Engine::Scene& { return *Engine::SceneManager::GetSceneByName("Core"); };
        environment.uiService = [] { return std::shared_ptr<Halvoran::UI::IUIService>(); };
        states = std::make_shared<Halvoran::States::StateService>(environment);
        states->Initialize();
        states->ActiveStateChanged().Add([this](const Halvoran::States::StatePtr& last, const Halvoran::States::StatePtr& next) {
            changes.push_back((last ? last->Identifier() : "none") + " -> " + next->Identifier());
        });
    }

    void TearDown() override {
        cascade.reset();
        states.reset();
        InitialLoadingTest::TearDown();
        Engine::SceneManager::ClearSceneRegistry();
    }

    bool IsMainActive() const { return states->Active() && states->Active()->Identifier() == "main"; }

    // The cascade with the test's services, started (so it is the instance) before the machine.
    void StartCascade() {
        Game::ProjectServices services;
        services.dataService = data;
        services.states = states;
        services.saveDataService = gate;
        services.userSaveDataService = user;
        services.tutorialProgression = tutorial;
        cascade.emplace(Game::ProjectSystemCascadeData::Environment{}, services);
        RunFrames(1);
        ASSERT_EQ(Game::ProjectSystemCascadeController::Instance(), cascade->controller.Get());
    }

    std::shared_ptr<Dalvo::LoaderQueue> LoaderQueue() const {
        return FlowTests::TestProjectCascade::Container().GetReference<Dalvo::LoaderQueue>();
    }

    // Frames until the initial loading has run to its end (the main state active, the loader
    // queue idle), at most 300.
    void RunLoading() {
        for (int i = 0; i < 300 && !(IsMainActive() && !LoaderQueue()->IsStarted()); ++i) RunFrames(1);
    }

    // The test's game has no gameplay configuration, so the lobby stands without its bowler
    // and says so; any other error is the loading's.
    int UnexpectedErrors() const {
        return log.Count(Engine::LogType::Error, "") - log.Count(Engine::LogType::Error, "the lobby has no character");
    }

    std::shared_ptr<Halvoran::States::StatesConfigNode> statesConfig;
    std::shared_ptr<Halvoran::States::StateService> states;
    std::vector<std::string> changes;
    std::optional<FlowTests::TestProjectCascade> cascade;
};

TEST_F(InitialLoadingFlowTest, MainStateIsEnteredOnlyAfterTheCloudDataHasLoaded) {
    Start(/*cloudLoadsAutomatically=*/false);
    StartCascade();
    states->StartUp();
    RunFrames(60);
    ASSERT_FALSE(states->IsSwitchingState());
    EXPECT_EQ(states->Active()->Identifier(), "init");
    EXPECT_TRUE(LoaderQueue()->IsStarted());
    EXPECT_TRUE(gate->IsSaveDataLocked());
    EXPECT_EQ(user->FirstLaunch, nullptr);

    data->InitializeDataContainer("Cloud");
    RunLoading();
    ASSERT_FALSE(LoaderQueue()->IsStarted());
    EXPECT_TRUE(LoaderQueue()->Steps.empty());
    EXPECT_TRUE(IsMainActive());
    EXPECT_TRUE(std::dynamic_pointer_cast<Game::MainState>(states->Active()));
    EXPECT_TRUE(Engine::GameObject::Find(FlowTests::SpriteProviderStandInName)) << "the sprites' step ran";
    EXPECT_EQ(changes, (std::vector<std::string>{"CoreInit -> init", "init -> main"}));
    EXPECT_FALSE(gate->IsSaveDataLocked());
    EXPECT_FALSE(user->FirstLaunch->Value());
    RunFrames(4);
    EXPECT_EQ(saves, 1);
    // The states found the cascade: neither built one of its own.
    EXPECT_EQ(FlowTests::ProjectCascades().size(), 1u);
    EXPECT_EQ(UnexpectedErrors(), 0);
}

// With the cloud data already there, the switch to the main state still waits until the
// machine has finished entering the initial state: it refuses a switch in the middle of one.
TEST_F(InitialLoadingFlowTest, SwitchWaitsUntilTheInitialStateIsEntered) {
    Start();
    StartCascade();
    states->StartUp();
    RunLoading();
    ASSERT_FALSE(LoaderQueue()->IsStarted());
    EXPECT_EQ(changes, (std::vector<std::string>{"CoreInit -> init", "init -> main"}));
    EXPECT_FALSE(gate->IsSaveDataLocked());
    EXPECT_EQ(UnexpectedErrors(), 0);
}

// A save asked for through the bus while the loading holds saving is performed by the unlock
// at the loading's end, once.
TEST_F(InitialLoadingFlowTest, ASaveRequestDuringTheLoadingIsPerformedAtItsEnd) {
    Start(/*cloudLoadsAutomatically=*/false);
    StartCascade();
    states->StartUp();
    RunFrames(10);
    FlowTests::TestProjectCascade::Bus().Fire(std::make_shared<Game::DataSaveAllRequestEvent>(true));
    RunFrames(2);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(gate->IsSaveRequestedWhenWasLocked());

    data->InitializeDataContainer("Cloud");
    RunLoading();
    ASSERT_TRUE(IsMainActive());
    RunFrames(4);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(UnexpectedErrors(), 0);
}

}  // namespace
}  // namespace GameTests
