/*
 * Back requests are sent straight to the two flow states, and the test counts how many of them
 * reach the window system. The fixture starts the core from a JSON configuration that names a
 * substitute UI service, and each state fetches that service through a getter. The test and the
 * service share only static fields: the test sets the focused window, the service increments the
 * hide count, and both are reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/CoreTestsSupport.h"
#include "framework/initialization/InitializationTestSupport.h"
#include "framework/facade/ui/ILoadingWindow.h"
#include "framework/facade/ui/IUIService.h"
#include "support/FakeUIServiceBase.h"
#include "framework/facade/ui/VisibleWindow.h"
#include "game/flow/InitState.h"
#include "game/flow/MainState.h"
#include "game/flow/StateEnvironments.h"

namespace {

using UITests::VisibleWindow;

// Differs from the plain VisibleWindow in the cases only by also being an ILoadingWindow; the
// progress is a constant 0 and values set are dropped.
class TestLoadingWindow : public VisibleWindow, public virtual Halvoran::UI::ILoadingWindow {
public:
    float LoadingProgress() const override { return 0; }
    void SetLoadingProgress(float) override {}
};

// The window system as the back key sees it: one focused window, and a count of hides.
class FocusUIService : public Halvoran::CoreService, public TestSupport::FakeUIServiceBase {
public:
    // Static, so the test can set and read them without holding the service instance that the core
    // runs.
    static inline std::shared_ptr<Halvoran::UI::IWindow> focused;
    static inline int hides = 0;

    std::shared_ptr<Halvoran::UI::IWindow> GetCurrentFocusedWindow() override { return focused; }
    std::shared_ptr<Halvoran::UI::IWindow> HideCurrentFocusedWindow() override {
        // Only counts: `focused` stays as the test set it, and the null result reports no window.
        ++hides;
        return nullptr;
    }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

class FlowBackKeyTest : public InitializationTests::ConfiguredTest {
protected:
    void SetUp() override {
        ConfiguredTest::SetUp();
        // A function-local static runs the lambda once per process, while registry_ is new for
        // each test and has the type added every time.
        static const bool declared = [] {
            Halvoran::Reflection::TypeRegistry declarations;
            declarations.Class<FocusUIService>("Tests.Flow.FocusUIService", InitializationTests::TestAssembly)
                .Base<Halvoran::CoreService>()
                .Implements<Halvoran::UI::IUIService>()
                .Mark<Halvoran::Initialization::RequiredServicesAttribute>();
            return true;
        }();
        (void)declared;
        Halvoran::Initialization::RegisterInitializationTypes(registry_);
        registry_.Add<FocusUIService>();
        // The uiModuleType string must match the name given to Class above.
        Ship(R"({"diagnostics": {"throwExceptions": true},
            "servicesFacade": {"initializeCoreAutomatically": false,
                "servicesConfig": {"uiModuleType": "Tests.Flow.FocusUIService"}}})");
        scope_ = std::make_unique<CoreTestScope>(&registry_);
        std::optional<bool> started;
        Core::Initialize([&started](bool success) { started = success; });
        // Checked right after the call, so the callback must already have run; an empty optional
        // fails just like false.
        ASSERT_EQ(started, true);
        ASSERT_TRUE(Core::GetService<Halvoran::UI::IUIService>());
        FocusUIService::focused.reset();
        FocusUIService::hides = 0;
    }

    void TearDown() override {
        FocusUIService::focused.reset();
        scope_.reset();
        ConfiguredTest::TearDown();
    }

    Halvoran::Reflection::TypeRegistry registry_;
    // Declared after registry_, whose address it receives, so it is destroyed first.
    std::unique_ptr<CoreTestScope> scope_;
};

// The initial state keeps any loading screen up against the back key, the main state only the
// game's own (MainStateTests); otherwise both let the window system hide the focused window.
TEST_F(FlowBackKeyTest, BackKeyHidesTheFocusedWindowUnlessItIsTheLoadingScreen) {
    struct Case {
        const char* name;
        std::shared_ptr<Halvoran::UI::IWindow> focused;
        int initHides;
        // -1: not asked of the main state; with nothing focused its menu offers to leave
        // instead (MainStateTests).
        int mainHides;
    };
    const Case cases[] = {
        {"framework loading screen", std::make_shared<TestLoadingWindow>(), 0, 1},
        {"other window", std::make_shared<VisibleWindow>(), 1, 1},
        {"no window", nullptr, 1, -1},
    };
    const std::vector<std::shared_ptr<Halvoran::States::State>> states{
        std::make_shared<Game::InitState>(Game::StartableStateEnvironment()),
        std::make_shared<Game::MainState>(Game::MainStateEnvironment())};
    for (const auto& state : states) {
        state->SetUIService([] { return Core::GetService<Halvoran::UI::IUIService>(); });
        const bool main = std::dynamic_pointer_cast<Game::MainState>(state) != nullptr;
        for (const auto& c : cases) {
            const int hides = main ? c.mainHides : c.initHides;
            // Skips the main state's "no window" case, leaving three requests for the initial
            // state and two for the main one.
            if (hides < 0) continue;
            SCOPED_TRACE(std::string(typeid(*state).name()) + ", " + c.name);
            FocusUIService::focused = c.focused;
            // Without this reset the main state's second case would read 2 instead of 1.
            FocusUIService::hides = 0;
            state->ProcessBackRequest();
            EXPECT_EQ(FocusUIService::hides, hides);
        }
    }
}

}  // namespace
