/*
 * Turns the scaler's settings and the screen size into the scale factor of the canvas on the same
 * object. Setters that affect the factor store their value and call RefreshCanvas; the canvas then
 * asks ScaleFactorFor for the result during its own refresh.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Engine::UI {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    scaleMode_ = mode;
    RefreshCanvas();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    matchMode_ = mode;
    RefreshCanvas();
}

void CanvasScaler::SetReferenceResolution(const glm::vec2& resolution) {
    constexpr float smallest = 0.00001f;
    referenceResolution_ = {std::max(resolution.x, smallest), std::max(resolution.y, smallest)};
    RefreshCanvas();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
    RefreshCanvas();
}

void CanvasScaler::SetScaleFactor(float factor) {
    scaleFactor_ = std::max(factor, 0.01f);
    RefreshCanvas();
}

void CanvasScaler::SetReferencePixelsPerUnit(float value) {
    referencePixelsPerUnit_ = value;
    if (auto canvas = GetGameObject().GetComponent<Canvas>()) canvas->SetReferencePixelsPerUnit(value);
}

float CanvasScaler::ScaleFactorFor(const glm::vec2& screenSize) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    const glm::vec2 ratio = screenSize / referenceResolution_;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink:
            return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight:
        default:
            break;
    }
    // On a 1600 x 600 screen with an 800 x 600 reference the ratios are 2 and 1, so a match of 0.5
    // blends the logarithms 1 and 0 to 0.5 and gives about 1.41.
    const float weighted = std::log2(ratio.x) + (std::log2(ratio.y) - std::log2(ratio.x)) * match_;
    return std::exp2(weighted);
}

void CanvasScaler::OnEnable() { RefreshCanvas(); }

void CanvasScaler::OnDisable() {
    // The canvas keeps the last factor it was given, so it is put back to 1 here.
    if (auto canvas = GetGameObject().GetComponent<Canvas>()) {
        canvas->SetScaleFactor(1.0f);
    }
}

void CanvasScaler::RefreshCanvas() {
    if (!IsActiveAndEnabled()) return;
    if (auto canvas = GetGameObject().GetComponent<Canvas>()) {
        canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
        canvas->Refresh();
    }
}

}  // namespace Engine::UI
