#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "framework/config/Config.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/config/CanvasConfiguration.h"

namespace Halvoran::UI {

class UIConfigNode;

// The UI camera, the canvases made from configuration and the safe-area paddings.
// Paddings are in canvas units: horizontal = (left, right), vertical = (top, bottom); the scaler
// padding (x, y) is added to the canvas scaler's reference resolution.
class CanvasUtility {
public:
    // The type name of the render pipeline asset that stacks overlay cameras over a base camera.
    static constexpr std::string_view StackingPipelineAssetTypeName = "StackingPipelineAsset";
    // Below this ratio of the shorter to the longer side a screen counts as tall.
    static constexpr float TallAspect = 0.59f;

    static bool UsesStackingPipeline();

    // An orthographic camera "Camera" under parent that draws only the UI layer; an overlay
    // camera under the stacking pipeline.
    static ::Engine::Ref<::Engine::Camera> CreateUiCamera(const UIConfigNode& configNode, ::Engine::Transform* parent);
    static void AddCameraToOverlayStack(const ::Engine::Ref<::Engine::Camera>& baseCamera,
                                        const ::Engine::Ref<::Engine::Camera>& stackedCamera);

    // The paddings of a canvas named in the configuration's "UI" node ("" or "main": the main
    // canvas); without a configuration or a node, the node's defaults.
    static void CalculateSafeArea(const std::shared_ptr<Config::Config>& config, const std::string& canvasId,
                                  glm::vec2& scalerPadding, glm::vec2& horizontalPadding, glm::vec2& verticalPadding);
    // Returns whether the canvas is shrunk to the safe area.
    static bool CalculateSafeArea(const CanvasConfiguration& canvasConfiguration, const UIConfigNode& uiConfigNode,
                                  glm::vec2& scalerPadding, glm::vec2& horizontalPadding, glm::vec2& verticalPadding,
                                  glm::vec2& referenceResolution, float& matchWidthOrHeight);

    // The three modes; each returns whether it padded. The outputs start as CalculateSafeArea
    // sets them (paddings zero, the configured reference and match).
    static bool CalculateScreenSafeArea(bool portrait, glm::vec2& horizontalPadding, glm::vec2& verticalPadding,
                                        glm::vec2& referenceResolution);
    static bool CalculateHybridSafeArea(const CanvasConfiguration& canvasConfiguration, bool portrait,
                                        glm::vec2& horizontalPadding, glm::vec2& verticalPadding,
                                        glm::vec2& referenceResolution, float& matchWidthOrHeight);
    static bool CalculateCanvasConfigurationSafeArea(const CanvasConfiguration& canvasConfiguration,
                                                     const UIConfigNode& uiConfigNode, bool portrait,
                                                     glm::vec2& scalerPadding, glm::vec2& horizontalPadding,
                                                     glm::vec2& verticalPadding, float& matchWidthOrHeight);

    // A canvas "Canvas <name>" under root with its scaler, its raycaster when configured, and its
    // child "SafeArea" inset by the paddings, which becomes createdWindowsRoot.
    static void CreateCanvasFromConfig(::Engine::GameObject& root, const ::Engine::Ref<::Engine::Camera>& camera,
                                       const CanvasConfiguration& canvasConfiguration,
                                       const UIConfigNode& uiConfigNode,
                                       ::Engine::Ref<::Engine::UI::Canvas>& createdCanvas,
                                       ::Engine::Ref<::Engine::UI::RectTransform>& createdWindowsRoot,
                                       bool& shrankToSafeArea);
};

}  // namespace Halvoran::UI
