/*
 * Tests the system that regularly asks the backend whether maintenance is on, switching between
 * two sources, and shows a window when a report says so. The frame loop runs at one second a
 * frame, so a number of frames reads as a number of seconds. Asking and reporting are separate
 * paths: the fake backend only records the asks, and the tests raise MaintenanceStatusReceived
 * themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/CoreTestsSupport.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/utility/ThreadUtility.h"
#include "game/flow/systems/MaintenanceCheckSystem.h"
#include "game/framework/injection/DIContainer.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "support/FakeBackendServiceBase.h"
#include "support/LogCapture.h"

namespace FlowTests {
namespace {

class PollingBackend : public Halvoran::CoreService, public TestSupport::FakeBackendServiceBase {
public:
    // The order in which the two sources were asked.
    std::vector<std::string> asks;
    // The callback is dropped without being called, so a poll in these tests never produces an
    // answer of its own.
    void CheckMaintenanceStatusPlayFab(MaintenanceCallback) override { asks.push_back("PlayFab"); }
    void CheckMaintenanceStatusAzure(MaintenanceCallback) override { asks.push_back("Azure"); }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// The poll on the engine's frame loop at one second a frame, over a backend that records the
// asks; the maintenance window is a counter.
class MaintenanceCheckSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The player loop is static, so frames and callbacks from another test are cleared before
        // this one sets its frame time.
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(1.0);
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        frameHost = std::make_shared<Halvoran::Engine::FrameHostService>();
        frameHost->Initialize();
        // The backend and the frame host as the project's context holds them.
        container.Register<Halvoran::GameBackend::IBackendService>(backend);
        container.Register<Halvoran::Engine::IFrameHostService>(frameHost);
        // The services are registered before this point because the system is given just the
        // container to find them in. The window function captures the fixture and counts instead
        // of opening anything.
        system = std::make_unique<Game::MaintenanceCheckSystem>(
            nullptr, &container, Game::MaintenanceCheckSystem::Environment{.showMaintenance = [this] { ++windowsShown; }});
        system->Initialize();
    }
    void TearDown() override {
        // Destroyed first, since the system holds a pointer to the container and uses the frame
        // host.
        system.reset();
        container.Deinitialize();
        frameHost.reset();
        Engine::PlayerLoop::Reset();
    }
    static void RunSeconds(int seconds) { Engine::PlayerLoop::RunFrames(seconds); }

    // Declared before core, which takes its address: members are built in this order and destroyed
    // in reverse, so the registry outlives the scope.
    Halvoran::Reflection::TypeRegistry noServices;
    CoreTestScope core{&noServices};
    TestSupport::LogCapture log;
    std::shared_ptr<Halvoran::Engine::FrameHostService> frameHost;
    std::shared_ptr<PollingBackend> backend = std::make_shared<PollingBackend>();
    Dalvo::ProjectDIContainer container;
    std::unique_ptr<Game::MaintenanceCheckSystem> system;
    int windowsShown = 0;
};

TEST_F(MaintenanceCheckSystemTest, TheTwoSourcesAreAskedInTurnOneIntervalApart) {
    // 7.5 minutes by default.
    RunSeconds(449);
    // 7.5 minutes are 450 s. Nothing may be asked after 449 s, and the next single second brings
    // the first ask.
    EXPECT_TRUE(backend->asks.empty());
    RunSeconds(1);
    EXPECT_EQ(backend->asks, std::vector<std::string>{"Azure"});
    RunSeconds(449);
    EXPECT_EQ(backend->asks.size(), 1u);
    RunSeconds(1);
    EXPECT_EQ(backend->asks, (std::vector<std::string>{"Azure", "PlayFab"}));
    // 900 s are two more intervals, so one ask of each source is added and the order is seen to
    // repeat.
    RunSeconds(900);
    EXPECT_EQ(backend->asks, (std::vector<std::string>{"Azure", "PlayFab", "Azure", "PlayFab"}));
}

TEST_F(MaintenanceCheckSystemTest, TheGameTimeScaleDoesNotStretchTheInterval) {
    // At scale 0 a timer on scaled game time would stand still, so the ask at 450 s shows that the
    // poll runs on unscaled time.
    Engine::Time::SetTimeScale(0.0F);
    RunSeconds(450);
    // The scale is static and is put back before the check, so it does not reach other tests.
    Engine::Time::SetTimeScale(1.0F);
    EXPECT_EQ(backend->asks, std::vector<std::string>{"Azure"});
}

TEST_F(MaintenanceCheckSystemTest, AReportOfMaintenanceShowsTheWindowAndOtherReportsDoNot) {
    // Raised without any frame having run: the system listens from Initialize on, whether or not
    // it has polled yet.
    backend->MaintenanceStatusReceived().Invoke(false);
    EXPECT_EQ(windowsShown, 0);
    backend->MaintenanceStatusReceived().Invoke(true);
    EXPECT_EQ(windowsShown, 1);
}

TEST_F(MaintenanceCheckSystemTest, TearDownEndsThePollAndTheWindow) {
    RunSeconds(450);
    system->TearDown();
    // 3600 s would be eight more intervals, so a poll still running would clearly add asks.
    RunSeconds(3600);
    EXPECT_EQ(backend->asks, std::vector<std::string>{"Azure"});
    backend->MaintenanceStatusReceived().Invoke(true);
    EXPECT_EQ(windowsShown, 0);
}

}  // namespace
}  // namespace FlowTests
