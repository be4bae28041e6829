/*
 * Runs the UI commands and the safe area stretch against a started framework whose UI service is a
 * fake that reports a shrunk canvas. The configuration names the fake by its registered type name,
 * and the code under test reaches it through Core. Windows asked for by key end up in a static
 * list that the command test reads back. The stretch tests combine the fake's shrunk flag with the
 * canvas sizes in the configuration to check how far a backdrop reaches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/CoreTestsSupport.h"
#include "framework/FrameworkTypes.h"
#include "framework/events/CommandMethodRegistry.h"
#include "framework/initialization/InitializationTestSupport.h"
#include "framework/services/CoreService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/ui/RectTransform.h"
#include "support/CaseNames.h"
#include "support/FakeUIServiceBase.h"
#include "ui/canvas/CanvasTypes.h"
#include "ui/canvas/SafeAreaStretch.h"
#include "ui/canvas/UICommands.h"
#include "ui/UiFrameworkSupport.h"
#include "ui/windows/Window.h"
#include "ui/widgets/WidgetTestEnvironment.h"

namespace ShrunkUIServiceTests {
namespace {

// Core::UI with a main canvas shrunk to the safe area, recording the windows asked for by key.
class ShrunkUIService : public Halvoran::CoreService, public TestSupport::FakeUIServiceBase {
public:
    // Static because the tests hold no instance of the service. The list outlives each test, so
    // SetUp empties it.
    static inline std::vector<std::string> calls;

    // Makes the stretch add the canvas paddings to the small padding; the tests without a UI
    // service get the small padding alone.
    bool IsShrankToSafeArea() const override { return true; }
    std::shared_ptr<Halvoran::UI::IWindow> ShowWindow(std::string_view key) override {
        calls.push_back("show " + std::string(key));
        // No window is made, so the commands have to cope with null; the record is all the test
        // needs.
        return nullptr;
    }
    std::shared_ptr<Halvoran::UI::IWindow> HideWindow(std::string_view key) override {
        calls.push_back("hide " + std::string(key));
        return nullptr;
    }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

class PlainWindow : public Halvoran::UI::Window {
public:
    PlainWindow() = default;
};

// The framework started with the fake service and a "UI" node whose main canvas is a
// 1080 x 1920 portrait reference (210 canvas units of padding top and bottom on the default
// 1080 x 2340 screen) and whose "wide" canvas is 1080 x 2040 (150 each).
class ShrunkUIServiceTest : public InitializationTests::ConfiguredTest {
protected:
    void SetUp() override {
        ConfiguredTest::SetUp();
        Engine::PlayerLoop::Reset();
        UiFrameworkSupport::RegisterGlobalTypes();
        // The name must equal uiModuleType in the configuration below, which is how the fake is
        // picked as the UI service.
        UiFrameworkSupport::AddUIService<ShrunkUIService>(registry_, "Tests.Canvas.ShrunkUIService");
        Ship(R"({"diagnostics": {"throwExceptions": false},
                 "servicesFacade": {"initializeCoreAutomatically": false,
                     "servicesConfig": {"uiModuleType": "Tests.Canvas.ShrunkUIService"}},
                 "UI": {"mainCanvas": {"name": "main", "referenceResolutionWidth": 1080,
                                       "referenceResolutionHeight": 1920},
                        "alternativeCanvases": [{"name": "wide", "referenceResolutionWidth": 1080,
                                                 "referenceResolutionHeight": 2040}]}})");
        scope_ = std::make_unique<CoreTestScope>(&registry_);
        // Automatic initialization is off in the configuration, so the start is made here, once
        // types, configuration and scope are ready.
        ASSERT_TRUE(UiFrameworkSupport::StartFramework());
        // Cleared after the start, so calls from start-up or an earlier test are not counted.
        ShrunkUIService::calls.clear();
    }

    void TearDown() override {
        // TearDown also runs when the start in SetUp failed, hence the check.
        if (Core::IsInitialized()) Core::Deinitialize();
        Engine::PlayerLoop::RunFrames(1);
        scope_.reset();
        Engine::PlayerLoop::Reset();
        ConfiguredTest::TearDown();
    }

    Halvoran::Reflection::TypeRegistry registry_;
    std::unique_ptr<CoreTestScope> scope_;
};

TEST_F(ShrunkUIServiceTest, TheCommandsShowAndHideByKeyThroughTheService) {
    Halvoran::Events::CommandMethodRegistry commands;
    Halvoran::UI::RegisterCanvasCommands(commands);
    // The lookup goes by owner type, method name and parameter type, so Invoke below is given a
    // std::string and not a literal.
    const auto show =
        commands.Find(typeid(Halvoran::UI::UICommands), "ShowWindow", std::type_index(typeid(std::string)));
    const auto hide =
        commands.Find(typeid(Halvoran::UI::UICommands), "HideWindow", std::type_index(typeid(std::string)));
    ASSERT_TRUE(show);
    ASSERT_TRUE(hide);

    show->Invoke(nullptr, {std::string("ShopWindow")});
    hide->Invoke(nullptr, {std::string("ShopWindow")});
    Halvoran::UI::UICommands::ShowWindow("Other");

    EXPECT_EQ(ShrunkUIService::calls, (std::vector<std::string>{"show ShopWindow", "hide ShopWindow", "show Other"}));
}

// vertical is the canvas padding at the top and again at the bottom, without the small padding of
// 2.
struct StretchCase {
    std::string name;
    std::string canvas;
    float vertical;
};

class ShrunkStretchTest : public ShrunkUIServiceTest, public ::testing::WithParamInterface<StretchCase> {};

TEST_P(ShrunkStretchTest, ReachesOverTheInsetOfTheWindowsCanvas) {
    const auto& c = GetParam();
    auto windowObject = Engine::GameObject::Create("Window");
    windowObject->AddComponent<Engine::UI::RectTransform>();
    const auto window = windowObject->AddComponent<PlainWindow>();
    window->alternativeCanvas = c.canvas;
    auto partObject = Engine::GameObject::Create("Backdrop");
    const auto rect = partObject->AddComponent<Engine::UI::RectTransform>();
    rect->SetParent(&windowObject->GetTransform(), false);
    // Service and configuration come from Core, so this environment needs the framework started by
    // SetUp.
    const auto stretch = partObject->AddComponent<Halvoran::UI::SafeAreaStretch>(
        UiTests::MakeWidgetEnvironment(Core::UI(), nullptr, nullptr, Core::Config()));
    stretch->stretchToTheRight = false;

    stretch->Apply(*window);

    EXPECT_NEAR(rect->OffsetMin().x, -2.0f, 0.01f);
    // The reach is inset plus small padding: 210 + 2 = 212 for the main canvas, 150 + 2 = 152 for
    // "wide". Left is 2 alone, as these canvases have no side padding, and right stays 0 because
    // it was switched off.
    EXPECT_NEAR(rect->OffsetMin().y, -(c.vertical + 2.0f), 0.01f);
    EXPECT_NEAR(rect->OffsetMax().x, 0.0f, 0.01f);
    EXPECT_NEAR(rect->OffsetMax().y, c.vertical + 2.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Canvases, ShrunkStretchTest,
                         ::testing::Values(StretchCase{"the main canvas", "", 210.0f},
                                           StretchCase{"an alternative canvas", "wide", 150.0f}),
                         TestSupport::NameField{});

}  // namespace
}  // namespace ShrunkUIServiceTests
