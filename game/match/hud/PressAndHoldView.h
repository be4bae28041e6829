#pragma once

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Game {

// The pulsing press-and-hold hint of the tutorial's pull steps. It fades in and out on unscaled
// time; while visible its background, arrows and glow pulse with a sine.
class PressAndHoldView : public ::Engine::Behaviour {
public:
    // Template fields.
    ::Engine::Ref<::Engine::UI::CanvasGroup> canvasGroup;
    ::Engine::Ref<::Engine::Transform> backgroundTransform;
    ::Engine::Ref<::Engine::Transform> arrowsTransform;
    ::Engine::Ref<::Engine::UI::Image> glowImage;
    float transitionAnimTime = 0.3F;
    float scaleArrowsAnimAmplitude = 0.15F;
    float scaleTransformAnimAmplitude = 0.05F;
    float maxGlowAlpha = 0.5F;
    float animationSpeed = 2.0F;
    float showingDelay = 1.0F;

    // The fade takes transitionAnimTime for a full change of alpha, less for a part of it; with
    // withDelay it starts after showingDelay.
    void UpdateVisibility(bool shouldBeVisible, bool withDelay, float targetAlpha);
    // One pulse step of the unscaled frame time; nothing while hidden.
    void UpdatePulse();
    void HideImmediately();
    void Clear();

    bool IsVisible() const { return isVisible; }

    HALVORAN_FIELDS(PressAndHoldView) {
        HALVORAN_FIELD(canvasGroup);
        HALVORAN_FIELD(backgroundTransform);
        HALVORAN_FIELD(arrowsTransform);
        HALVORAN_FIELD(glowImage);
        HALVORAN_FIELD(transitionAnimTime);
        HALVORAN_FIELD(scaleArrowsAnimAmplitude);
        HALVORAN_FIELD(scaleTransformAnimAmplitude);
        HALVORAN_FIELD(maxGlowAlpha);
        HALVORAN_FIELD(animationSpeed);
        HALVORAN_FIELD(showingDelay);
    }

protected:
    void Update() override { UpdatePulse(); }

private:
    void ApplyPulse(float amount);

    ::Engine::Tweening::Tween pressAndHoldTween;
    bool isVisible = false;
    float animTimer = 0.0F;
};

}  // namespace Game
