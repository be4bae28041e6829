#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/GameTestSupport.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/data/services/SaveDataService.h"
#include "game/flow/CleanProjectSystemCascadeService.h"
#include "game/flow/InitializeChestCameraLoaderCommand.h"
#include "game/flow/InitializeMainCameraLoaderCommand.h"
#include "game/flow/InitializeTutorialLoaderCommand.h"
#include "game/flow/ProjectCascadeTestSupport.h"
#include "game/framework/commands/CommandQueue.h"
#include "game/framework/loader/LoaderQueue.h"

namespace GameTests {
namespace {

using FlowTests::TestProjectCascade;
using Game::ProjectSessionData;
using Game::ProjectSystemCascadeController;
using Game::StateLoadedEvent;

Dalvo::IEventBus* BusInstance() { return Dalvo::EventBusSingleton<Dalvo::ProjectEventBus>::Instance(); }
Dalvo::IDIContainer* ContainerInstance() { return Dalvo::DIContainerSingleton<Dalvo::ProjectDIContainer>::Instance(); }

// The shipped cascade over a real data service whose cloud container does not load, so the
// initial loading, once started, waits at its first step.
class ProjectSystemCascadeTest : public GameDataTest {
protected:
    static void SetUpTestSuite() {
        GameDataTest::SetUpTestSuite();
        FlowTests::RegisterFlowTypes();
    }

    void SetUp() override {
        GameDataTest::SetUp();
        Configure({}, /*cloudLoadsAutomatically=*/false);
        StartData();
        FlowTests::ShipCascadeTemplate(previousResources, resources.Path());
    }

    void TearDown() override {
        cascade.reset();
        FlowTests::DestroyProjectCascades();
        if (gate && gate->IsInitialized()) gate->Deinitialize();
        GameDataTest::TearDown();
    }

    void Build() {
        gate = std::make_shared<Services::SaveDataService>(
            Services::SaveDataService::Environment{.dataService = data, .serverDateTime = nullptr, .config = config});
        gate->Initialize();
        Game::ProjectServices services;
        services.dataService = data;
        services.saveDataService = gate;
        cascade.emplace(Game::ProjectSystemCascadeData::Environment{}, services);
    }

    static std::shared_ptr<Dalvo::LoaderQueue> LoaderQueue() {
        return TestProjectCascade::Container().GetReference<Dalvo::LoaderQueue>();
    }

    static std::shared_ptr<ProjectSessionData> Session() {
        return TestProjectCascade::Container().GetReference<ProjectSessionData>();
    }

