/*
 * Shows the pull-back selector: a ball dragged from its rest position, a trail stretched to it,
 * and particles when the pull has the perfect length. Initialize records the rest position, and
 * later distances and resets are measured from it, so it must run before the other calls.
 * UpdateBallPosition is the central path: it moves the ball, turns and stretches the trail,
 * derives a power factor from the distance and passes that to the particle logic. Show and
 * SetCircleVisibility share the group's alpha, which tells them whether the selector is already on
 * screen.
 */
#include "game/match/hud/PitcherPowerSelectorView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "framework/facade/audio/IAudioService.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/hud/GroupFade.h"
#include "platform/engine/Transform.h"
#include "ui/utils/MathUtility.h"
#include "ui/widgets/animated/InfoBars.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;

namespace {

// Alphas count as equal within the engine's float tolerance.
bool AlphaIs(float alpha, float target) {
    // The tolerance grows with the larger value, with a tiny floor. For 1 and 0.9999995 it is
    // about 0.000001, so they count as equal. For 0 and 0 the floor is what makes the strict
    // comparison below succeed. Against 0, even an alpha of 0.001 counts as different.
    const float tolerance = std::max(1e-6F * std::max(std::abs(alpha), std::abs(target)),
                                     8.0F * std::numeric_limits<float>::min());
    return std::abs(alpha - target) < tolerance;
}

void SetImageAlpha(const ::Engine::Ref<::Engine::UI::Image>& image, float alpha) {
    if (!image) return;
    // The colour is read back first so that the image keeps its tint and only its alpha changes.
    auto color = image->Color();
    color.a = alpha;
    image->SetColor(color);
}

}  // namespace

void PitcherPowerSelectorView::HalvoranDescribeFields(
    Halvoran::Reflection::FieldListBuilder<PitcherPowerSelectorView>& fields) {
    HALVORAN_FIELD(canvasGroup);
    HALVORAN_FIELD(circleCanvasGroup);
    HALVORAN_FIELD(rootObject);
    HALVORAN_FIELD(incorrectThrowCross);
    HALVORAN_FIELD(ballTrail);
    HALVORAN_FIELD(aimingBall);
    HALVORAN_FIELD(aimingImages);
    HALVORAN_FIELD(perfectAimBurstParticles);
    HALVORAN_FIELD(perfectAimLoopParticles);
    HALVORAN_FIELD(powerPerfectThreshold);
    HALVORAN_FIELD(powerFactorThreshold);
    HALVORAN_FIELD(perfectAimingThreshold);
    HALVORAN_FIELD(showingAnimationTime);
    HALVORAN_FIELD(burstDisappearingSpeedupFactor);
    HALVORAN_FIELD(audio).NonPublic().Mark<Dalvo::DIInject>();
}

void PitcherPowerSelectorView::Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    diContainer.Fetch(*this, diContext, true);
    // Taken from the ball's current place, so the ball must be at rest when this runs.
    if (aimingBall) initialBallPosition = aimingBall->AnchoredPosition();
}

void PitcherPowerSelectorView::Show(bool showCircle) {
    // An earlier fade is stopped first, so that two tweens never write the same alpha.
    showTween.Kill();
    showTween = {};
    if (rootObject) rootObject->SetActive(true);
    // Comes before the fade below is created, because it reads the group's alpha to find out
    // whether the selector is still invisible.
    SetCircleVisibility(showCircle);
    if (canvasGroup) showTween = FadeGroup(canvasGroup, 1.0F, showingAnimationTime).OnComplete([this] { showTween = {}; });
    UpdateBallPosition(initialBallPosition);
    // Follows the ball reset because UpdateBallPosition can itself start the particles if the
    // resting power factor lies in the perfect range.
    DisableParticles();
}

void PitcherPowerSelectorView::SetCircleVisibility(bool show) {
    circleTween.Kill();
    circleTween = {};
    if (!circleCanvasGroup) return;
    const float target = show ? 1.0F : 0.0F;
    // While the whole selector is invisible the circle can jump straight to its value, as nobody
    // sees it. Otherwise it fades in half the showing time, for example 0.2 seconds when
    // showingAnimationTime is 0.4.
    if (!canvasGroup || AlphaIs(canvasGroup->Alpha(), 0.0F)) circleCanvasGroup->SetAlpha(target);
    else circleTween = FadeGroup(circleCanvasGroup, target, showingAnimationTime * 0.5F);
}

// True only at full alpha, so it stays false while the fade-in is still running.
bool PitcherPowerSelectorView::IsVisible() const { return canvasGroup && AlphaIs(canvasGroup->Alpha(), 1.0F); }

void PitcherPowerSelectorView::HideImmediately() {
    if (canvasGroup) canvasGroup->SetAlpha(0.0F);
    if (circleCanvasGroup) circleCanvasGroup->SetAlpha(0.0F);
    if (rootObject) rootObject->SetActive(false);
    if (incorrectThrowCross) incorrectThrowCross->HideImmediately();
    DisableParticles();
    UpdateBallPosition(initialBallPosition);
}

