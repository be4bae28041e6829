/*
 * Pins the defaults of the UI configuration node, its reading from JSON, and two repairs made to
 * it: an upgrade that moves single window template paths into the preloaded list, and a validation
 * that forces the main canvas name. ReadNode sends text through the property tree and the
 * configuration, so tests that use it see the repairs already applied. The other tests build a
 * node directly and call the repairs by hand. The version number decides about the upgrade: a new
 * node has 1, and upgrading raises it to 2.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/FrameworkTypes.h"
#include "framework/config/Config.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ReflectionUtility.h"
#include "support/CaseNames.h"
#include "ui/canvas/CanvasTypes.h"
#include "ui/config/UIConfigNode.h"

namespace UIConfigNodeTests {
namespace {

using Halvoran::UI::CanvasConfiguration;
using Halvoran::UI::SafeAreaMode;
using Halvoran::UI::StateEvent;
using Halvoran::UI::UIConfigNode;
using Paths = std::vector<std::string>;

// Wraps the node's text as {"UI": ...}, since the configuration looks the node up under its key,
// and deserializes it from there. The types go into the global registry first, because reading
// depends on them; this happens on each call, so registering them again must stay harmless. The
// configuration is a temporary, and the returned pointer keeps the node alive after it is gone.
std::shared_ptr<UIConfigNode> ReadNode(const std::string& nodeJson) {
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::RegisterFrameworkTypes(registry);
    Halvoran::UI::RegisterCanvasTypes(registry);
    const auto tree = Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(R"({"UI": )" + nodeJson + "}");
    return std::make_shared<Halvoran::Config::Config>(*tree)->GetDeserializedPropertyTree<UIConfigNode>(
        UIConfigNode::ConfigKey);
}

// A configuration that leaves a key out gets these values, so changing one here changes the
// behaviour of each project that relies on it.
TEST(UIConfigNodeTest, ConstructorGivesTheDefaults) {
    const UIConfigNode node;
    EXPECT_EQ(node.Key(), "UI");
    EXPECT_FALSE(node.SupportsGoogleSheets());
    EXPECT_TRUE(node.alternativeCanvases.empty());
    // Starts below the current 2, so a configuration written without a version is taken as old and
    // gets upgraded when read.
    EXPECT_EQ(node.version, 1);
    EXPECT_EQ(node.cameraDepth, 10);
    EXPECT_FALSE(node.disableInactiveCanvas);
    EXPECT_TRUE(node.enableBack);
    EXPECT_TRUE(node.enableBackWithSystemButton);
    EXPECT_FALSE(node.enableCameraMsaa);
    EXPECT_FALSE(node.forceHorizontalBottomOffsetInEditor);
    EXPECT_EQ(node.instantiateAtPosition, glm::vec3(0.0f));
    EXPECT_EQ(node.lookForNewWindowsEvent, StateEvent::StateChange);
    EXPECT_EQ(node.orderInLayerRelativeDistance, 10);
    EXPECT_TRUE(node.resetWindowPositionAtInit);
    // The bottom offset in canvas units that CanvasUtilityTests expects for a listed device with a
    // landscape reference.
    EXPECT_EQ(node.safeAreaHorizontalBottomOffset, 134.0f);
    EXPECT_EQ(node.safeAreaHorizontalBottomOffsetDevices,
              (Paths{"iPhone10,3", "iPhone10,6", "iPhone11,2", "iPhone11,4", "iPhone11,6", "iPhone11,8"}));
    EXPECT_EQ(node.safeAreaMode, SafeAreaMode::CanvasConfiguration);
    EXPECT_EQ(node.maximumCanvasSafeAreaOffset, 0);
    EXPECT_FALSE(node.alwaysUseCanvasConfigurationModeInEditor);
    EXPECT_EQ(node.safeAreaProportions, 0.5f);
    EXPECT_FALSE(node.matchShorterDimensionForSafeArea);
    // Aspect differences below this count as none: 1080 x 1921 against a 1080 x 1920 reference
    // gets no padding.
    EXPECT_EQ(node.safeAreaTriggerThreshold, 0.001f);
    EXPECT_EQ(node.standaloneBackKeyCode, Engine::KeyCode::Escape);
    EXPECT_EQ(node.inputSystemBackKeyCode, 60);
    EXPECT_EQ(node.uiLayer, 5);
    EXPECT_FALSE(node.useCanvasHierarchy);

    const CanvasConfiguration& main = node.mainCanvas;
    EXPECT_EQ(main.name, "main");
    EXPECT_EQ(main.referenceResolutionWidth, 1920.0f);
    EXPECT_EQ(main.referenceResolutionHeight, 1080.0f);
    EXPECT_EQ(main.renderMode, Engine::UI::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(main.screenMatchMode, Engine::UI::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_EQ(main.matchWidthOrHeight, 1.0f);
    EXPECT_EQ(main.referencePixelsPerUnit, 100.0f);
    EXPECT_TRUE(main.graphicRaycaster);
    EXPECT_EQ(main.planeDistance, 0);
    // The name "main" comes from the node, not from the canvas type, whose own default name is
    // empty.
    EXPECT_EQ(CanvasConfiguration().name, "");

    const auto& predefined = node.predefinedWindowsConfiguration;
    EXPECT_EQ(predefined.messageDialogTemplatePath, "");
    EXPECT_EQ(predefined.messageDialogPoolSize, 0);
    EXPECT_EQ(predefined.loadingWindow.windowTemplatePath, "");
    EXPECT_EQ(predefined.activityWindow.windowTemplatePath, "");
    // The defaults are already in the version 2 form: the paths stand in the list, and the single
    // path fields above are empty.
    EXPECT_EQ(predefined.preloadedWindowsTemplatesPaths,
              (Paths{"UI/PredefinedWindows/ActivityWindow", "UI/PredefinedWindows/LoadingWindow",
                     "UI/PredefinedWindows/MessageDialog"}));
}

TEST(UIConfigNodeTest, ReadsEveryKeyOfTheShippedForm) {
    // The text says version 2, so the upgrade leaves it alone. Under version 1 the loading
    // window's path "L" would move to the end of the preloaded list and be cleared, and the checks
    // on both would fail.
    const auto node = ReadNode(R"({
        "version": 2, "useCanvasHierarchy": true, "uiLayer": 7, "cameraDepth": 3, "safeAreaMode": 3,
        "lookForNewWindowsEvent": 2, "standaloneBackKeyCode": 8, "instantiateAtPosition": {"x": 1, "y": 2, "z": 3},
        "maximumCanvasSafeAreaOffset": 100, "inputSystemBackKeyCode": 61,
        "forceHorizontalBottomOffsetInEditor": true, "alwaysUseCanvasConfigurationModeInEditor": true,
        "mainCanvas": {"name": "main", "referenceResolutionWidth": 1080, "referenceResolutionHeight": 1920,
                       "renderMode": 0, "screenMatchMode": 1, "graphicRaycaster": false, "planeDistance": 4},
        "alternativeCanvases": [{"name": "overlay", "matchWidthOrHeight": 0}],
        "predefinedWindowsConfiguration": {"preloadedWindowsTemplatesPaths": ["A", "B"],
                                           "loadingWindow": {"windowType": "T", "windowTemplatePath": "L"}}
    })");
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->useCanvasHierarchy);
    EXPECT_EQ(node->uiLayer, 7);
    EXPECT_EQ(node->cameraDepth, 3);
    // Enumerations are stored as numbers, so their numeric values are part of the file format: 3
    // is Hybrid here, and below 2 is StateLoad, 8 is Backspace, 0 is ScreenSpaceOverlay and 1 is
    // Expand. Reordering an enumeration would change what existing configurations mean.
    EXPECT_EQ(node->safeAreaMode, SafeAreaMode::Hybrid);
    EXPECT_EQ(node->lookForNewWindowsEvent, StateEvent::StateLoad);
    EXPECT_EQ(node->standaloneBackKeyCode, Engine::KeyCode::Backspace);
    EXPECT_EQ(node->instantiateAtPosition, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(node->maximumCanvasSafeAreaOffset, 100);
    EXPECT_EQ(node->inputSystemBackKeyCode, 61);
    EXPECT_EQ(node->mainCanvas.referenceResolutionWidth, 1080.0f);
    EXPECT_EQ(node->mainCanvas.referenceResolutionHeight, 1920.0f);
    EXPECT_EQ(node->mainCanvas.renderMode, Engine::UI::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(node->mainCanvas.screenMatchMode, Engine::UI::CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_FALSE(node->mainCanvas.graphicRaycaster);
    EXPECT_EQ(node->mainCanvas.planeDistance, 4);
    ASSERT_EQ(node->alternativeCanvases.size(), 1u);
    EXPECT_EQ(node->alternativeCanvases[0].name, "overlay");
    EXPECT_EQ(node->alternativeCanvases[0].matchWidthOrHeight, 0.0f);
    // The list entry names no resolution, so it keeps the default of its own type and does not
    // take over the 1080 of the main canvas.
    EXPECT_EQ(node->alternativeCanvases[0].referenceResolutionWidth, 1920.0f);
    EXPECT_EQ(node->predefinedWindowsConfiguration.preloadedWindowsTemplatesPaths, (Paths{"A", "B"}));
    EXPECT_EQ(node->predefinedWindowsConfiguration.loadingWindow.windowType, "T");
    EXPECT_EQ(node->predefinedWindowsConfiguration.loadingWindow.windowTemplatePath, "L");
    // Keys the node does not name keep the constructor's values.
    EXPECT_TRUE(node->enableBack);
    EXPECT_EQ(node->safeAreaProportions, 0.5f);
}

// The text has no version, so the node keeps the constructor's 1 and is upgraded: "Act" moves
// behind "A" and its field is cleared. The main canvas name is corrected as well. The test calls
// neither repair itself, which shows that reading does both.
TEST(UIConfigNodeTest, AReadNodeIsUpgradedAndValidated) {
    const auto node = ReadNode(R"({"mainCanvas": {"name": "primary"},
        "predefinedWindowsConfiguration": {"preloadedWindowsTemplatesPaths": ["A"],
                                           "activityWindow": {"windowTemplatePath": "Act"}}})");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->version, 2);
    EXPECT_EQ(node->mainCanvas.name, "main");
    EXPECT_EQ(node->predefinedWindowsConfiguration.preloadedWindowsTemplatesPaths, (Paths{"A", "Act"}));
    EXPECT_EQ(node->predefinedWindowsConfiguration.activityWindow.windowTemplatePath, "");
}

// Validate returns whether it had to change something, not whether the node was valid: false for a
// fresh node, true after a wrong or an empty name was replaced. Lookup by canvas id relies on the
// fixed name "main".
TEST(UIConfigNodeTest, ValidateForcesTheMainCanvasName) {
    UIConfigNode node;
    EXPECT_FALSE(node.Validate());
    node.mainCanvas.name = "primary";
    EXPECT_TRUE(node.Validate());
    EXPECT_EQ(node.mainCanvas.name, "main");
    node.mainCanvas.name.clear();
    EXPECT_TRUE(node.Validate());
    EXPECT_EQ(node.mainCanvas.name, "main");
}

// One node before the upgrade and the list expected after it. The three single paths stand in the
// order in which they are appended.
struct UpgradeCase {
    std::string name;
    int version;
    std::string activity;
    std::string loading;
    std::string messageDialog;
    Paths preloaded;
    // The expected return value, which also selects the checks in the test: an upgraded node ends
    // at version 2 with its single paths empty, any other keeps its version.
    bool changed;
    Paths expected;
};

class UIConfigNodeUpgradeTest : public ::testing::TestWithParam<UpgradeCase> {};

// Sets the fields by hand and calls UpgradeVersion directly, so the result does not depend on
// reading or on validation.
TEST_P(UIConfigNodeUpgradeTest, MovesTheSinglePathsIntoThePreloadedList) {
    const auto& c = GetParam();
    UIConfigNode node;
    node.version = c.version;
    auto& predefined = node.predefinedWindowsConfiguration;
    predefined.activityWindow.windowTemplatePath = c.activity;
    predefined.loadingWindow.windowTemplatePath = c.loading;
    predefined.messageDialogTemplatePath = c.messageDialog;
    // Replaces the three default paths, which would otherwise stand at the front of each result.
    predefined.preloadedWindowsTemplatesPaths = c.preloaded;

    EXPECT_EQ(node.UpgradeVersion(), c.changed);

    EXPECT_EQ(predefined.preloadedWindowsTemplatesPaths, c.expected);
    EXPECT_EQ(node.version, c.changed ? 2 : c.version);
    if (c.changed) {
        EXPECT_EQ(predefined.activityWindow.windowTemplatePath, "");
        EXPECT_EQ(predefined.loadingWindow.windowTemplatePath, "");
        EXPECT_EQ(predefined.messageDialogTemplatePath, "");
    } else {
        // A node that needs no upgrade may still carry a single path, and it must survive
        // untouched.
        EXPECT_EQ(predefined.activityWindow.windowTemplatePath, c.activity);
    }
    // A second call finds version 2 or later in each case and reports no change, so the upgrade
    // can be run repeatedly without adding a path twice.
    EXPECT_FALSE(node.UpgradeVersion());
}

// With "Load" already listed, "Act" is appended and "Load" skipped, giving {"Load", "Act"}, yet
// both fields are cleared. Empty paths are not appended, but the node still counts as changed
// because its version rises. Versions below 2 are upgraded, 0 included; 2 and 3 are not, so a path
// in a single field stays there.
INSTANTIATE_TEST_SUITE_P(
    Versions, UIConfigNodeUpgradeTest,
    ::testing::Values(
        UpgradeCase{"version 1 appends in activity loading dialog order", 1, "Act", "Load", "Dialog", {"X"}, true,
                    {"X", "Act", "Load", "Dialog"}},
        UpgradeCase{"a listed path is not repeated but still cleared", 1, "Act", "Load", "", {"Load"}, true,
                    {"Load", "Act"}},
        UpgradeCase{"empty paths add nothing", 1, "", "", "", {"X"}, true, {"X"}},
        UpgradeCase{"version 0 upgrades too", 0, "", "", "Dialog", {}, true, {"Dialog"}},
        UpgradeCase{"version 2 is left alone", 2, "Act", "", "", {"X"}, false, {"X"}},
        UpgradeCase{"a later version is left alone", 3, "Act", "", "", {}, false, {}}),
    TestSupport::NameField{});

}  // namespace
}  // namespace UIConfigNodeTests
