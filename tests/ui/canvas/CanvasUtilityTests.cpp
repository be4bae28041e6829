/*
 * Checks how screen size, safe area, device model and UI configuration turn into canvas paddings,
 * a UI camera and a built canvas, and how a part of a window grows back over its edges. Screen,
 * device model and render pipeline are static engine state, so a test sets them before it calls
 * the utility, and the fixtures reset the engine before and after each test. A table of cases
 * covers the arithmetic directly; later tests follow the same paddings through canvas creation and
 * through lookup by canvas id in a shipped configuration. The stretch tests reuse that configured
 * fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/CoreTestsSupport.h"
#include "framework/FrameworkTypes.h"
#include "framework/initialization/InitializationTestSupport.h"
#include "framework/utility/ReflectionUtility.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SystemInfo.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"
#include "ui/canvas/CanvasTypes.h"
#include "ui/canvas/CanvasUtility.h"
#include "ui/canvas/SafeAreaStretch.h"
#include "ui/config/UIConfigNode.h"
#include "ui/windows/Window.h"
#include "ui/widgets/WidgetTestEnvironment.h"

namespace CanvasUtilityTests {
namespace {

using Halvoran::UI::CanvasConfiguration;
using Halvoran::UI::CanvasUtility;
using Halvoran::UI::SafeAreaMode;
using Halvoran::UI::UIConfigNode;

// A clean engine (default screen, no pipeline, no cameras) and the headless device model.
class EngineFixture : public ::testing::Test {
protected:
    // Reset runs before the test as well as after it, so a screen or pipeline left by a test
    // outside this fixture does not shift the numbers expected here.
    void SetUp() override { Engine::PlayerLoop::Reset(); }
    void TearDown() override {
        // The device model is static, and a listed model left behind would add the bottom offset
        // to later landscape cases. TearDown runs even after a fatal assertion, so the model is
        // put back here and not in a test body.
        Engine::SystemInfo::SetDeviceModel({});
        Engine::PlayerLoop::Reset();
    }
};

// Holds the results of one calculation, both as computed and as expected. The cases fill it by
// position, so the member order is part of the table: swapping two vectors would still compile and
// change their meaning. horizontal is left then right, vertical is top then bottom.
struct Paddings {
    bool shrunk = false;
    // Canvas units to add to the reference resolution: {0, 420} turns 1080 x 1920 into the 1080 x
    // 2340 that the scaler gets in the canvas test below.
    glm::vec2 scaler{0.0f};
    glm::vec2 horizontal{0.0f};
    glm::vec2 vertical{0.0f};
    // The reference resolution after the calculation. Screen and hybrid modes replace the
    // configured one; canvas and disabled modes hand it back unchanged.
    glm::vec2 reference{0.0f};
    // 0 matches the width, 1 the height.
    float match = 0.0f;
};

// Gathers the five output arguments and the returned flag into one value. The flag stays false
// when the fixed bottom offset is the sole padding, as the listed device at the reference aspect
// shows.
Paddings Calculate(const CanvasConfiguration& canvas, const UIConfigNode& node) {
    Paddings p;
    p.shrunk = CanvasUtility::CalculateSafeArea(canvas, node, p.scaler, p.horizontal, p.vertical, p.reference, p.match);
    return p;
}

// The other fields keep their defaults, among them a width-or-height match of 1.
CanvasConfiguration Reference(float width, float height) {
    CanvasConfiguration canvas{"main"};
    canvas.referenceResolutionWidth = width;
    canvas.referenceResolutionHeight = height;
    return canvas;
}

// One row of the table: the engine state and node settings that go in, then the paddings that must
// come out. Rows are filled by position, in this order.
struct SafeAreaCase {
    std::string name;
    SafeAreaMode mode;
    glm::ivec2 screen;
    Engine::Rect safeArea;  // a zero rectangle keeps the whole screen
    glm::vec2 reference;
    std::string deviceModel;
    // Upper limit for each single padding in canvas units: 100 cuts 210 down to 100. 0 means no
    // limit, since the rows with 0 still expect the full 210.
    int maximumOffset;
    // The top's share of the vertical excess: of 420 units, 0.25 gives 105 to the top and 315 to
    // the bottom.
    float proportions;
    // Asks for a match on the screen's shorter side: a portrait 1080 x 2340 gives 0 for the width,
    // a landscape 2340 x 1080 gives 1 for the height.
    bool matchShorter;
    Paddings expected;
};

// EngineFixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class SafeAreaModeTest : public EngineFixture, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeAreaModeTest, GivesThePaddingsOfTheScreen) {
    const auto& c = GetParam();
    Engine::Screen::SetResolution(c.screen.x, c.screen.y);
    // A zero rectangle skips the call, so the safe area stays as the resolution left it. Asking
    // for either side above zero lets the 0.5 x 0.5 row through, which checks that the utility
    // itself treats such a tiny area as the whole screen.
    if (c.safeArea.width > 0.0f || c.safeArea.height > 0.0f) Engine::Screen::SetSafeArea(c.safeArea);
    Engine::SystemInfo::SetDeviceModel(c.deviceModel);
    UIConfigNode node;
    node.safeAreaMode = c.mode;
    node.maximumCanvasSafeAreaOffset = c.maximumOffset;
    node.safeAreaProportions = c.proportions;
    node.matchShorterDimensionForSafeArea = c.matchShorter;

    // Resolution, safe area and device model must be in place by now, because the calculation
    // takes them from the engine and not from its arguments.
    const Paddings p = Calculate(Reference(c.reference.x, c.reference.y), node);

    EXPECT_EQ(p.shrunk, c.expected.shrunk);
    // The paddings come out of float arithmetic on screen and reference sizes, so they are
    // compared within a hundredth of a unit instead of exactly.
    constexpr float tolerance = 0.01f;
    EXPECT_NEAR(p.scaler.x, c.expected.scaler.x, tolerance);
    EXPECT_NEAR(p.scaler.y, c.expected.scaler.y, tolerance);
    EXPECT_NEAR(p.horizontal.x, c.expected.horizontal.x, tolerance) << "left";
    EXPECT_NEAR(p.horizontal.y, c.expected.horizontal.y, tolerance) << "right";
    EXPECT_NEAR(p.vertical.x, c.expected.vertical.x, tolerance) << "top";
    // A listed device with a landscape reference has its fixed offset of 134 here, even at the
    // exact reference aspect; with a portrait reference it keeps the ordinary 210.
    EXPECT_NEAR(p.vertical.y, c.expected.vertical.y, tolerance) << "bottom";
    EXPECT_NEAR(p.reference.x, c.expected.reference.x, tolerance);
    EXPECT_NEAR(p.reference.y, c.expected.reference.y, tolerance);
    EXPECT_NEAR(p.match, c.expected.match, tolerance);
}

constexpr auto Canvas = SafeAreaMode::CanvasConfiguration;
// Tells the test body to leave the safe area alone; the body does not hand this rectangle to the
// engine.
const Engine::Rect WholeScreen{};
const std::string Headless;
// Must be one of the node's default bottom offset devices, which UIConfigNodeTests pins. A model
// outside that list would get no 134 and fail both landscape rows that use it.
const std::string ListedDevice = "iPhone11,2";

// Screen mode works in pixels: a safe height of 2244 in 2340 leaves 96 on top and becomes the
// reference height. Hybrid mode scales such pixels to the configured reference. On 1200 x 1600
// with the safe area at y 40 and 1320 high, the scale is 1920 / (1320 - 40) = 1.5, so the bottom
// 40 becomes 60, the top 240 becomes 360 and the reference 1800 x 1980. In the threshold row 1080
// / 1921 and 1080 / 1920 lie about 0.0003 apart, under the default of 0.001.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeAreaModeTest,
    ::testing::Values(
        SafeAreaCase{"canvas mode pads a tall portrait screen top and bottom", Canvas, {1080, 2340}, WholeScreen,
                     {1080, 1920}, Headless, 0, 0.5f, false,
                     {true, {0, 420}, {0, 0}, {210, 210}, {1080, 1920}, 1}},
        SafeAreaCase{"the maximum offset limits the paddings but not the scaler", Canvas, {1080, 2340}, WholeScreen,
                     {1080, 1920}, Headless, 100, 0.5f, false,
                     {true, {0, 420}, {0, 0}, {100, 100}, {1080, 1920}, 1}},
        SafeAreaCase{"the proportions share the padding between top and bottom", Canvas, {1080, 2340}, WholeScreen,
                     {1080, 1920}, Headless, 0, 0.25f, false,
                     {true, {0, 420}, {0, 0}, {105, 315}, {1080, 1920}, 1}},
        SafeAreaCase{"a tall portrait screen matches the width when asked", Canvas, {1080, 2340}, WholeScreen,
                     {1080, 1920}, Headless, 0, 0.5f, true,
                     {true, {0, 420}, {0, 0}, {210, 210}, {1080, 1920}, 0}},
        SafeAreaCase{"canvas mode pads a wide landscape screen left and right", Canvas, {2340, 1080}, WholeScreen,
                     {1920, 1080}, Headless, 0, 0.5f, true,
                     {true, {420, 0}, {210, 210}, {0, 0}, {1920, 1080}, 1}},
        SafeAreaCase{"the reference aspect pads nothing", Canvas, {1080, 1920}, WholeScreen, {1080, 1920},
                     Headless, 0, 0.5f, false, {false, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}, 1}},
        SafeAreaCase{"an aspect within the threshold pads nothing", Canvas, {1080, 1921}, WholeScreen,
                     {1080, 1920}, Headless, 0, 0.5f, false,
                     {false, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}, 1}},
        SafeAreaCase{"a listed device with a landscape reference gets the bottom offset", Canvas, {2340, 1080},
                     WholeScreen, {1920, 1080}, ListedDevice, 0, 0.5f, false,
                     {true, {420, 134}, {210, 210}, {0, 134}, {1920, 1080}, 1}},
        SafeAreaCase{"the bottom offset comes whatever the aspect", Canvas, {1920, 1080}, WholeScreen, {1920, 1080},
                     ListedDevice, 0, 0.5f, false, {false, {0, 134}, {0, 0}, {0, 134}, {1920, 1080}, 1}},
        SafeAreaCase{"a listed device with a portrait reference keeps its paddings", Canvas, {1080, 2340},
                     WholeScreen, {1080, 1920}, ListedDevice, 0, 0.5f, false,
                     {true, {0, 420}, {0, 0}, {210, 210}, {1080, 1920}, 1}},
        SafeAreaCase{"screen mode takes the notch as the top padding", SafeAreaMode::ScreenSafeArea, {1080, 2340},
                     {0, 0, 1080, 2244}, {1080, 1920}, Headless, 0, 0.5f, false,
                     {true, {0, 0}, {0, 0}, {96, 0}, {1080, 2244}, 1}},
        SafeAreaCase{"screen mode pads the sides of a landscape screen", SafeAreaMode::ScreenSafeArea, {2340, 1080},
                     {100, 0, 2140, 1080}, {1920, 1080}, Headless, 0, 0.5f, false,
                     {true, {0, 0}, {100, 100}, {0, 0}, {2140, 1080}, 1}},
        SafeAreaCase{"screen mode without cut-outs takes the screen as reference", SafeAreaMode::ScreenSafeArea,
                     {1080, 2340}, WholeScreen, {1080, 1920}, Headless, 0, 0.5f, false,
                     {false, {0, 0}, {0, 0}, {0, 0}, {1080, 2340}, 1}},
        SafeAreaCase{"a safe area below one pixel counts as the whole screen", SafeAreaMode::ScreenSafeArea,
                     {1080, 2340}, {0, 0, 0.5f, 0.5f}, {1080, 1920}, Headless, 0, 0.5f, false,
                     {false, {0, 0}, {0, 0}, {0, 0}, {1080, 2340}, 1}},
        SafeAreaCase{"hybrid mode on a tall screen scales by the width and matches it", SafeAreaMode::Hybrid,
                     {1080, 2340}, {0, 0, 1080, 2244}, {1080, 1920}, Headless, 0, 0.5f, false,
                     {true, {0, 0}, {0, 0}, {96, 0}, {1080, 2244}, 0}},
        SafeAreaCase{"hybrid mode on a wide screen scales by the height less the origin", SafeAreaMode::Hybrid,
                     {1200, 1600}, {0, 40, 1200, 1320}, {1080, 1920}, Headless, 0, 0.5f, false,
                     {true, {0, 0}, {0, 0}, {360, 60}, {1800, 1980}, 1}},
        SafeAreaCase{"hybrid mode without cut-outs pads nothing", SafeAreaMode::Hybrid, {1080, 2340}, WholeScreen,
                     {1080, 1920}, Headless, 0, 0.5f, false, {false, {0, 0}, {0, 0}, {0, 0}, {1080, 2340}, 1}},
        SafeAreaCase{"disabled mode keeps the reference", SafeAreaMode::Disabled, {1080, 2340}, {0, 0, 1080, 2244},
                     {1080, 1920}, ListedDevice, 0, 0.5f, false,
                     {false, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}, 1}}),
    TestSupport::NameField{});

class UiCameraTest : public EngineFixture {};

// Without the stacking pipeline the UI camera is a base camera of its own. It clears depth but not
// colour, so what cameras of lower depth drew stays visible behind the UI.
TEST_F(UiCameraTest, DrawsOnlyTheUiLayerOverTheSceneWithoutTheStackingPipeline) {
    auto root = Engine::GameObject::Create("Core UI");
    UIConfigNode node;
    node.cameraDepth = 12;
    node.uiLayer = 6;

    const auto camera = CanvasUtility::CreateUiCamera(node, &root->GetTransform());

    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->GetGameObject().Name(), "Camera");
    EXPECT_EQ(camera->GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(camera->GetGameObject().Layer(), 6);
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_EQ(camera->OrthographicSize(), 5.0f);
    // The clip planes lie evenly around the camera, so UI up to 10 units on either side of its
    // plane is drawn.
    EXPECT_EQ(camera->FarClipPlane(), 10.0f);
    EXPECT_EQ(camera->NearClipPlane(), -10.0f);
    EXPECT_EQ(camera->ClearFlags(), Engine::CameraClearFlags::Depth);
    EXPECT_EQ(camera->RenderType(), Engine::CameraRenderType::Base);
    EXPECT_EQ(camera->Depth(), 12.0f);
    // The mask has one bit per layer: layer 6 gives 1 << 6 = 64, which leaves all other layers
    // out.
    EXPECT_EQ(camera->CullingMask().value, 1 << 6);
    EXPECT_FALSE(camera->AllowMsaa());
    EXPECT_FALSE(CanvasUtility::UsesStackingPipeline());
}

TEST_F(UiCameraTest, BecomesAnOverlayThatClearsNothingUnderTheStackingPipeline) {
    // The odd casing shows that the type name is compared without regard to case; another test
    // uses the usual spelling.
    Engine::GraphicsSettings::SetRenderPipelineAssetTypeName("stackingPIPELINEasset");
    ASSERT_TRUE(CanvasUtility::UsesStackingPipeline());
    auto root = Engine::GameObject::Create("Core UI");
    UIConfigNode node;
    node.enableCameraMsaa = true;

    const auto camera = CanvasUtility::CreateUiCamera(node, &root->GetTransform());

    EXPECT_EQ(camera->ClearFlags(), Engine::CameraClearFlags::Nothing);
    EXPECT_EQ(camera->RenderType(), Engine::CameraRenderType::Overlay);
    // This node sets neither depth nor layer, so the defaults 10 and 5 show through.
    EXPECT_EQ(camera->Depth(), 10.0f);
    EXPECT_EQ(camera->CullingMask().value, 1 << 5);
    EXPECT_TRUE(camera->AllowMsaa());

    auto mainObject = Engine::GameObject::Create("Main Camera");
    const auto mainCamera = mainObject->AddComponent<Engine::Camera>();
    // An overlay camera is drawn through the stack of a base camera, so creating it is not enough;
    // it has to be added to the main camera as a second step.
    CanvasUtility::AddCameraToOverlayStack(mainCamera, camera);
    ASSERT_EQ(mainCamera->CameraStack().size(), 1u);
    EXPECT_EQ(mainCamera->CameraStack()[0], camera);
}

// Having some pipeline asset set does not turn stacking on; its type name decides.
TEST_F(UiCameraTest, AnotherPipelineDoesNotStack) {
    Engine::GraphicsSettings::SetRenderPipelineAssetTypeName("OtherPipelineAsset");
    EXPECT_FALSE(CanvasUtility::UsesStackingPipeline());
}

TEST_F(UiCameraTest, StackingWithoutMainCameraIsAWarning) {
    // The capture has to exist before the call, so that the warning lands in it.
    TestSupport::LogCapture log;
    Engine::GraphicsSettings::SetRenderPipelineAssetTypeName("StackingPipelineAsset");
    auto root = Engine::GameObject::Create("Core UI");
    const auto camera = CanvasUtility::CreateUiCamera(UIConfigNode{}, &root->GetTransform());

    // An empty main camera is an accepted input: it is logged once and the call returns.
    CanvasUtility::AddCameraToOverlayStack({}, camera);

    EXPECT_EQ(log.Count(Engine::LogType::Warning, "Can't add ui camera to stack because main camera is null!"), 1);
}

class CanvasFromConfigTest : public EngineFixture {};

TEST_F(CanvasFromConfigTest, BuildsTheScaledCanvasAndItsInsetSafeArea) {
    auto root = Engine::GameObject::Create("Core UI");
    auto cameraObject = Engine::GameObject::Create("Camera");
    const auto camera = cameraObject->AddComponent<Engine::Camera>();
    const UIConfigNode node;
    CanvasConfiguration canvasConfiguration = Reference(1080, 1920);
    canvasConfiguration.planeDistance = 3;
    // Differs from the default of 1, so the scaler check below proves that the configured value is
    // passed on.
    canvasConfiguration.matchWidthOrHeight = 0.25f;

    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::Ref<Engine::UI::RectTransform> windowsRoot;
    // Starts at the opposite of the expected result, so an output left unwritten fails the check.
    // The next test starts from true for the same reason.
    bool shrank = false;
    CanvasUtility::CreateCanvasFromConfig(*root, camera, canvasConfiguration, node, canvas, windowsRoot, shrank);

    ASSERT_TRUE(canvas);
    ASSERT_TRUE(windowsRoot);
    EXPECT_TRUE(shrank);
    auto& canvasObject = canvas->GetGameObject();
    EXPECT_EQ(canvasObject.Name(), "Canvas main");
    EXPECT_EQ(canvasObject.GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(canvasObject.Layer(), 5);
    EXPECT_EQ(canvas->GetRenderMode(), Engine::UI::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->WorldCamera(), camera);
    EXPECT_EQ(canvas->PlaneDistance(), 3.0f);
    const auto scaler = canvasObject.GetComponent<Engine::UI::CanvasScaler>();
    ASSERT_TRUE(scaler);
    EXPECT_EQ(scaler->UiScaleMode(), Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_NEAR(scaler->ReferenceResolution().x, 1080.0f, 0.01f);
    // The scaler gets the enlarged reference, 1920 + 420 = 2340, which has the aspect of the
    // default 1080 x 2340 screen. The safe area inside then takes the 420 off again.
    EXPECT_NEAR(scaler->ReferenceResolution().y, 2340.0f, 0.01f);
    EXPECT_EQ(scaler->MatchWidthOrHeight(), 0.25f);
    EXPECT_TRUE(canvasObject.GetComponent<Engine::UI::GraphicRaycaster>());

    EXPECT_EQ(windowsRoot->GetGameObject().Name(), "SafeArea");
    EXPECT_EQ(windowsRoot->Parent(), &canvasObject.GetTransform());
    EXPECT_EQ(windowsRoot->GetGameObject().Layer(), 5);
    // Anchors on the parent's corners make the offsets below plain insets from its edges.
    EXPECT_EQ(windowsRoot->AnchorMin(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(windowsRoot->AnchorMax(), glm::vec2(1.0f, 1.0f));
    // The bottom inset is positive in OffsetMin and the top inset negative in OffsetMax, so both
    // move inwards: 2340 - 210 - 210 leaves the configured height of 1920.
    EXPECT_NEAR(windowsRoot->OffsetMin().y, 210.0f, 0.01f);
    EXPECT_NEAR(windowsRoot->OffsetMax().y, -210.0f, 0.01f);
    EXPECT_EQ(windowsRoot->OffsetMin().x, 0.0f);
    EXPECT_EQ(windowsRoot->OffsetMax().x, 0.0f);
}

TEST_F(CanvasFromConfigTest, LeavesOutTheRaycasterWhenTheCanvasTakesNoInput) {
    auto root = Engine::GameObject::Create("Core UI");
    CanvasConfiguration canvasConfiguration{"overlay"};
    canvasConfiguration.graphicRaycaster = false;
    UIConfigNode node;
    // Disabled mode gives no paddings, so the safe area covers the whole canvas and both offsets
    // stay zero.
    node.safeAreaMode = SafeAreaMode::Disabled;
    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::Ref<Engine::UI::RectTransform> windowsRoot;
    bool shrank = true;

    // The camera reference may be empty; the canvas and its safe area are still built.
    CanvasUtility::CreateCanvasFromConfig(*root, {}, canvasConfiguration, node, canvas, windowsRoot, shrank);

    EXPECT_FALSE(shrank);
    EXPECT_EQ(canvas->GetGameObject().Name(), "Canvas overlay");
    EXPECT_FALSE(canvas->GetGameObject().GetComponent<Engine::UI::GraphicRaycaster>());
    EXPECT_EQ(windowsRoot->OffsetMin(), glm::vec2(0.0f));
    EXPECT_EQ(windowsRoot->OffsetMax(), glm::vec2(0.0f));
}

// The paddings of a canvas named by id come from the "UI" node of the running configuration.
class CanvasByIdTest : public InitializationTests::ConfiguredTest {
protected:
    // Types are registered and the configuration shipped before any test asks for the node. The
    // expected paddings are worked out against the default 1080 x 2340 screen that Reset leaves.
    void SetUp() override {
        ConfiguredTest::SetUp();
        Engine::PlayerLoop::Reset();
        auto& global = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFrameworkTypes(global);
        Halvoran::UI::RegisterCanvasTypes(global);
        // Two canvases share the name "wide". The first leaves 2340 - 2040 = 300, so 150 a side;
        // the second has another height, so picking the wrong one changes the result.
        Ship(R"({"diagnostics": {"throwExceptions": true}, "UI": {
            "mainCanvas": {"name": "main", "referenceResolutionWidth": 1080, "referenceResolutionHeight": 1920},
            "alternativeCanvases": [
                {"name": "wide", "referenceResolutionWidth": 1080, "referenceResolutionHeight": 2040},
                {"name": "wide", "referenceResolutionWidth": 1080, "referenceResolutionHeight": 1000}]}})");
        scope_ = std::make_unique<CoreTestScope>(&registry_);
    }
    // Undoes SetUp in reverse order: the scope goes first, while the base fixture it was built on
    // is still in place.
    void TearDown() override {
        scope_.reset();
        Engine::PlayerLoop::Reset();
        ConfiguredTest::TearDown();
    }

    // Uses the overload that finds the canvas by id in a configuration. Top and bottom are enough
    // to tell the canvases apart, since they differ in height alone.
    glm::vec2 Vertical(const std::string& canvasId) {
        glm::vec2 scaler{};
        glm::vec2 horizontal{};
        glm::vec2 vertical{};
        CanvasUtility::CalculateSafeArea(Core::Config(), canvasId, scaler, horizontal, vertical);
        return vertical;
    }

    // Declared before scope_ and therefore destroyed after it, because the scope is given its
    // address.
    Halvoran::Reflection::TypeRegistry registry_;
    std::unique_ptr<CoreTestScope> scope_;
};

void ExpectNear(const glm::vec2& actual, const glm::vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

// An empty id means the main canvas and, like a known name, passes without a warning.
TEST_F(CanvasByIdTest, TakesTheMainOrTheFirstCanvasOfTheName) {
    ExpectNear(Vertical(""), {210.0f, 210.0f});
    ExpectNear(Vertical("main"), {210.0f, 210.0f});
    ExpectNear(Vertical("wide"), {150.0f, 150.0f});
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "is not defined in config"), 0);
}

// The caller still gets usable paddings, the main canvas's 210 each, and the one warning names the
// id that was asked for.
TEST_F(CanvasByIdTest, AnUnknownIdFallsBackToTheMainCanvasWithAWarning) {
    ExpectNear(Vertical("missing"), {210.0f, 210.0f});
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "The canvas missing is not defined in config. Using main canvas."),
              1);
}

// A window without behaviour of its own, enough for AddComponent to create and for Apply to take.
class PlainWindow : public Halvoran::UI::Window {
public:
    PlainWindow() = default;
};

// offsetMin holds left and bottom, offsetMax right and top, so outward is negative in the first
// and positive in the second.
struct StretchCase {
    std::string name;
    bool smallPadding;
    bool left, right, top, bottom;
    glm::vec2 offsetMin;
    glm::vec2 offsetMax;
};

class SafeAreaStretchTest : public CanvasByIdTest, public ::testing::WithParamInterface<StretchCase> {};

// Without a UI service nothing counts as shrunk: only the small padding pushes the sides out.
TEST_P(SafeAreaStretchTest, CoversItsParentAndPushesTheStretchedSidesOut) {
    const auto& c = GetParam();
    auto windowObject = Engine::GameObject::Create("Window");
    windowObject->AddComponent<Engine::UI::RectTransform>();
    const auto window = windowObject->AddComponent<PlainWindow>();
    auto partObject = Engine::GameObject::Create("Backdrop");
    const auto rect = partObject->AddComponent<Engine::UI::RectTransform>();
    rect->SetParent(&windowObject->GetTransform(), false);
    const auto stretch = partObject->AddComponent<Halvoran::UI::SafeAreaStretch>(UiTests::MakeWidgetEnvironment());
    stretch->alwaysAddSmallPadding = c.smallPadding;
    stretch->stretchToTheLeft = c.left;
    stretch->stretchToTheRight = c.right;
    stretch->stretchToTheTop = c.top;
    stretch->stretchToTheBottom = c.bottom;

    stretch->Apply(*window);

    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(rect->OffsetMin(), c.offsetMin);
    EXPECT_EQ(rect->OffsetMax(), c.offsetMax);
}

// The small padding is 2 units a side. With just left and bottom switched on, offsetMin becomes
// {-2, -2} and offsetMax stays {0, 0}; with the padding off, all four switches together move
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Sides, SafeAreaStretchTest,
    ::testing::Values(StretchCase{"every side by the small padding", true, true, true, true, true, {-2, -2}, {2, 2}},
                      StretchCase{"only the stretched sides", true, true, false, false, true, {-2, -2}, {0, 0}},
                      StretchCase{"no small padding", false, true, true, true, true, {0, 0}, {0, 0}}),
    TestSupport::NameField{});

}  // namespace
}  // namespace CanvasUtilityTests
