/*
 * Creates the UI camera and the canvases, and works out how far a canvas's content stays away from
 * the screen edges. CreateCanvasFromConfig asks CalculateSafeArea for paddings, which picks one of
 * three calculations by the configured mode, and then applies them to the scaler and to the
 * "SafeArea" child. In the horizontal padding x is left and y is right; in the vertical padding x
 * is top and y is bottom. The camera draws a single layer, the one the canvases are also put on.
 */
#include "ui/canvas/CanvasUtility.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "framework/logging/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SystemInfo.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "ui/config/UIConfigNode.h"

namespace Halvoran::UI {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter too: std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

float ShorterToLonger(float width, float height) {
    const float longer = std::max(width, height);
    // A 1080 x 2400 screen gives 0.45 in either orientation. A size of zero on both sides counts
    // as square instead of dividing by zero.
    return longer > 0.0f ? std::min(width, height) / longer : 1.0f;
}

// A safe area reported with a side below one pixel counts as the whole screen on that side.
glm::vec2 SafeAreaSize(const ::Engine::Rect& safeArea, float screenWidth, float screenHeight) {
    const float w = std::abs(safeArea.width);
    const float h = std::abs(safeArea.height);
    return {w < 1.0f ? screenWidth : w, h < 1.0f ? screenHeight : h};
}

std::shared_ptr<const UIConfigNode> ReadUiConfigNode(const std::shared_ptr<Config::Config>& config) {
    if (config) {
        if (auto node = config->GetDeserializedPropertyTree<UIConfigNode>(UIConfigNode::ConfigKey)) return node;
    }
    // Without a config, or without a UI node in it, the defaults apply, so the result is never
    // null.
    return std::make_shared<UIConfigNode>();
}

}  // namespace

bool CanvasUtility::UsesStackingPipeline() {
    const std::string& typeName = ::Engine::GraphicsSettings::RenderPipelineAssetTypeName();
    return !typeName.empty() && EqualsIgnoringCase(typeName, StackingPipelineAssetTypeName);
}

::Engine::Ref<::Engine::Camera> CanvasUtility::CreateUiCamera(const UIConfigNode& configNode,
                                                              ::Engine::Transform* parent) {
    auto cameraObject = ::Engine::GameObject::Create("Camera");
    cameraObject->GetTransform().SetParent(parent, false);
    cameraObject->SetLayer(configNode.uiLayer);
    auto camera = cameraObject->AddComponent<::Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    camera->SetFarClipPlane(10.0f);
    camera->SetNearClipPlane(-10.0f);
    if (UsesStackingPipeline()) {
        // The stacking pipeline draws overlay cameras over the base camera's image, so the UI
        // camera must not clear what is under it.
        camera->SetClearFlags(::Engine::CameraClearFlags::Nothing);
        camera->SetRenderType(::Engine::CameraRenderType::Overlay);
    } else {
        camera->SetClearFlags(::Engine::CameraClearFlags::Depth);
    }
    camera->SetDepth(static_cast<float>(configNode.cameraDepth));
    // The mask has one bit set, so layer 5 gives 32 and the camera sees that layer alone. The
    // layer must lie between 0 and 31 for the shift to be defined; the unsigned 1 lets 31 work as
    // well.
    camera->SetCullingMask(::Engine::LayerMask{static_cast<std::int32_t>(1u << configNode.uiLayer)});
    camera->SetAllowMsaa(configNode.enableCameraMsaa);
    return camera;
}

void CanvasUtility::AddCameraToOverlayStack(const ::Engine::Ref<::Engine::Camera>& baseCamera,
                                            const ::Engine::Ref<::Engine::Camera>& stackedCamera) {
    if (!baseCamera) {
        Log::Warning("Can't add ui camera to stack because main camera is null!");
        return;
    }
    // CreateUiCamera makes an overlay camera only under the stacking pipeline, so a camera it made
    // under another pipeline is turned away here.
    if (!stackedCamera || stackedCamera->RenderType() != ::Engine::CameraRenderType::Overlay) {
        Log::Warning("Can't add ui camera to stack because it is not an overlay camera!");
        return;
    }
    baseCamera->AddToCameraStack(stackedCamera);
}

