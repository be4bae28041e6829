/*
 * Chooses which throw targets are offered and spreads the selection between the two that lie
 * around the aim. The tutorial step comes first in that choice, then the chosen ball's focus
 * ability, and the resulting number of targets is passed on to the power selector's aiming images.
 * On each update of a pull, UpdateSelection resets the active targets, finds the nearest and
 * second nearest through Evaluate, and weights them by distance. A separate info view scales a
 * label in and out and swaps its text in mid-squash.
 */
#include "game/match/hud/PitcherThrowTypeSelectorView.h"

#include <cmath>

#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/hud/GroupFade.h"
#include "game/match/hud/PitcherPowerSelectorView.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "localization/components/LocalizedLabels.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;

namespace {

// A difference of 0 counts as positive.
bool IsNegative(float value) { return value < 0.0F; }

}  // namespace

void PitcherThrowTypeSelectorView::HalvoranDescribeFields(
    Halvoran::Reflection::FieldListBuilder<PitcherThrowTypeSelectorView>& fields) {
    HALVORAN_FIELD(canvasGroup);
    HALVORAN_FIELD(rootObject);
    HALVORAN_FIELD(showingAnimationTime);
    HALVORAN_FIELD(pitcherThrowTypeViews);
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(tutorialData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(ballsController).NonPublic().Mark<Dalvo::DIInject>();
}

void PitcherThrowTypeSelectorView::Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext,
                                              PitcherPowerSelectorView* powerSelector) {
    // Comes before UpdateThrowTypeViews, which reads the injected ball controller and tutorial
    // data.
    diContainer.Fetch(*this, diContext, true);
    // A plain pointer that this view doesn't own; it may be null, and otherwise must stay valid
    // while targets are being refreshed.
    powerSelector_ = powerSelector;
    ballsConfig = nullptr;
    if (const auto configs = diContainer.GetReference<GameplayConfigsProviderService>(diContext))
        ballsConfig = configs->BallsConfig();
    UpdateThrowTypeViews();
    // Turns every target on, whatever was chosen just above; Show and RefreshAvailableThrows
    // choose again.
    for (const auto& view : pitcherThrowTypeViews)
        if (view) view->SetActive(true);
}

void PitcherThrowTypeSelectorView::Show(bool withAnimation) {
    // Ends an earlier fade first, so it can't go on changing the alpha set below.
    showTween.Kill();
    showTween = {};
    if (rootObject) rootObject->SetActive(true);
    if (canvasGroup) {
        if (withAnimation) {
            showTween = FadeGroup(canvasGroup, 1.0F, showingAnimationTime);
            showTween.OnComplete([this] { showTween = {}; });
        } else {
            canvasGroup->SetAlpha(1.0F);
        }
    }
    // The tutorial step or the chosen ball may have changed since the last show, so the targets
    // are chosen anew.
    UpdateThrowTypeViews();
}

void PitcherThrowTypeSelectorView::HideImmediately() {
    if (canvasGroup) canvasGroup->SetAlpha(0.0F);
    if (rootObject) rootObject->SetActive(false);
}

void PitcherThrowTypeSelectorView::Clear() {
    showTween.Kill();
    showTween = {};
}

void PitcherThrowTypeSelectorView::RefreshAvailableThrows() { UpdateThrowTypeViews(); }

// An index that matches no target, such as -1, turns all of them off.
void PitcherThrowTypeSelectorView::OnlyTarget(int index) {
    for (std::size_t i = 0; i < pitcherThrowTypeViews.size(); ++i)
        if (pitcherThrowTypeViews[i]) pitcherThrowTypeViews[i]->SetActive(static_cast<int>(i) == index);
}

void PitcherThrowTypeSelectorView::UpdateThrowTypeViews() {
    const auto stepIs = [this](const char* id) { return tutorialData && tutorialData->IsCurrentStep(id); };
    // Stays false when the controller, the ball, the configuration or the ball's entry is missing,
    // which leads to the full set of targets below.
    bool canFocus = false;
    if (ballsController && ballsController->IsBallChosen() && ballsConfig)
        if (const auto ball = ballsController->GetChosenBall())
            if (const auto* parameters = ballsConfig->FindBallParameters(ball->type)) canFocus = parameters->canFocus;

    if (stepIs(TutorialStepIds::PitcherPull) || stepIs(TutorialStepIds::PitcherPullAccuracy)) {
        OnlyTarget(CentreTarget);
    } else if (stepIs(TutorialStepIds::PitcherArc)) {
        OnlyTarget(LeftOfCentre);
    } else if (canFocus) {
        OnlyTarget(CentreTarget);
    } else {
        // Everything goes off first, so targets other than the three named ones stay hidden. The
        // size check allows for a template with fewer entries.
        OnlyTarget(-1);
        for (const int index : {CentreTarget, LeftOfCentre, RightOfCentre})
            if (index < static_cast<int>(pitcherThrowTypeViews.size()) && pitcherThrowTypeViews[index])
                pitcherThrowTypeViews[index]->SetActive(true);
    }

    int count = 0;
    int only = -1;
    for (std::size_t i = 0; i < pitcherThrowTypeViews.size(); ++i) {
        const auto& view = pitcherThrowTypeViews[i];
        // Looks at each target's own flag and not at its parents, so the count also holds while
        // the whole selector is hidden.
        if (!view || !view->GetGameObject().ActiveSelf()) continue;
        ++count;
        only = static_cast<int>(i);
    }
    if (!powerSelector_) return;
    // A single target needs the image that belongs to its index; a plain count of 1 would show the
    // first image, whichever target is on offer.
    if (count == 1) powerSelector_->SetUniqueAimingImageActive(only);
    else powerSelector_->SetAimingImagesActive(count);
}

