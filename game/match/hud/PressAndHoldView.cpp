/*
 * Runs two separate animations: a tween fades the group's alpha, and a sine stepped from Update
 * drives the pulse. isVisible gates only the pulse and changes at the call, not when the fade
 * ends, so the pulse stands still during a fade-out.
 */
#include "game/match/hud/PressAndHoldView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "game/match/hud/GroupFade.h"
#include "platform/engine/Time.h"
#include "ui/utils/ExtensionMethods.h"

namespace Game {

void PressAndHoldView::UpdateVisibility(bool shouldBeVisible, bool withDelay, float targetAlpha) {
    isVisible = shouldBeVisible;
    // The running fade is stopped first, so that two tweens never drive the same alpha.
    std::exchange(pressAndHoldTween, {}).Kill();
    if (!canvasGroup) return;
    // From alpha 0.5 to 1 with a transition time of 0.3 the fade lasts 0.15 seconds.
    const float duration = transitionAnimTime * std::abs(canvasGroup->Alpha() - targetAlpha);
    pressAndHoldTween = FadeGroup(canvasGroup, targetAlpha, duration);
    if (withDelay) pressAndHoldTween.SetDelay(showingDelay);
    pressAndHoldTween.SetIgnoreTimeScale();
}

void PressAndHoldView::UpdatePulse() {
    if (!isVisible) return;
    animTimer += ::Engine::Time::UnscaledDeltaTime();
    // Maps the sine from -1..1 to 0..1, so the parts only grow from their base scale. A timer at 0
    // starts halfway, at 0.5.
    const float wave = 0.5F + 0.5F * std::sin(animTimer * animationSpeed * std::numbers::pi_v<float>);
    ApplyPulse(std::clamp(wave, 0.0F, 1.0F));
}

void PressAndHoldView::HideImmediately() {
    isVisible = false;
    // A fade left running would write over the alpha of 0 set next.
    std::exchange(pressAndHoldTween, {}).Kill();
    if (canvasGroup) canvasGroup->SetAlpha(0.0F);
    animTimer = 0.0F;
    ApplyPulse(0.0F);
}

void PressAndHoldView::Clear() { std::exchange(pressAndHoldTween, {}).Complete(true); }

void PressAndHoldView::ApplyPulse(float amount) {
    if (backgroundTransform) backgroundTransform->SetLocalScale(glm::vec3(1.0F + scaleTransformAnimAmplitude * amount));
    if (arrowsTransform) arrowsTransform->SetLocalScale(glm::vec3(1.0F + scaleArrowsAnimAmplitude * amount));
    if (glowImage) Halvoran::UI::Utils::ExtensionMethods::SetAlpha(*glowImage, maxGlowAlpha * amount);
}

}  // namespace Game