void CanvasUtility::CalculateSafeArea(const std::shared_ptr<Config::Config>& config, const std::string& canvasId,
                                      glm::vec2& scalerPadding, glm::vec2& horizontalPadding,
                                      glm::vec2& verticalPadding) {
    const auto node = ReadUiConfigNode(config);
    // Points into the node, which the local shared pointer keeps alive until the calculation is
    // done.
    const CanvasConfiguration* configuration = &node->mainCanvas;
    if (!canvasId.empty() && canvasId != UIConfigNode::MainCanvasName) {
        const auto& alternatives = node->alternativeCanvases;
        const auto found = std::find_if(alternatives.begin(), alternatives.end(),
                                        [&](const CanvasConfiguration& canvas) { return canvas.name == canvasId; });
        if (found != alternatives.end()) {
            configuration = &*found;
        } else {
            Log::Warning("The canvas " + canvasId + " is not defined in config. Using main canvas.");
        }
    }
    // This overload reports paddings only; the resolution, the match value and the shrunk result
    // are dropped.
    glm::vec2 referenceResolution{};
    float matchWidthOrHeight = 0.0f;
    CalculateSafeArea(*configuration, *node, scalerPadding, horizontalPadding, verticalPadding, referenceResolution,
                      matchWidthOrHeight);
}

bool CanvasUtility::CalculateSafeArea(const CanvasConfiguration& canvasConfiguration,
                                      const UIConfigNode& uiConfigNode, glm::vec2& scalerPadding,
                                      glm::vec2& horizontalPadding, glm::vec2& verticalPadding,
                                      glm::vec2& referenceResolution, float& matchWidthOrHeight) {
    // All outputs are set before the mode is chosen, so a disabled safe area still yields zero
    // paddings and the configured resolution and match value.
    scalerPadding = {0.0f, 0.0f};
    horizontalPadding = {0.0f, 0.0f};
    verticalPadding = {0.0f, 0.0f};
    matchWidthOrHeight = canvasConfiguration.matchWidthOrHeight;
    referenceResolution = {canvasConfiguration.referenceResolutionWidth,
                           canvasConfiguration.referenceResolutionHeight};
    const float screenWidth = static_cast<float>(::Engine::Screen::Width());
    const float screenHeight = static_cast<float>(::Engine::Screen::Height());
    // A square screen counts as landscape, and so does one that reports no width.
    const bool portrait = screenWidth > 0.0f && screenHeight / screenWidth > 1.0f;
    switch (uiConfigNode.safeAreaMode) {
        case SafeAreaMode::Disabled:
            return false;
        case SafeAreaMode::ScreenSafeArea:
            return CalculateScreenSafeArea(portrait, horizontalPadding, verticalPadding, referenceResolution);
        case SafeAreaMode::Hybrid:
            return CalculateHybridSafeArea(canvasConfiguration, portrait, horizontalPadding, verticalPadding,
                                           referenceResolution, matchWidthOrHeight);
        case SafeAreaMode::CanvasConfiguration:
        default:
            return CalculateCanvasConfigurationSafeArea(canvasConfiguration, uiConfigNode, portrait, scalerPadding,
                                                        horizontalPadding, verticalPadding, matchWidthOrHeight);
    }
}

bool CanvasUtility::CalculateScreenSafeArea(bool portrait, glm::vec2& horizontalPadding, glm::vec2& verticalPadding,
                                            glm::vec2& referenceResolution) {
    const float screenWidth = static_cast<float>(::Engine::Screen::Width());
    const float screenHeight = static_cast<float>(::Engine::Screen::Height());
    const ::Engine::Rect safeArea = ::Engine::Screen::SafeArea();
    const glm::vec2 size = SafeAreaSize(safeArea, screenWidth, screenHeight);
    // Set even when the method returns false: in this mode the reference is the safe area's size
    // in pixels and not the configured one.
    referenceResolution = size;
    // Only the long side decides. A portrait screen whose safe area is merely narrower reports no
    // shrinking and gets no padding.
    const bool shrunk = (portrait && size.y < screenHeight) || (!portrait && size.x < screenWidth);
    if (!shrunk) return false;
    // On a 1080 x 2400 screen with a safe area at y 60 and height 2220, the top gets 2400 - 60 -
    // 2220 = 120 and the bottom 60.
    verticalPadding = {screenHeight - safeArea.y - size.y, safeArea.y};
    horizontalPadding = {safeArea.x, screenWidth - safeArea.x - size.x};
    return true;
}