    std::shared_ptr<Services::SaveDataService> gate;
    std::optional<TestProjectCascade> cascade;
};

// Every project system takes what it needs from the global context in its own initialization,
// so the bus, the collector, the session data and both queues are there before any of them.
TEST_F(ProjectSystemCascadeTest, InitializationRegistersTheSharedObjectsForTheSystemsAfterThem) {
    Build();
    ASSERT_TRUE(cascade->controller->IsInitialized());
    auto* bus = dynamic_cast<Dalvo::ProjectEventBus*>(BusInstance());
    ASSERT_NE(bus, nullptr);
    ASSERT_NE(ContainerInstance(), nullptr);
    auto& container = TestProjectCascade::Container();
    EXPECT_EQ(container.GetReference<Dalvo::ProjectEventBus>().get(), bus);
    EXPECT_EQ(container.GetReference<Dalvo::EventCollector>().get(), &bus->GetCollector());
    EXPECT_NE(container.GetReference<Dalvo::CommandQueue>(), nullptr);
    ASSERT_NE(LoaderQueue(), nullptr);
    ASSERT_NE(Session(), nullptr);
    EXPECT_FALSE(Session()->IsGameState);
    EXPECT_TRUE(Session()->FirstLoadRequired);

    // The initial loading's system found the queue and the session data.
    bus->Fire(std::make_shared<StateLoadedEvent>("init"));
    RunFrames(1);
    EXPECT_TRUE(LoaderQueue()->IsStarted());
    ASSERT_EQ(LoaderQueue()->Steps.size(), 11u);
    // The tutorial is decided once the player's data is there, before the main state.
    EXPECT_TRUE(std::dynamic_pointer_cast<Game::InitializeTutorialLoaderCommand>(LoaderQueue()->Steps[1]));
    // The chest view takes the main camera from the context, so it comes right after it.
    EXPECT_TRUE(std::dynamic_pointer_cast<Game::InitializeMainCameraLoaderCommand>(LoaderQueue()->Steps[6]));
    EXPECT_TRUE(std::dynamic_pointer_cast<Game::InitializeChestCameraLoaderCommand>(LoaderQueue()->Steps[7]));
    EXPECT_FALSE(Session()->FirstLoadRequired);
    EXPECT_EQ(log.Count(Engine::LogType::Error, ""), 0);
}

// Handled by the initial loading and marked destroyed in the pass it was fired before; the
// collector lets go of it at the next pass's clean-up, which comes before the marking.
TEST_F(ProjectSystemCascadeTest, AStoredStateLoadedEventLeavesTheCollectorOnePassAfterItsHandling) {
    Build();
    const auto& collector = *TestProjectCascade::Container().GetReference<Dalvo::EventCollector>();
    auto event = std::make_shared<StateLoadedEvent>("init");
    event->StoreInCollector = true;
    TestProjectCascade::Bus().Fire(event);
    ASSERT_EQ(collector.GetEventsWithType<StateLoadedEvent>().size(), 1u);

    RunFrames(1);
    EXPECT_TRUE(LoaderQueue()->IsStarted());
    EXPECT_TRUE(event->IsDestroyed);
    EXPECT_EQ(collector.GetEventsWithType<StateLoadedEvent>().size(), 1u);

    RunFrames(1);
    EXPECT_TRUE(collector.GetEventsWithType<StateLoadedEvent>().empty());
}

// The main state announces itself too, while the initial loading runs: nothing is added.
TEST_F(ProjectSystemCascadeTest, OnlyTheFirstStateLoadedEventBuildsTheInitialLoading) {
    Build();
    auto& bus = TestProjectCascade::Bus();
    bus.Fire(std::make_shared<StateLoadedEvent>("init"));
    RunFrames(1);
    const auto steps = LoaderQueue()->Steps;
    ASSERT_EQ(steps.size(), 11u);

    bus.Fire(std::make_shared<StateLoadedEvent>("main"));
    bus.Fire(std::make_shared<StateLoadedEvent>("init"));
    RunFrames(2);
    EXPECT_EQ(LoaderQueue()->Steps, steps);
    EXPECT_EQ(LoaderQueue()->StepInProgress(), steps.front());
}

// The tear-down systems still reach bus and container; both go at the end of the frame.
TEST_F(ProjectSystemCascadeTest, DeinitializingTakesBusAndContainerAwayAtTheEndOfTheFrame) {
    Build();
    RunFrames(1);
    const auto loaderQueue = LoaderQueue();
    TestProjectCascade::Bus().Fire(std::make_shared<StateLoadedEvent>("init"));
    RunFrames(1);
    ASSERT_TRUE(loaderQueue->IsStarted());

    cascade->controller->Deinitialize();
    EXPECT_FALSE(cascade->controller->IsInitialized());
    EXPECT_FALSE(loaderQueue->IsStarted());
    EXPECT_TRUE(loaderQueue->Steps.empty());
    EXPECT_NE(BusInstance(), nullptr);
    EXPECT_NE(ContainerInstance(), nullptr);

    RunFrames(1);
    EXPECT_EQ(BusInstance(), nullptr);
    EXPECT_EQ(ContainerInstance(), nullptr);
    // The controller's own object stays; its owner destroys it.
    EXPECT_TRUE(cascade->controller);
}

// The framework's shutdown takes the cascade down, its object with it, so that a restart
// builds a new one; without a cascade it has nothing to do.
TEST_F(ProjectSystemCascadeTest, TheCleanServiceTakesTheRunningCascadeDown) {
    Game::CleanProjectSystemCascadeService clean;
    clean.Initialize();
    clean.Deinitialize();
    EXPECT_EQ(log.Count(Engine::LogType::Error, ""), 0);

    Build();
    RunFrames(1);
    ASSERT_EQ(ProjectSystemCascadeController::Instance(), cascade->controller.Get());
    clean.Initialize();
    clean.Deinitialize();
    EXPECT_FALSE(cascade->controller->IsInitialized());
    RunFrames(1);
    EXPECT_FALSE(cascade->controller);
    EXPECT_EQ(ProjectSystemCascadeController::Instance(), nullptr);
    EXPECT_EQ(BusInstance(), nullptr);
    EXPECT_EQ(ContainerInstance(), nullptr);
    EXPECT_TRUE(FlowTests::ProjectCascades().empty());
}

}  // namespace
}  // namespace GameTests
