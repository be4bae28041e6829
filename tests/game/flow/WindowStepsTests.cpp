/*
 * Runs the window load and unload steps, and the step that ends the menu loading, against a
 * started window system. Each test calls StartWithSteps first, which puts the UI, the frame host
 * and a small loader config into one container; the load and unload steps then pick their windows
 * from that config by transition name. Outcomes are read from the step's own readiness and
 * progress, from the windows registered in Core::UI() and from the captured log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/Core.h"
#include "game/GameTestSupport.h"
#include "game/data/config/WindowsLoaderConfigProviderService.h"
#include "game/flow/LoadWindowsLoaderCommand.h"
#include "game/flow/UnloadWindowsLoaderCommand.h"
#include "game/flow/transitions/TransitionEndMenuLoadingLoaderCommand.h"
#include "game/framework/injection/DIContainer.h"
#include "game/ui/dialogs/SystemScreensTestSupport.h"
#include "platform/engine/GameObject.h"

namespace WindowStepsTests {
namespace {

// The window system with a test window's template, and the two window steps over a transition
// that lists it beside a window that has no template.
class WindowStepsTest : public SystemScreensTests::SystemScreenTest {
protected:
    // The template is written before Start and the container is filled after it, since Core::UI()
    // and Core::FrameHost() are read here once and registered as they are at that moment.
    void StartWithSteps() {
        WriteShopTemplate();
        Start();
        auto object = Engine::GameObject::Create("Container");
        container = object->AddComponent<Dalvo::ProjectDIContainer>().Get();
        container->Initialize();
        container->Register(Core::UI());
        container->Register(Core::FrameHost());
        // "match" names the same two windows in both directions, "empty" has no lists, and
        // "initialLoading" has no entry; the tests below depend on all three.
        windows = std::make_shared<Game::WindowsLoaderConfigProviderService>(
            Game::WindowsLoaderConfigProviderService::Environment{GameTests::ConfigFromJson(R"({"windowsLoaderConfig":
                {"WindowsLoaderData": [{"TransitionName": "match", "WindowsToLoad": ["ShopTestWindow", "NoSuchWindow"],
                                         "WindowsToUnload": ["ShopTestWindow", "NoSuchWindow"]},
                                        {"TransitionName": "empty"}]}})")});
        windows->Initialize();
        container->Register(windows);
    }

    void TearDown() override {
        // The pointer is still null if setup stopped before creating the provider, so it is
        // checked first.
        if (windows && windows->IsInitialized()) windows->Deinitialize();
        SystemScreenTest::TearDown();
    }

    static void RunUntilReady(Dalvo::LoaderStep& step) {
        // Gives up after 120 frames, so a step that hangs shows as a failed IsReady check and not
        // as an endless run.
        for (int i = 0; i < 120 && !step.IsReady(); ++i) Frames(1);
    }

    Dalvo::ProjectDIContainer* container = nullptr;
    std::shared_ptr<Game::WindowsLoaderConfigProviderService> windows;
    TestSupport::LogCapture log;
};

TEST_F(WindowStepsTest, AWindowWithoutTemplateIsLoggedAndSkippedWhileTheOthersLoadAndUnload) {
    StartWithSteps();
    Game::LoadWindowsLoaderCommand load(nullptr, "match", container);
    load.PerformStep();
    RunUntilReady(load);
    ASSERT_TRUE(load.IsReady());
    EXPECT_FLOAT_EQ(load.GetProgress(), 1.0F);
    EXPECT_TRUE(Core::UI()->GetWindow("ShopTestWindow"));
    EXPECT_TRUE(log.Contains("NoSuchWindow"));

    // Listed again while registered: counted without a second load.
    const auto loaded = Core::UI()->GetWindow("ShopTestWindow");
    Game::LoadWindowsLoaderCommand again(nullptr, "match", container);
    again.PerformStep();
    RunUntilReady(again);
    EXPECT_EQ(Core::UI()->GetWindow("ShopTestWindow"), loaded);

    Game::UnloadWindowsLoaderCommand unload(nullptr, "match", container);
    unload.PerformStep();
    RunUntilReady(unload);
    ASSERT_TRUE(unload.IsReady());
    EXPECT_FALSE(Core::UI()->GetWindow("ShopTestWindow"));
}

TEST_F(WindowStepsTest, NothingToDoOrNoEntryFinishesAtOnce) {
    StartWithSteps();
    Game::LoadWindowsLoaderCommand empty(nullptr, "empty", container);
    empty.PerformStep();
    // No frame has run since PerformStep, so the step must become ready inside that call.
    EXPECT_TRUE(empty.IsReady());
    EXPECT_FLOAT_EQ(empty.GetProgress(), 1.0F);
    EXPECT_FALSE(log.Contains("has no entry"));

    Game::UnloadWindowsLoaderCommand missing(nullptr, "initialLoading", container);
    missing.PerformStep();
    EXPECT_TRUE(missing.IsReady());
    EXPECT_TRUE(log.Contains("has no entry \"initialLoading\""));
}

// The lobby's page and top bar are not windows of this build yet: the way back logs each and
// goes on.
TEST_F(WindowStepsTest, TheWayBackLogsAndSkipsLobbyWindowsItCannotFind) {
    StartWithSteps();
    Game::TransitionEndMenuLoadingLoaderCommand step(container, nullptr);
    step.PerformStep();
    EXPECT_TRUE(step.IsReady());
    EXPECT_TRUE(log.Contains("MainWindow"));
    EXPECT_TRUE(log.Contains("MenuTopHud"));
}

}  // namespace
}  // namespace WindowStepsTests
