#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/config/ConfigNode.h"
#include "framework/config/ConfigNodeContracts.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"
#include "platform/engine/Input.h"
#include "ui/config/CanvasConfiguration.h"

namespace Engine {
// The node names its back key by the engine's key code.
HALVORAN_ENUM(KeyCode, None, Backspace, Tab, Return, Escape, Space)
}  // namespace Engine

namespace Halvoran::UI {

// The moment of the state machine at which the UI service collects the windows that scenes
// bring along.
enum class StateEvent : int { StateChange = 0, SceneLoad = 1, StateLoad = 2 };
HALVORAN_ENUM(StateEvent, StateChange, SceneLoad, StateLoad)

// A position as the configuration writes it ({"x": 0, "y": 0, "z": 0}).
struct ConfigVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    HALVORAN_FIELDS(ConfigVector3) {
        HALVORAN_FIELD(x);
        HALVORAN_FIELD(y);
        HALVORAN_FIELD(z);
    }
};

// One window the framework knows by its role (the version-1 form of the preloaded list).
class PredefinedWindowConfiguration {
public:
    PredefinedWindowConfiguration() = default;
    explicit PredefinedWindowConfiguration(std::string templatePath) : windowTemplatePath(std::move(templatePath)) {}

    // Carried in the configuration; nothing reads it.
    std::string windowType;
    std::string windowTemplatePath;

    HALVORAN_FIELDS(PredefinedWindowConfiguration) {
        HALVORAN_FIELD(windowType);
        HALVORAN_FIELD(windowTemplatePath);
    }
};

// Which window templates the UI service loads at start-up, in list order.
class PredefinedWindowsConfiguration {
public:
    PredefinedWindowsConfiguration();

    std::string messageDialogTemplatePath;
    // Carried in the configuration; nothing reads it.
    int messageDialogPoolSize = 0;
    PredefinedWindowConfiguration loadingWindow;
    PredefinedWindowConfiguration activityWindow;
    std::vector<std::string> preloadedWindowsTemplatesPaths;

    HALVORAN_FIELDS(PredefinedWindowsConfiguration) {
        HALVORAN_FIELD(messageDialogTemplatePath);
        HALVORAN_FIELD(messageDialogPoolSize);
        HALVORAN_FIELD(loadingWindow);
        HALVORAN_FIELD(activityWindow);
        HALVORAN_FIELD(preloadedWindowsTemplatesPaths);
    }
};

// Node "UI": the canvases, the safe-area fitting, the UI camera, the back key, the hierarchy
// form and the windows preloaded at start-up.
class UIConfigNode : public Config::ConfigNode, public Config::IVersionedConfigNode {
public:
    static constexpr const char* ConfigKey = "UI";
    static constexpr const char* DefaultNodeFileName = "UI Config Node";
    static constexpr const char* MainCanvasName = "main";
    static constexpr int CurrentVersion = 2;

    UIConfigNode();

    std::string Key() const override { return ConfigKey; }
    bool SupportsGoogleSheets() const override { return false; }
    // The main canvas is always called "main": windows name it that way.
    bool Validate() override;
    // Version 1 named the activity, loading and message-dialog templates one by one; from
    // version 2 they are entries of the preloaded list.
    bool UpgradeVersion() override;
    // The configuration reads nodes without a later pass of its own, so a node read from it
    // upgrades and validates itself here.
    void OnDeserialization(const void* sender) override;

    std::vector<CanvasConfiguration> alternativeCanvases;
    int version = 1;
    int cameraDepth = 10;
    PredefinedWindowsConfiguration predefinedWindowsConfiguration;
    bool disableInactiveCanvas = false;
    bool enableBack = true;
    bool enableBackWithSystemButton = true;
    bool enableCameraMsaa = false;
    // Editor-only; accepted so shipped configurations load.
    bool forceHorizontalBottomOffsetInEditor = false;
    glm::vec3 instantiateAtPosition{0.0f, 0.0f, 0.0f};
    StateEvent lookForNewWindowsEvent = StateEvent::StateChange;
    CanvasConfiguration mainCanvas{MainCanvasName};
    int orderInLayerRelativeDistance = 10;
    bool resetWindowPositionAtInit = true;
    float safeAreaHorizontalBottomOffset = 134.0f;
    std::vector<std::string> safeAreaHorizontalBottomOffsetDevices;
    SafeAreaMode safeAreaMode = SafeAreaMode::CanvasConfiguration;
    // 1 or more: the largest padding the canvas-configuration mode gives one side.
    int maximumCanvasSafeAreaOffset = 0;
    // Editor-only; accepted so shipped configurations load.
    bool alwaysUseCanvasConfigurationModeInEditor = false;
    float safeAreaProportions = 0.5f;
    bool matchShorterDimensionForSafeArea = false;
    float safeAreaTriggerThreshold = 0.001f;
    ::Engine::KeyCode standaloneBackKeyCode = ::Engine::KeyCode::Escape;
    // Editor-only; accepted so shipped configurations load.
    int inputSystemBackKeyCode = 60;
    int uiLayer = 5;
    bool useCanvasHierarchy = false;

    HALVORAN_FIELDS(UIConfigNode) {
        HALVORAN_FIELD(alternativeCanvases);
        HALVORAN_FIELD(version);
        HALVORAN_FIELD(cameraDepth);
        HALVORAN_FIELD(predefinedWindowsConfiguration);
        HALVORAN_FIELD(disableInactiveCanvas);
        HALVORAN_FIELD(enableBack);
        HALVORAN_FIELD(enableBackWithSystemButton);
        HALVORAN_FIELD(enableCameraMsaa);
        HALVORAN_FIELD(forceHorizontalBottomOffsetInEditor);
        fields.Add(
            "instantiateAtPosition",
            [](const UIConfigNode& node) {
                const glm::vec3& p = node.instantiateAtPosition;
                return ConfigVector3{p.x, p.y, p.z};
            },
            [](UIConfigNode& node, const ConfigVector3& p) { node.instantiateAtPosition = {p.x, p.y, p.z}; });
        HALVORAN_FIELD(lookForNewWindowsEvent);
        HALVORAN_FIELD(mainCanvas);
        HALVORAN_FIELD(orderInLayerRelativeDistance);
        HALVORAN_FIELD(resetWindowPositionAtInit);
        HALVORAN_FIELD(safeAreaHorizontalBottomOffset);
        HALVORAN_FIELD(safeAreaHorizontalBottomOffsetDevices);
        HALVORAN_FIELD(safeAreaMode);
        HALVORAN_FIELD(maximumCanvasSafeAreaOffset);
        HALVORAN_FIELD(alwaysUseCanvasConfigurationModeInEditor);
        HALVORAN_FIELD(safeAreaProportions);
        HALVORAN_FIELD(matchShorterDimensionForSafeArea);
        HALVORAN_FIELD(safeAreaTriggerThreshold);
        HALVORAN_FIELD(standaloneBackKeyCode);
        HALVORAN_FIELD(inputSystemBackKeyCode);
        HALVORAN_FIELD(uiLayer);
        HALVORAN_FIELD(useCanvasHierarchy);
    }
};

}  // namespace Halvoran::UI