void PitcherThrowTypeSelectorView::UpdateSelection(float powerFactor, float positionAngle, float overPower) {
    const float aim = positionAngle;
    nearestThrowTypeView = nullptr;
    secondNearestThrowTypeView = nullptr;
    nearestDistance = secondNearestDistance = std::numeric_limits<float>::max();
    for (const auto& view : pitcherThrowTypeViews) {
        if (!view || !view->IsActive()) continue;
        // Clears the weight of every active target, since only the nearest and perhaps the second
        // receive one below.
        view->UpdateSelection(0.0F, 0.0F, 0.0F);
        Evaluate(view, view->positionAngle, aim);
        // A double-sided target also competes at its mirrored angle, so one view can be measured
        // twice in a pass.
        if (view->ShouldCheckDoubleSided(aim)) Evaluate(view, -view->positionAngle, aim);
    }
    // With a single candidate both roles fall to the same view, which then gets the full weight.
    if (!secondNearestThrowTypeView) secondNearestThrowTypeView = nearestThrowTypeView;
    if (!nearestThrowTypeView) return;

    const auto& nearest = nearestThrowTypeView;
    const auto& second = secondNearestThrowTypeView;
    const float n = nearest->GetPositionAngle(aim);
    const float s = second->GetPositionAngle(aim);
    const bool between = std::min(n, s) <= aim && aim <= std::max(n, s);
    const float toNearest = std::abs(n - aim);
    const float toSecond = std::abs(s - aim);
    // The weight is shared only when the aim lies between two different targets. The sum test
    // avoids a division by zero when both sit exactly on the aim.
    if (nearest != second && between && toNearest + toSecond > 0.0F) {
        // The weights add up to 1 and the closer target gets more. For targets at 0 and 30 and an
        // aim of 10, the distances are 10 and 20, giving about 0.67 and 0.33.
        nearest->UpdateSelection(1.0F - toNearest / (toNearest + toSecond), powerFactor, overPower);
        second->UpdateSelection(1.0F - toSecond / (toNearest + toSecond), powerFactor, overPower);
    } else {
        nearest->UpdateSelection(1.0F, powerFactor, overPower);
    }
}

// Feeds one candidate into the running pair of nearest and second nearest. The result builds up
// over the calls, so UpdateSelection has to empty both before the first one.
void PitcherThrowTypeSelectorView::Evaluate(const ::Engine::Ref<PitcherThrowTypeView>& view, float angle, float aim) {
    const float distance = std::abs(angle - aim);
    if (!nearestThrowTypeView) {
        nearestThrowTypeView = view;
        nearestDistance = distance;
    } else if (distance < nearestDistance) {
        // The former nearest moves down to second place before it is replaced.
        secondNearestThrowTypeView = nearestThrowTypeView;
        secondNearestDistance = nearestDistance;
        nearestThrowTypeView = view;
        nearestDistance = distance;
    } else if (secondNearestThrowTypeView && distance < secondNearestDistance) {
        if (IsValidForSecond(view, aim)) {
            secondNearestThrowTypeView = view;
            secondNearestDistance = distance;
        }
    } else if (secondNearestThrowTypeView && distance > secondNearestDistance) {
        // A farther candidate can still win when the present second lies on the wrong side. With
        // an aim of 10, a nearest target at 0 and a second at -5, a candidate at 30 takes over
        // although it is farther away.
        if (!IsValidForSecond(secondNearestThrowTypeView, aim)) {
            secondNearestThrowTypeView = view;
            secondNearestDistance = distance;
        }
    } else if (!secondNearestThrowTypeView) {
        // The first runner-up is taken without a side check; later candidates can displace it
        // through the branches above.
        secondNearestThrowTypeView = view;
        secondNearestDistance = distance;
    }
}

