#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"

namespace Engine::UI {

// Sets the scale factor of the root canvas on its object from the screen size.
class CanvasScaler final : public Engine::Behaviour {
public:
    enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    // How a screen whose aspect differs from the reference is fitted: by a blend of width and
    // height (logarithmic, so that halving one and doubling the other cancel out), by the
    // smaller ratio (the whole reference stays visible) or by the larger one (the reference
    // fills the screen).
    enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    CanvasScaler() = default;

    ScaleMode UiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode mode);
    ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    const glm::vec2& ReferenceResolution() const { return referenceResolution_; }
    // Sides below 0.00001 are raised to it, so the ratios stay finite.
    void SetReferenceResolution(const glm::vec2& resolution);
    // 0 matches the width, 1 the height; clamped to that range.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    // The factor of the constant-pixel-size mode.
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value);

    // The canvas scale factor these settings give on a screen of this size in pixels.
    float ScaleFactorFor(const glm::vec2& screenSize) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshCanvas();

    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    glm::vec2 referenceResolution_{800.0f, 600.0f};
    float match_ = 0.0f;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace Engine::UI
