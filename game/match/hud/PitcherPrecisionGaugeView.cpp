#include "game/match/hud/PitcherPrecisionGaugeView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/tutorial/TutorialConfig.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "ui/widgets/animated/InfoBars.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;

namespace {

// The x angle, in degrees, of a rotation built the engine's way (z first, then x, then y).
float EulerX(const glm::quat& rotation) {
    const float sinX = 2.0F * (rotation.w * rotation.x - rotation.y * rotation.z);
    return glm::degrees(std::asin(std::clamp(sinX, -1.0F, 1.0F)));
}

// Without a configuration service the node defaults hold.
const GameplayParametersConfig& ParametersOrDefaults(const std::shared_ptr<GameplayParametersConfig>& parameters) {
    static const GameplayParametersConfig defaults;
    return parameters ? *parameters : defaults;
}

}  // namespace

void PitcherPrecisionGaugeView::HalvoranDescribeFields(
    Halvoran::Reflection::FieldListBuilder<PitcherPrecisionGaugeView>& fields) {
    HALVORAN_FIELD(canvasGroup);
    HALVORAN_FIELD(rootObject);
    HALVORAN_FIELD(incorrectThrowCross);
    HALVORAN_FIELD(rootRectTransform);
    HALVORAN_FIELD(gaugeArrow);
    HALVORAN_FIELD(gaugeBlink);
    HALVORAN_FIELD(shotEndLabel);
    HALVORAN_FIELD(perfectParticles);
    HALVORAN_FIELD(gaugeMaxRotation);
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(ballsController).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(tutorialData).NonPublic().Mark<Dalvo::DIInject>();
}

void PitcherPrecisionGaugeView::StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    diContainer.Fetch(*this, diContext, true);
    if (rootRectTransform) defaultGaugePosition = rootRectTransform->AnchoredPosition();
    if (const auto progression = diContainer.GetReference<Services::TutorialProgressionService>(diContext))
        tutorialConfig = progression->Config();
    if (const auto configs = diContainer.GetReference<GameplayConfigsProviderService>(diContext))
        gameplayParameters = configs->GameplayParameters();
    ResetBlink();
    KillFade();
}

void PitcherPrecisionGaugeView::Show(float duration) {
    timerUpdated = 0.0F;
    blockUpdate = false;
    if (rootObject) rootObject->SetActive(true);
    // Every pull's needle starts rising from its own point.
    gaugeFactor = gaugeTimer = ::Engine::Random::Value();
    KillFade();
    if (canvasGroup) {
        const auto group = canvasGroup;
        fadeTween = Tweening::To<float>([group] { return group ? group->Alpha() : 1.0F; },
                                        [group](float alpha) {
                                            if (group) group->SetAlpha(alpha);
                                        },
                                        1.0F, duration);
        fadeTween.SetTarget(group);
    }
    if (tutorialData) tutorialData->EnoughPrecisionStop = false;
}

void PitcherPrecisionGaugeView::Hide(float duration) {
    // The hold event asks for the hide on every update while the pull is too weak; starting the
    // fade again each time would keep it from ever reaching its end.
    if (fadingOut_ && fadeTween.IsActive()) return;
    KillFade();
    if (!canvasGroup) {
        HideImmediately();
        return;
    }
    const auto group = canvasGroup;
    fadeTween = Tweening::To<float>([group] { return group ? group->Alpha() : 0.0F; },
                                    [group](float alpha) {
                                        if (group) group->SetAlpha(alpha);
                                    },
                                    0.0F, duration);
    fadeTween.SetTarget(group).OnComplete([this] {
        // The finishing tween is no longer this gauge's to kill.
        fadeTween = {};
        fadingOut_ = false;
        HideImmediately();
    });
    fadingOut_ = true;
}

void PitcherPrecisionGaugeView::HideImmediately() {
    blockUpdate = false;
    if (canvasGroup) canvasGroup->SetAlpha(0.0F);
    if (rootObject) rootObject->SetActive(false);
    if (rootRectTransform) rootRectTransform->SetAnchoredPosition(defaultGaugePosition);
    if (shotEndLabel) {
        if (const auto label = shotEndLabel->LabelComponent()) label->SetColor(::Engine::Color{1.0F, 1.0F, 1.0F, 0.0F});
        shotEndLabel->GetTransform().SetLocalScale(glm::vec3(0.0F));
    }
    if (perfectParticles) perfectParticles->Clear();
    if (incorrectThrowCross) incorrectThrowCross->HideImmediately();
    ResetBlink();
    KillFade();
}

