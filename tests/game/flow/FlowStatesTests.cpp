#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/config/Config.h"
#include "framework/states/StateService.h"
#include "game/GameTestSupport.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/InitState.h"
#include "game/flow/LoadMainStateLoaderCommand.h"
#include "game/flow/MainState.h"
#include "game/flow/ProjectCascadeTestSupport.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/project/ProjectSessionData.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"

using Halvoran::States::StatePtr;
using Halvoran::States::StateService;
using Halvoran::States::StatesConfigNode;
using SceneManager = Engine::SceneManager;

namespace {

// The state machine on the shipped "states" node, over the game's scenes, with no window
// service: what the application runs at start-up.
class FlowStatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        SceneManager::ClearSceneRegistry();
        Engine::PlayerLoop::Start();
        Game::FlowScenes::Register();
        if (!SceneManager::GetSceneByName("Core")) SceneManager::CreateScene("Core");

        GameTests::RegisterTypes();
        FlowTests::RegisterFlowTypes();

        const auto shipped = Engine::Resources::LoadText("Core/config");
        ASSERT_TRUE(shipped.has_value());
        config = GameTests::ConfigFromJson(*shipped)->GetDeserializedPropertyTree<StatesConfigNode>(
            StatesConfigNode::ConfigKey);
        ASSERT_TRUE(config);

        StateService::Environment environment;
        environment.config = [this] { return config; };
        environment.frameworkScene = []() -> Engine::Scene& { return *SceneManager::GetSceneByName("Core"); };
        environment.uiService = [] { return std::shared_ptr<Halvoran::UI::IUIService>(); };
        service = std::make_shared<StateService>(environment);
        service->Initialize();
        service->ActiveStateChanged().Add([this](const StatePtr& last, const StatePtr& next) {
            changes.push_back((last ? last->Identifier() : "none") + " -> " + next->Identifier());
        });
    }

    void TearDown() override {
        service.reset();
        FlowTests::DestroyProjectCascades();
        SceneManager::ClearSceneRegistry();
        Engine::PlayerLoop::Reset();
    }

    // Runs frames until no switch and no scene operation is under way.
    void Settle() {
        for (int i = 0; i < 300 && (service->IsSwitchingState() || SceneManager::PendingOperationCount() > 0); ++i)
            Engine::PlayerLoop::RunFrame();
    }

    // The identifiers announced on the project bus from now on.
    static std::shared_ptr<std::vector<std::string>> RecordStateLoadedEvents() {
        auto identifiers = std::make_shared<std::vector<std::string>>();
        Dalvo::EventBusSingleton<Dalvo::ProjectEventBus>::Instance()->Register<Game::StateLoadedEvent>(
            Dalvo::ListenerKey{identifiers.get(), "Record"},
            [identifiers](const std::shared_ptr<Game::StateLoadedEvent>& event) {
                identifiers->push_back(event->Identifier);
            });
        return identifiers;
    }

    static std::shared_ptr<Game::ProjectSessionData> Session() {
        return Dalvo::DIContainerSingleton<Dalvo::ProjectDIContainer>::Instance()
            ->GetReference<Game::ProjectSessionData>();
    }

    static bool IsLoaded(const char* scene) { return SceneManager::GetSceneByName(scene) != nullptr; }
    static std::string ActiveSceneName() { return SceneManager::GetActiveScene().Name(); }

    // The initial state's loading asks the facade for its services; this facade has none and
    // cannot start by itself.
    Halvoran::Reflection::TypeRegistry noServices;
    CoreTestScope core{&noServices};
    std::shared_ptr<StatesConfigNode> config;
    std::shared_ptr<StateService> service;
    std::vector<std::string> changes;
    TestSupport::LogCapture log;
};