bool CanvasUtility::CalculateHybridSafeArea(const CanvasConfiguration& canvasConfiguration, bool portrait,
                                            glm::vec2& horizontalPadding, glm::vec2& verticalPadding,
                                            glm::vec2& referenceResolution, float& matchWidthOrHeight) {
    const float screenWidth = static_cast<float>(::Engine::Screen::Width());
    const float screenHeight = static_cast<float>(::Engine::Screen::Height());
    const ::Engine::Rect safeArea = ::Engine::Screen::SafeArea();
    const float aspect = ShorterToLonger(screenWidth, screenHeight);
    float reference = 0.0f;
    float extent = 0.0f;
    // Above TallAspect the reference height sets the scale, otherwise the reference width does.
    if (aspect > TallAspect) {
        reference = canvasConfiguration.referenceResolutionHeight;
        extent = safeArea.height - safeArea.y;
        // Without this, an empty safe area would make the scale below divide by zero.
        if (extent < 1.0f) extent = screenHeight;
    } else {
        reference = canvasConfiguration.referenceResolutionWidth;
        extent = safeArea.width - safeArea.x;
        if (extent < 1.0f) extent = screenWidth;
    }
    // Reference units per pixel. A reference width of 1080 over an extent of 1440 gives 0.75, and
    // a safe area of 1440 x 3000 then becomes a reference resolution of 1080 x 2250.
    const float scale = reference / extent;
    const glm::vec2 size = SafeAreaSize(safeArea, screenWidth, screenHeight);
    referenceResolution = scale * size;
    const bool shrunk = (portrait && scale * screenHeight > scale * size.y) ||
                        (!portrait && scale * screenWidth > scale * size.x);
    matchWidthOrHeight = canvasConfiguration.matchWidthOrHeight;
    if (!shrunk) return false;
    // Matches the shorter side: 0 follows the width, 1 the height. The comparison is strict, so a
    // screen exactly at TallAspect keeps the configured value.
    if (aspect < TallAspect) matchWidthOrHeight = portrait ? 0.0f : 1.0f;
    // The paddings are in reference units, not pixels. At scale 0.75, a 3200 pixel high screen
    // with a safe area at y 100 and height 3000 gets 2400 - 75 - 2250 = 75 at the top and 75 at
    // the bottom.
    verticalPadding = {scale * screenHeight - scale * safeArea.y - scale * size.y, scale * safeArea.y};
    horizontalPadding = {scale * safeArea.x, scale * screenWidth - scale * safeArea.x - scale * size.x};
    return true;
}

bool CanvasUtility::CalculateCanvasConfigurationSafeArea(const CanvasConfiguration& canvasConfiguration,
                                                         const UIConfigNode& uiConfigNode, bool portrait,
                                                         glm::vec2& scalerPadding, glm::vec2& horizontalPadding,
                                                         glm::vec2& verticalPadding, float& matchWidthOrHeight) {
    const float screenWidth = static_cast<float>(::Engine::Screen::Width());
    const float screenHeight = static_cast<float>(::Engine::Screen::Height());
    const float referenceWidth = canvasConfiguration.referenceResolutionWidth;
    const float referenceHeight = canvasConfiguration.referenceResolutionHeight;
    const float aspect = ShorterToLonger(screenWidth, screenHeight);
    const float referenceAspect = ShorterToLonger(referenceWidth, referenceHeight);
    bool shrunk = false;
    // Pads only screens that are longer in shape than the reference by more than the threshold.
    // Reference 1080 x 1920 has 0.5625 and screen 1080 x 2400 has 0.45, a difference of 0.1125, so
    // a threshold of 0.1 is passed.
    if (referenceAspect - aspect > uiConfigNode.safeAreaTriggerThreshold) {
        const float proportions = uiConfigNode.safeAreaProportions;
        const bool matchShorter = aspect < TallAspect && uiConfigNode.matchShorterDimensionForSafeArea;
        glm::vec2* padded = nullptr;
        if (portrait) {
            // The reference length the screen has to spare: 1080 / 0.45 - 1920 = 480. With
            // proportions of 0.5 that is 240 at the top and 240 at the bottom, while the scaler's
            // reference height grows by the full 480.
            const float extra = referenceWidth / aspect - referenceHeight;
            verticalPadding = {extra * proportions, extra * (1.0f - proportions)};
            scalerPadding = {0.0f, extra};
            if (matchShorter) matchWidthOrHeight = 0.0f;
            padded = &verticalPadding;
        } else {
            // The same sum with the axes swapped: a 1920 x 1080 reference on a 2400 x 1080 screen
            // also gives 480, shared between left and right.
            const float extra = referenceHeight / aspect - referenceWidth;
            horizontalPadding = {extra * proportions, extra * (1.0f - proportions)};
            scalerPadding = {extra, 0.0f};
            if (matchShorter) matchWidthOrHeight = 1.0f;
            padded = &horizontalPadding;
        }
        // A maximum below 1 means no limit. The cap touches the paddings alone, not scalerPadding:
        // with a limit of 100 the two shares of 240 become 100 each, and the scaler still grows by
        // 480.
        if (uiConfigNode.maximumCanvasSafeAreaOffset >= 1) {
            const auto limit = static_cast<float>(uiConfigNode.maximumCanvasSafeAreaOffset);
            padded->x = std::min(padded->x, limit);
            padded->y = std::min(padded->y, limit);
        }
        shrunk = true;
    }
    // Independent of the threshold above and without effect on the result, so a listed device can
    // get a bottom padding although the method returns false. The model name has to match exactly.
    if (referenceWidth > referenceHeight) {
        const auto& devices = uiConfigNode.safeAreaHorizontalBottomOffsetDevices;
        if (std::find(devices.begin(), devices.end(), ::Engine::SystemInfo::DeviceModel()) != devices.end()) {
            // Replaces the bottom padding but adds to the scaler's growth, which may already hold
            // a value.
            verticalPadding.y = uiConfigNode.safeAreaHorizontalBottomOffset;
            scalerPadding.y += uiConfigNode.safeAreaHorizontalBottomOffset;
        }
    }
    return shrunk;
}