// Stops the fades and leaves the alphas where they stand. The completion callback of showTween
// captures this, so call it before the selector is destroyed.
void PitcherPowerSelectorView::Clear() {
    showTween.Kill();
    showTween = {};
    circleTween.Kill();
    circleTween = {};
}

void PitcherPowerSelectorView::ShowIncorrectThrow(std::function<void()> callback, bool hideUi) {
    // Runs once the cross has finished. The selector is shown again with the ball at rest before
    // the caller's callback, which may therefore rely on the reset state. hideUi leaves out the
    // circle only.
    const auto finished = [this, callback = std::move(callback), hideUi] {
        Show(!hideUi);
        if (callback) callback();
    };
    if (audio) audio->Play(IncorrectInputSound);
    // Without a cross the callback runs at once, before this method returns.
    if (incorrectThrowCross) incorrectThrowCross->Show(finished, true, 0.0F);
    else finished();
}

void PitcherPowerSelectorView::UpdateBallPosition(const glm::vec2& position) {
    if (aimingBall) aimingBall->SetAnchoredPosition(position);
    if (ballTrail) {
        // The trail stays anchored at its own position and reaches to the ball. An offset of (3,
        // -4) gives it a length of 5, while its width is kept.
        const glm::vec2 delta = position - ballTrail->AnchoredPosition();
        const float angle = Halvoran::UI::Utils::MathUtility::CalculateAngleFromVectorDown(delta);
        ballTrail->GetTransform().SetLocalRotation(::Engine::EulerRotation({0.0F, 0.0F, angle}));
        ballTrail->SetSizeDelta({ballTrail->SizeDelta().x, glm::length(delta)});
    }
    UpdateAimingParticles(GetPowerFactor(position));
}

float PitcherPowerSelectorView::GetPowerFactor(const glm::vec2& position) const {
    // Zero means a perfect pull, negative too short and positive too long; the direction of the
    // pull plays no part. With thresholds of 100 and 50, a distance of 125 gives 0.5, 160 is
    // clamped from 1.2 to 1 and 25 from -1.5 to -1. The divisor has to be positive for these signs
    // to hold.
    return std::clamp((glm::length(position - initialBallPosition) - powerPerfectThreshold) / powerFactorThreshold,
                      -1.0F, 1.0F);
}

void PitcherPowerSelectorView::UpdateAimingParticles(float powerFactor) {
    const bool perfect = -perfectAimingThreshold <= powerFactor && powerFactor <= perfectAimingThreshold;
    // areParticlesPlayed acts as a latch: the effects start on entering the perfect range, not on
    // every move within it, and leaving the range arms them again.
    if (perfect && !areParticlesPlayed) {
        // A new burst waits until the particles of the last one have gone. The speed is set back
        // to normal because leaving the range may have raised it.
        if (perfectAimBurstParticles && perfectAimBurstParticles->ParticleCount() == 0) {
            perfectAimBurstParticles->SetSimulationSpeed(1.0F);
            perfectAimBurstParticles->Play();
        }
        if (perfectAimLoopParticles && !perfectAimLoopParticles->IsPlaying()) perfectAimLoopParticles->Play();
        areParticlesPlayed = true;
    } else if (!perfect) {
        // Remaining burst particles are played faster so that they vanish soon after the ball
        // leaves the perfect range.
        if (areParticlesPlayed && perfectAimBurstParticles)
            perfectAimBurstParticles->SetSimulationSpeed(burstDisappearingSpeedupFactor);
        areParticlesPlayed = false;
    }
    shouldPlayParticles = perfect;
}

void PitcherPowerSelectorView::DisableParticles() {
    shouldPlayParticles = areParticlesPlayed = false;
    if (perfectAimBurstParticles) perfectAimBurstParticles->Stop();
    if (perfectAimLoopParticles) perfectAimLoopParticles->Stop();
}

void PitcherPowerSelectorView::SetAimingImagesActive(int count) {
    // Lights the first count images and clears the others; a count above the list size lights them
    // all. The index is cast to int so that a negative count clears everything instead of turning
    // into a huge unsigned number.
    for (std::size_t i = 0; i < aimingImages.size(); ++i)
        SetImageAlpha(aimingImages[i], static_cast<int>(i) < count ? 1.0F : 0.0F);
}

// The aiming images run in a different order from the targets around the circle.
void PitcherPowerSelectorView::SetUniqueAimingImageActive(int index) {
    static constexpr int ImageOfTarget[] = {4, 2, 0, 1, 3};
    for (const auto& image : aimingImages) SetImageAlpha(image, 0.0F);
    // Target 3 lights image 1, for example. An index outside 0 to 4 falls back to image 0, the
    // same one as target 2. If the template lists too few images, the check below leaves them all
    // dark.
    const int image = index >= 0 && index < 5 ? ImageOfTarget[index] : 0;
    if (image < static_cast<int>(aimingImages.size())) SetImageAlpha(aimingImages[image], 1.0F);
}

}  // namespace Game
