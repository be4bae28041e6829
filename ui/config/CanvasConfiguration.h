#pragma once

#include <string>

#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

namespace Engine::UI {
// Canvas configurations name the engine's canvas render modes and scaler match modes by member.
HALVORAN_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)
HALVORAN_ENUM(CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)
}  // namespace Engine::UI

namespace Halvoran::UI {

// How a canvas is fitted to the device's safe area.
enum class SafeAreaMode : int {
    // Keep the configured reference area and pad the part of the screen that is longer.
    CanvasConfiguration = 0,
    // The safe area the device reports becomes the reference area.
    ScreenSafeArea = 1,
    Disabled = 2,
    // The safe area, scaled so that its shorter side keeps the reference's length.
    Hybrid = 3,
};
HALVORAN_ENUM(SafeAreaMode, CanvasConfiguration, ScreenSafeArea, Disabled, Hybrid)

// One drawing surface of the UI: windows name it by `name` in their alternative canvas.
class CanvasConfiguration {
public:
    CanvasConfiguration() = default;
    explicit CanvasConfiguration(std::string canvasName) : name(std::move(canvasName)) {}

    std::string name;
    float referenceResolutionWidth = 1920.0f;
    float referenceResolutionHeight = 1080.0f;
    ::Engine::UI::RenderMode renderMode = ::Engine::UI::RenderMode::ScreenSpaceCamera;
    ::Engine::UI::CanvasScaler::ScreenMatchMode screenMatchMode =
        ::Engine::UI::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 1.0f;
    float referencePixelsPerUnit = 100.0f;
    bool graphicRaycaster = true;
    int planeDistance = 0;

    HALVORAN_FIELDS(CanvasConfiguration) {
        HALVORAN_FIELD(name);
        HALVORAN_FIELD(referenceResolutionWidth);
        HALVORAN_FIELD(referenceResolutionHeight);
        HALVORAN_FIELD(renderMode);
        HALVORAN_FIELD(screenMatchMode);
        HALVORAN_FIELD(matchWidthOrHeight);
        HALVORAN_FIELD(referencePixelsPerUnit);
        HALVORAN_FIELD(graphicRaycaster);
        HALVORAN_FIELD(planeDistance);
    }
};

}  // namespace Halvoran::UI