void PitcherPrecisionGaugeView::Clear() {
    tutorialData = nullptr;
    stateData = nullptr;
    tutorialConfig = nullptr;
    blockUpdate = false;
    if (rootRectTransform) rootRectTransform->SetAnchoredPosition(defaultGaugePosition);
    ResetBlink();
    KillFade();
}

bool PitcherPrecisionGaugeView::IsVisible() const { return rootObject && rootObject->ActiveInHierarchy(); }

void PitcherPrecisionGaugeView::UpdateIndicator(float powerFactor, float angle, float overPower) {
    (void)angle;
    if (blockUpdate) return;
    currentPower = powerFactor;
    currentOverPower = overPower;
    UpdateGaugeFactor(powerFactor);
    if (gaugeArrow) {
        const float z = 2.0F * gaugeMaxRotation * std::clamp(gaugeFactor, 0.0F, 1.0F) - gaugeMaxRotation;
        const float x = EulerX(gaugeArrow->LocalRotation());
        gaugeArrow->SetLocalRotation(::Engine::EulerRotation({x, 0.0F, z}));
    }
}

void PitcherPrecisionGaugeView::UpdateGaugeFactor(float powerFactor) {
    // Scaled time: slow motion slows the needle too.
    const float frameTime = ::Engine::Time::DeltaTime();
    timerUpdated = IsVisible() ? timerUpdated + frameTime : 0.0F;
    lastGaugeFactor = gaugeFactor;

    const glm::vec2 range = NeedleSpeedRange();
    gaugeTimer += frameTime * (range.x + std::clamp(powerFactor, 0.0F, 1.0F) * (range.y - range.x));
    // A triangle wave between 0 and 1.
    const float t = std::fmod(gaugeTimer, 2.0F);
    gaugeFactor = t > 1.0F ? 2.0F - t : t;

    ApplyTutorialStop();
}

glm::vec2 PitcherPrecisionGaugeView::NeedleSpeedRange() const {
    if (!ballsController || !ballsController->IsBallChosen()) return glm::vec2(0.0F);
    const auto ball = ballsController->GetChosenBall();
    if (!ball) return glm::vec2(0.0F);
    if (tutorialData && tutorialConfig &&
        (tutorialData->IsCurrentScenario(Services::TutorialProgressionService::PitcherScenarioId) || tutorialData->IsCurrentScenario(Services::TutorialProgressionService::AccuracyScenarioId))) {
        switch (ball->type) {
            case BowlingBallType::HEAVY: return tutorialConfig->GaugeFactorMinMaxHeavy;
            case BowlingBallType::FAST: return tutorialConfig->GaugeFactorMinMaxFast;
            case BowlingBallType::ACCURACY: return tutorialConfig->GaugeFactorMinMaxAccuracy;
        }
    }
    return ball->GaugeFactorMinMax();
}

void PitcherPrecisionGaugeView::ApplyTutorialStop() {
    if (!tutorialData || !tutorialConfig) return;
    if (!tutorialData->IsCurrentStep(TutorialStepIds::PitcherPull) && !tutorialData->IsCurrentStep(TutorialStepIds::PitcherArc) &&
        !tutorialData->IsCurrentStep(TutorialStepIds::PitcherPullAccuracy))
        return;
    const float perfect = ParametersOrDefaults(gameplayParameters).PerfectThrowPoint;
    if (tutorialData->EnoughPrecisionStop) {
        gaugeFactor = perfect;
    } else {
        const bool crossed = (lastGaugeFactor < perfect && perfect < gaugeFactor) ||
                             (lastGaugeFactor > perfect && perfect > gaugeFactor);
        const int attempts = stateData ? stateData->GetThrowAttempt(stateData->CurrentPlayerRoundIndex) : 0;
        if (crossed && (attempts > tutorialConfig->ForceTutorialGaugeTimerAfterAttempts ||
                        timerUpdated > tutorialConfig->TutorialStopTimeThreshold)) {
            tutorialData->EnoughPrecisionStop = true;
            gaugeFactor = perfect;
            if (precisionStopHandler_) precisionStopHandler_(true, true);
        }
    }
    const float threshold = tutorialConfig->TutorialPerfectThrowThreshold;
    tutorialData->EnoughPrecision = perfect - threshold < gaugeFactor && gaugeFactor < perfect + threshold;
}

void PitcherPrecisionGaugeView::ResetBlink() {
    if (!gaugeBlink) return;
    gaugeBlink->GetTransform().SetLocalScale(glm::vec3(1.0F));
    gaugeBlink->SetColor(::Engine::Color{1.0F, 1.0F, 1.0F, 1.0F});
}

void PitcherPrecisionGaugeView::KillFade() {
    fadeTween.Kill();
    fadeTween = {};
    fadingOut_ = false;
}

}  // namespace Game