void CanvasUtility::CreateCanvasFromConfig(::Engine::GameObject& root, const ::Engine::Ref<::Engine::Camera>& camera,
                                           const CanvasConfiguration& canvasConfiguration,
                                           const UIConfigNode& uiConfigNode,
                                           ::Engine::Ref<::Engine::UI::Canvas>& createdCanvas,
                                           ::Engine::Ref<::Engine::UI::RectTransform>& createdWindowsRoot,
                                           bool& shrankToSafeArea) {
    auto canvasObject = ::Engine::GameObject::Create("Canvas " + canvasConfiguration.name);
    canvasObject->GetTransform().SetParent(&root.GetTransform(), false);
    canvasObject->SetLayer(uiConfigNode.uiLayer);
    auto canvas = canvasObject->AddComponent<::Engine::UI::Canvas>();
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(static_cast<float>(canvasConfiguration.planeDistance));
    canvas->SetRenderMode(canvasConfiguration.renderMode);

    auto scaler = canvasObject->AddComponent<::Engine::UI::CanvasScaler>();
    scaler->SetUiScaleMode(::Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetScreenMatchMode(canvasConfiguration.screenMatchMode);
    scaler->SetReferencePixelsPerUnit(canvasConfiguration.referencePixelsPerUnit);

    glm::vec2 scalerPadding{};
    glm::vec2 horizontalPadding{};
    glm::vec2 verticalPadding{};
    glm::vec2 referenceResolution{};
    float matchWidthOrHeight = 0.0f;
    shrankToSafeArea = CalculateSafeArea(canvasConfiguration, uiConfigNode, scalerPadding, horizontalPadding,
                                         verticalPadding, referenceResolution, matchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(matchWidthOrHeight);
    // The growth goes into the reference resolution so that the paddings take up added room: 1080
    // x 1920 plus 0 x 480 makes 1080 x 2400, which leaves 1920 between two paddings of 240.
    scaler->SetReferenceResolution(referenceResolution + scalerPadding);

    if (canvasConfiguration.graphicRaycaster) canvasObject->AddComponent<::Engine::UI::GraphicRaycaster>();

    // CanvasHierarchy finds this child by its name and parents the windows to it, so the name must
    // stay the same in both places.
    auto safeAreaObject = ::Engine::GameObject::Create("SafeArea");
    safeAreaObject->SetLayer(uiConfigNode.uiLayer);
    auto safeArea = safeAreaObject->AddComponent<::Engine::UI::RectTransform>();
    safeArea->SetParent(&canvasObject->GetTransform(), false);
    safeArea->SetLocalScale(glm::vec3(1.0f));
    safeArea->SetAnchorMin({0.0f, 0.0f});
    safeArea->SetAnchorMax({1.0f, 1.0f});
    // The anchors span the whole canvas, so the offsets act as insets: left and bottom are
    // positive here, right and top negative below.
    safeArea->SetOffsetMin({horizontalPadding.x, verticalPadding.y});
    safeArea->SetOffsetMax({-horizontalPadding.y, -verticalPadding.x});

    createdCanvas = canvas;
    createdWindowsRoot = safeArea;
}

}  // namespace Halvoran::UI