// The second target must lie on the same side of the nearest one as the aim.
bool PitcherThrowTypeSelectorView::IsValidForSecond(const ::Engine::Ref<PitcherThrowTypeView>& candidate,
                                                    float aim) const {
    const float n = nearestThrowTypeView->GetPositionAngle(aim);
    float c = candidate->GetPositionAngle(aim);
    // The same view can be its own second only through its mirrored angle, so the sign is flipped.
    if (candidate == nearestThrowTypeView) c = -c;
    // With the nearest at 0 and the aim at 10, a candidate at 30 gives -30 and -10, the same sign,
    // and is valid; one at -30 gives 30 and is not.
    return IsNegative(n - c) == IsNegative(n - aim);
}

::Engine::Ref<::Engine::UI::RectTransform> PitcherThrowTypeSelectorView::GetThrowTypeRect(int index) const {
    if (index < 0 || index >= static_cast<int>(pitcherThrowTypeViews.size()) || !pitcherThrowTypeViews[index])
        return nullptr;
    return pitcherThrowTypeViews[index]->GetGameObject().GetComponent<::Engine::UI::RectTransform>();
}

void PitcherThrowTypeInfoView::HalvoranDescribeFields(
    Halvoran::Reflection::FieldListBuilder<PitcherThrowTypeInfoView>& fields) {
    HALVORAN_FIELD(throwInfoTransform);
    HALVORAN_FIELD(throwInfoLabel);
    HALVORAN_FIELD(throwInfoTransformFadeTime);
    HALVORAN_FIELD(throwTypeChangeFadeTime);
}

void PitcherThrowTypeInfoView::HideImmediately() {
    // Stops the running tweens first; a scale-in still under way would bring the label back after
    // the line below.
    Clear();
    if (throwInfoTransform) throwInfoTransform->SetLocalScale(glm::vec3(0.0F));
}

void PitcherThrowTypeInfoView::Clear() {
    changeThrowTypeSequence.Kill();
    changeThrowTypeSequence = {};
    transitionTween.Kill();
    transitionTween = {};
}

void PitcherThrowTypeInfoView::Show() {
    const float present = throwInfoTransform ? throwInfoTransform->LocalScale().x : 0.0F;
    // Takes only the time for the part still missing, so the speed stays even when a hide is
    // interrupted. With a fade time of 0.4 s and a scale of 0.75, the rest takes 0.1 s.
    ScaleTo(1.0F, throwInfoTransformFadeTime * (1.0F - present));
}

void PitcherThrowTypeInfoView::Hide() {
    const float present = throwInfoTransform ? throwInfoTransform->LocalScale().x : 0.0F;
    ScaleTo(0.0F, throwInfoTransformFadeTime * present);
}

void PitcherThrowTypeInfoView::ScaleTo(float target, float seconds) {
    transitionTween.Kill();
    transitionTween = {};
    if (!throwInfoTransform) return;
    if (seconds <= 0.0F) {
        throwInfoTransform->SetLocalScale(glm::vec3(target));
        return;
    }
    // Ignores the time scale, so slow motion doesn't slow the label down.
    transitionTween = Tweening::Scale(throwInfoTransform, glm::vec3(target), seconds).SetIgnoreTimeScale();
}

void PitcherThrowTypeInfoView::UpdateInfo(const std::string& bowlingBallThrowType) {
    // Repeated calls with the same type end here, so an update loop doesn't restart the animation.
    if (bowlingBallThrowType == currentThrowLabel) return;
    currentThrowLabel = bowlingBallThrowType;
    changeThrowTypeSequence.Kill();
    changeThrowTypeSequence = {};
    if (!throwInfoLabel) return;
    const auto labelTransform = ::Engine::Ref<::Engine::Transform>::From(&throwInfoLabel->GetTransform());
    const auto label = throwInfoLabel;
    changeThrowTypeSequence = Tweening::NewSequence();
    // The label is squashed flat, gets its new text while its height is zero, and opens again, so
    // the swap itself isn't seen. The callback holds its own copies of the reference and the key.
    changeThrowTypeSequence.Append(Tweening::Scale(labelTransform, {1.0F, 0.0F, 1.0F}, throwTypeChangeFadeTime))
        .AppendCallback([label, bowlingBallThrowType] {
            if (label) label->Text().SetLocalizedStringKey(bowlingBallThrowType);
        })
        .Append(Tweening::Scale(labelTransform, {1.0F, 1.0F, 1.0F}, throwTypeChangeFadeTime));
    changeThrowTypeSequence.SetIgnoreTimeScale().OnComplete([this] { changeThrowTypeSequence = {}; });
}

}  // namespace Game