TEST_F(FlowStatesTest, StartUpEntersTheShippedInitialStateWithItsScene) {
    ASSERT_EQ(config->initialState, Game::InitState::StateIdentifier);
    service->StartUp();
    ASSERT_TRUE(service->IsSwitchingState());
    EXPECT_FALSE(IsLoaded(Game::FlowScenes::Init));
    Settle();

    ASSERT_FALSE(service->IsSwitchingState());
    auto init = std::dynamic_pointer_cast<Game::InitState>(service->Active());
    ASSERT_TRUE(init);
    EXPECT_EQ(init->Identifier(), "init");
    EXPECT_EQ(service->CurrentState(), service->Active());
    ASSERT_EQ(service->StateStack().size(), 1u);
    EXPECT_TRUE(IsLoaded(Game::FlowScenes::Init));
    EXPECT_EQ(ActiveSceneName(), Game::FlowScenes::Init);
    EXPECT_FALSE(IsLoaded(Game::FlowScenes::Main));
    EXPECT_EQ(changes, std::vector<std::string>{"CoreInit -> init"});
    // Entering it built the project cascade, whose initial loading started on the state's
    // announcement and waits for the player's data; this test's facade has no services to give.
    Engine::PlayerLoop::RunFrames(3);
    ASSERT_EQ(FlowTests::ProjectCascades().size(), 1u);
    EXPECT_EQ(Game::ProjectSystemCascadeController::Instance(), FlowTests::ProjectCascades().front().Get());
    EXPECT_TRUE(Game::ProjectSystemCascadeController::Instance()->IsInitialized());
    EXPECT_FALSE(Session()->FirstLoadRequired);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "InitialLoading: no data service is installed"), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "no SaveDataService is installed, nothing will be saved."), 2);
    EXPECT_EQ(log.Count(Engine::LogType::Error, ""), 3);
}

// The cascade's controller takes its place as the instance only when its object starts, a frame
// after it was built: a second state entered before that uses the cascade already there.
TEST_F(FlowStatesTest, TwoStatesEnteredInOneFrameBuildOneProjectCascade) {
    Game::InitState first({});
    Game::InitState second({});
    first.OnEntered(nullptr);
    second.OnEntered(nullptr);

    EXPECT_EQ(FlowTests::ProjectCascades().size(), 1u);
}

// The loader step from the initial state to the main state: its scene replaces the initial
// one, the step reports the switch's progress until it is ready, and a second pass switches
// nothing.
TEST_F(FlowStatesTest, LoaderStepSwitchesFromTheInitialStateToTheMainState) {
    service->StartUp();
    Settle();
    const auto announced = RecordStateLoadedEvents();

    Game::LoadMainStateLoaderCommand step(nullptr, service);
    EXPECT_FALSE(step.IsReady());
    step.PerformStep();
    ASSERT_TRUE(service->IsSwitchingState());
    std::vector<float> progress;
    while (service->IsSwitchingState()) {
        EXPECT_FALSE(step.IsReady());
        EXPECT_FLOAT_EQ(step.GetProgress(), service->Progress());
        progress.push_back(step.GetProgress());
        ASSERT_TRUE(Engine::PlayerLoop::RunFrame());
        ASSERT_LT(progress.size(), 300u);
    }
    Settle();
    EXPECT_GT(progress.back(), progress.front());

    ASSERT_TRUE(step.IsReady());
    EXPECT_FLOAT_EQ(step.GetProgress(), 1.0f);
    ASSERT_TRUE(std::dynamic_pointer_cast<Game::MainState>(service->Active()));
    EXPECT_TRUE(IsLoaded(Game::FlowScenes::Main));
    EXPECT_EQ(ActiveSceneName(), Game::FlowScenes::Main);
    EXPECT_FALSE(IsLoaded(Game::FlowScenes::Init));
    EXPECT_EQ(changes, (std::vector<std::string>{"CoreInit -> init", "init -> main"}));
    // The main state announces itself on the cascade the initial state built.
    EXPECT_EQ(*announced, std::vector<std::string>{"main"});
    EXPECT_EQ(FlowTests::ProjectCascades().size(), 1u);
    // The initial state was left for good: its instance is gone with its scene.
    EXPECT_EQ(service->FindLoadedState("init"), nullptr);

    step.PerformStep();
    EXPECT_FALSE(service->IsSwitchingState());
    EXPECT_EQ(changes.size(), 2u);
}

// Leaving the main state (a framework restart shuts the machine down) runs its unload step
// and releases its scene.
TEST_F(FlowStatesTest, ShuttingDownLeavesTheMainStateAndItsScene) {
    service->StartUp();
    Settle();
    Game::LoadMainStateLoaderCommand(nullptr, service).PerformStep();
    Settle();
    ASSERT_TRUE(std::dynamic_pointer_cast<Game::MainState>(service->Active()));

    bool shutDown = false;
    service->ShutDown([&] { shutDown = true; });
    Settle();
    ASSERT_TRUE(shutDown);
    EXPECT_FALSE(IsLoaded(Game::FlowScenes::Main));
    // OnExited and OnExit each say so.
    EXPECT_EQ(log.Count(Engine::LogType::Log, "State 'main' exited."), 2);
    EXPECT_EQ(log.Count(Engine::LogType::Log, "State 'main' unloaded."), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Log, "State 'main' destroyed."), 1);
}

}  // namespace
