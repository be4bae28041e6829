/*
 * Draws the current tutorial step by reading the shared tutorial data at each step change and
 * handing its settings to the message bar, fade, continue button, hold hint and hand. StartGame
 * has to run first: it wipes the old state, then fetches the match's objects and keeps the canvas.
 * During a pull, OnPitcherPowerUpdated changes the message and the hand within the same step.
 * Widgets and injected objects are tested before use, so a missing one costs only its own part of
 * the display. Running tweens are kept in members, so that each can be ended before another takes
 * its place.
 */
#include "game/match/hud/GameTutorialWindowView.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "base/text/Format.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/tutorial/TutorialConfig.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/hud/GameAnimatedHandView.h"
#include "game/match/hud/ITutorialFadeTargetSource.h"
#include "game/match/hud/PressAndHoldView.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinsController.h"
#include "localization/components/LocalizedLabels.h"
#include "localization/components/LocalizedTextExtensions.h"
#include "platform/engine/Screen.h"
#include "ui/utils/ExtensionMethods.h"
#include "ui/widgets/animated/InfoBars.h"
#include "ui/widgets/tutorial/ConfigurableScreenFade.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;
using ::Engine::UI::RectTransform;

namespace {

// The rack index of the pin the accuracy lesson's aim step circles.
constexpr int RotationAccuracyPin = 5;
// Ten quarter turns of the sine: the angle in ScorePoints runs to 10 * pi / 2 = 5 pi, which gives
// five half swings in one punch.
constexpr int PunchVibrato = 10;

// The steps in which the strength and aim of a pull change the message and the hand.
bool IsPullStep(const GameplayTutorialData& data) {
    return data.IsCurrentStep(TutorialStepIds::PitcherPull) || data.IsCurrentStep(TutorialStepIds::PitcherArc) ||
           data.IsCurrentStep(TutorialStepIds::PitcherPullAccuracy);
}

// The steps whose own action starts only once the arena's intro is over.
bool WaitsForIntro(const GameplayTutorialData& data) {
    // A match here makes OnIntroEnd return true, on which the window fires its step-updated event.
    // A new step that has to wait for the intro must be added to this list.
    for (const char* id : {TutorialStepIds::PitcherChooseHeavy, "PitcherChooseFast", "PitcherSplit",
                           TutorialStepIds::PitcherWaitForPoints})
        if (data.IsCurrentStep(id)) return true;
    return false;
}

}  // namespace

void GameTutorialWindowView::HalvoranDescribeFields(
    Halvoran::Reflection::FieldListBuilder<GameTutorialWindowView>& fields) {
    HALVORAN_FIELD(screenFade);
    HALVORAN_FIELD(pressAndHoldView);
    HALVORAN_FIELD(topMessage);
    HALVORAN_FIELD(continueButton);
    HALVORAN_FIELD(skipTutorialButton);
    HALVORAN_FIELD(animatedHandView);
    HALVORAN_FIELD(scoreUI);
    HALVORAN_FIELD(scoreTitleLabel);
    HALVORAN_FIELD(scoreText);
    HALVORAN_FIELD(buttonAnimTime);
    HALVORAN_FIELD(punchScale);
    HALVORAN_FIELD(punchTime);
    // The marked fields are the ones StartGame fetches from the container. The configuration and
    // the canvas are not listed, because StartGame sets them by hand.
    HALVORAN_FIELD(tutorialData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(pinsController).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(ballsController).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(fadeTargets).NonPublic().Mark<Dalvo::DIInject>();
}

void GameTutorialWindowView::StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext,
                                       ::Engine::Ref<::Engine::UI::Canvas> canvas) {
    // Must come before the fetch: Clear nulls tutorialData and would otherwise throw away the data
    // just injected.
    Clear();
    diContainer.Fetch(*this, diContext, true);
    // Reset first, so that without a progression service the defaults apply and not the
    // configuration of an earlier match.
    tutorialConfig = nullptr;
    if (const auto progression = diContainer.GetReference<Services::TutorialProgressionService>(diContext))
        tutorialConfig = progression->Config();
    canvas_ = std::move(canvas);
}

const GameTutorialStepData* GameTutorialWindowView::CurrentStep() const {
    return tutorialData ? tutorialData->currentStep() : nullptr;
}

void GameTutorialWindowView::OnTutorialStepUpdated() {
    const auto* step = CurrentStep();
    // Returns before touching a widget, so whatever was drawn last stays on the screen.
    if (!step) return;
    if (topMessage) {
        if (step->MessageLocaleKey.empty())
            topMessage->Hide();
        else
            topMessage->Show(step->MessageLocaleKey, true, step->topMessageChangeToMid);
    }
    UpdateFade(*step);
    UpdateContinueButton(step->ContinueButton);
    if (pressAndHoldView)
        pressAndHoldView->UpdateVisibility(step->PressAndHold, step->PressAndHold, step->PressAndHold ? 1.0F : 0.0F);
    UpdateAnimatedHand(*step);
}

void GameTutorialWindowView::UpdateFade(const GameTutorialStepData& step) {
    if (!screenFade) return;
    // The HUD is asked for a control only when the step wants a fade; otherwise an empty target
    // goes out with alpha 0.
    const auto target = step.ScreenFade ? FadeTarget() : ::Engine::Ref<RectTransform>{};
    ::Engine::Ref<::Engine::GameObject> holeObject;
    // If the ball cannot be found, holeObject stays empty and the fade falls back to the HUD's
    // target, with the step's frame offset.
    if (step.ID == TutorialStepIds::PitcherChooseHeavy)
        holeObject = BallModel(static_cast<int>(BowlingBallType::HEAVY));
    else if (step.ID == "PitcherChooseFast")
        holeObject = BallModel(static_cast<int>(BowlingBallType::FAST));
    ::Engine::Ref<::Engine::GameObject> secondObject;
    // The aim step also marks a pin. Without the controller or the pin, secondObject stays empty
    // and the second fade call is left out.
    if (step.ID == TutorialStepIds::PitcherRotationAccuracy && pinsController)
        if (const auto pin = pinsController->GetPin(RotationAccuracyPin))
            secondObject = ::Engine::Ref<::Engine::GameObject>::From(&pin->GetGameObject());

    const float alpha = step.ScreenFade ? 1.0F : 0.0F;
    // A step about a ball cuts its hole around the ball even where the HUD names a control.
    if (holeObject)
        screenFade->UpdateFade(RectOf(holeObject), step.ScreenFade, alpha);
    else
        screenFade->UpdateFade(target, step.ScreenFade, alpha, step.FrameOffset);
    if (secondObject) screenFade->UpdateFade2(RectOf(secondObject));
    screenFade->UpdateHand(step.HasHand, step.HandAnchorMin, step.HandAnchorMax);
}

void GameTutorialWindowView::UpdateContinueButton(bool shown) {
    // The member is emptied before the old tween is finished, so two tweens never drive the button
    // at once and the new one starts from a settled scale.
    std::exchange(buttonTween, {}).Complete(true);
    ScaleButton(continueButton, shown ? 1.0F : 0.0F, buttonAnimTime, buttonTween);
}

void GameTutorialWindowView::UpdateAnimatedHand(const GameTutorialStepData& step) {
    if (!animatedHandView) return;
    // Empty for a step that has no ball of its own; the hand view is then given no start object.
    const auto start = StepBallModel(step.ID);
    const auto end = step.HasAnimatedHand ? FadeTarget() : ::Engine::Ref<RectTransform>{};
    glm::vec2 offset{0.0F};
    // The positioning step shows the ball's way to the left, a share of the screen's width.
    if (step.ID == TutorialStepIds::PitcherPosition)
        offset.x = static_cast<float>(::Engine::Screen::Width()) / -2.5F;
    animatedHandView->UpdateHand(step.HasAnimatedHand, start, end, offset, step.HasHandWithBallShade);
}

void GameTutorialWindowView::OnPitcherPowerUpdated(bool enoughPower, bool enoughPrecision) {
    if (!tutorialData) return;
    // Power reports count only in the two scenarios named here and, within them, only in a pull
    // step. Outside these the display is left alone.
    if (!tutorialData->IsCurrentScenario(Services::TutorialProgressionService::PitcherScenarioId) &&
        !tutorialData->IsCurrentScenario(Services::TutorialProgressionService::AccuracyScenarioId))
        return;
    if (!IsPullStep(*tutorialData)) return;
    const auto* step = CurrentStep();
    // A weak pull brings back the hand and the step's first message, whatever the precision. A
    // strong and precise pull shows the second message, and a strong but imprecise one blanks the
    // text.
    if (!enoughPower) {
        UpdateAnimatedHand(*step);
        if (topMessage) topMessage->ChangeText(step->MessageLocaleKey, true);
        return;
    }
    // Done before the message bar is tested, so the hand goes away even when there is no bar.
    HideHand();
    if (!topMessage) return;
    if (enoughPrecision)
        topMessage->ChangeText(step->SecondMessageLocaleKey, true);
    else
        topMessage->ChangeText({}, true);
}

bool GameTutorialWindowView::SkipButtonEnabled() const {
    // Without a configuration the answer is the default member value of a fresh TutorialConfig, so
    // the default is kept in one place.
    return tutorialConfig ? tutorialConfig->EnableSkipTutorialButton : TutorialConfig{}.EnableSkipTutorialButton;
}

void GameTutorialWindowView::OnIntroStart() {
    if (!SkipButtonEnabled() || !skipTutorialButton) return;
    // Made active at scale 0, so the button is present but invisible until OnIntroEnd grows it to
    // 1.
    skipTutorialButton->GetGameObject().SetActive(true);
    skipTutorialButton->SetLocalScale(glm::vec3(0.0F));
}

bool GameTutorialWindowView::OnIntroEnd() {
    // Draws the step again now that the intro is over, before the caller learns whether to fire
    // its event.
    OnTutorialStepUpdated();
    if (SkipButtonEnabled()) {
        std::exchange(skipButtonTween, {}).Complete(true);
        ScaleButton(skipTutorialButton, 1.0F, buttonAnimTime, skipButtonTween);
    }
    return tutorialData && WaitsForIntro(*tutorialData);
}

void GameTutorialWindowView::ActivateScoreUI() {
    // A repeated call must not get through: it would restart the slide and set the shown points
    // back to 0. DeactivateScoreUI clears the flag for the next activation.
    if (scoreUiActive_ || !scoreUI) return;
    scoreUiActive_ = true;
    scoreUI->GetGameObject().SetActive(true);
    const int target = tutorialConfig ? tutorialConfig->TutorialPointsToAchieve : TutorialConfig{}.TutorialPointsToAchieve;
    if (scoreTitleLabel)
        Halvoran::Localization::LocalizedTextExtensions::SetTextRawParams(
            *scoreTitleLabel, ScoreTitleKey, {Halvoran::Text::ToInvariantString(Halvoran::Text::FormatArg(target))});
    // The panel starts at double size and shrinks to 1 while it slides.
    scoreUI->SetLocalScale(glm::vec3(2.0F));
    // The lambdas capture this copy of the reference instead of the view, and test it at each
    // call, so the tween does not depend on the view's lifetime.
    const auto panel = scoreUI;
    std::exchange(scoreTween_, {}).Kill();
    auto sequence = Tweening::NewSequence();
    sequence.Append(Tweening::To<float>([panel] { return panel ? panel->AnchoredPosition().x : 0.0F; },
                                        [panel](float x) {
                                            if (!panel) return;
                                            // Reads the position afresh and changes only x, so y
                                            // keeps whatever value it has.
                                            auto position = panel->AnchoredPosition();
                                            position.x = x;
                                            panel->SetAnchoredPosition(position);
                                        },
                                        ScorePanelX, ScorePanelMoveTime));
    // Join runs the scaling alongside the slide, and both take ScorePanelMoveTime, so they end
    // together.
    sequence.Join(Tweening::Scale(panel, glm::vec3(1.0F), ScorePanelMoveTime));
    sequence.SetTarget(panel);
    scoreTween_ = sequence;
    // Fills the label at once, for example with "0/20" for a target of 20, so no text from an
    // earlier activation is left.
    ScorePoints(0);
}

void GameTutorialWindowView::DeactivateScoreUI() {
    scoreUiActive_ = false;
    std::exchange(scoreTween_, {}).Kill();
    if (scoreUI) scoreUI->GetGameObject().SetActive(false);
}

void GameTutorialWindowView::ScorePoints(int currentPoints) {
    if (!scoreText) return;
    const int target = tutorialConfig ? tutorialConfig->TutorialPointsToAchieve : TutorialConfig{}.TutorialPointsToAchieve;
    // The points are not capped: 25 with a target of 20 reads "25/20".
    scoreText->SetText(Halvoran::Text::Format("{0}/{1}", {currentPoints, target}));
    // A punch: the scale swings about 1 with a fading amplitude and comes back to it.
    std::exchange(punchTween_, {}).Complete(true);
    // The punch before this one was completed first, so quick scores in a row do not pile up on a
    // half-swung label.
    const ::Engine::Ref<::Engine::Transform> label = ::Engine::Ref<::Engine::Transform>::From(&scoreText->GetGameObject().GetTransform());
    // The default punchScale of (1.5, 1.5, 1) gives (0.5, 0.5, 0), so the depth axis is never
    // scaled.
    const glm::vec3 punch = punchScale - glm::vec3(1.0F);
    punchTween_ = Tweening::To<float>([] { return 0.0F; },
                                      [label, punch](float t) {
                                          if (!label) return;
                                          // With a punch of 0.5, t = 0.1 gives sin(pi / 2) = 1 and
                                          // a scale of 1 + 0.5 * 0.9 = 1.45; t = 0.3 gives -1 and
                                          // 1 - 0.5 * 0.7 = 0.65. At t = 1 the factor 1 - t is 0,
                                          // so the label ends at exactly 1.
                                          const float swing = std::sin(t * std::numbers::pi_v<float> * PunchVibrato / 2.0F);
                                          label->SetLocalScale(glm::vec3(1.0F) + punch * swing * (1.0F - t));
                                      },
                                      1.0F, punchTime);
    punchTween_.SetTarget(label);
}

void GameTutorialWindowView::HideMessage() {
    if (topMessage) topMessage->Hide();
}

void GameTutorialWindowView::HideHand() {
    if (animatedHandView) animatedHandView->HideImmediately();
}

void GameTutorialWindowView::HideSkipButton() {
    // The growing tween has to be stopped first, or it would go on writing the scale and bring the
    // button back.
    std::exchange(skipButtonTween, {}).Kill();
    if (skipTutorialButton) skipTutorialButton->SetLocalScale(glm::vec3(0.0F));
}

void GameTutorialWindowView::UpdatePressAndHold() {
    if (pressAndHoldView) pressAndHoldView->UpdatePulse();
}

void GameTutorialWindowView::Clear() {
    // From here CurrentStep returns null and step updates do nothing until StartGame runs again.
    // The score panel and the skip button are left alone here and in HideImmediately; they have
    // their own calls.
    tutorialData = nullptr;
    if (topMessage) topMessage->Clear();
    if (screenFade) screenFade->Clear();
    if (pressAndHoldView) pressAndHoldView->Clear();
    std::exchange(buttonTween, {}).Complete(true);
}

void GameTutorialWindowView::HideImmediately() {
    if (screenFade) screenFade->HideImmediately();
    if (pressAndHoldView) pressAndHoldView->HideImmediately();
    // Stopped before the scale is set, since a live tween would overwrite the 0 below.
    std::exchange(buttonTween, {}).Kill();
    if (continueButton) continueButton->SetLocalScale(glm::vec3(0.0F));
    if (topMessage) topMessage->HideImmediately();
    HideHand();
}

::Engine::Ref<RectTransform> GameTutorialWindowView::FadeTarget() const {
    return fadeTargets ? fadeTargets->GetTutorialFadeTarget() : ::Engine::Ref<RectTransform>{};
}

::Engine::Ref<::Engine::GameObject> GameTutorialWindowView::StepBallModel(const std::string& stepId) const {
    // Pairs each step that involves a ball with the type it teaches; any other step gets an empty
    // reference.
    if (stepId == TutorialStepIds::PitcherPull) return BallModel(static_cast<int>(BowlingBallType::HEAVY));
    if (stepId == TutorialStepIds::PitcherPosition || stepId == TutorialStepIds::PitcherArc)
        return BallModel(static_cast<int>(BowlingBallType::FAST));
    if (stepId == TutorialStepIds::PitcherPullAccuracy) return BallModel(static_cast<int>(BowlingBallType::ACCURACY));
    return {};
}

::Engine::Ref<::Engine::GameObject> GameTutorialWindowView::BallModel(int type) const {
    if (!ballsController) return {};
    const auto ball = ballsController->GetBall(type);
    if (!ball) return {};
    // The visible model is preferred because the hole and the hand are placed by it; a ball
    // without one stands in with its own object.
    if (ball->model) return ::Engine::Ref<::Engine::GameObject>::From(&ball->model->GetGameObject());
    return ::Engine::Ref<::Engine::GameObject>::From(&ball->GetGameObject());
}

::Engine::Rect GameTutorialWindowView::RectOf(const ::Engine::Ref<::Engine::GameObject>& object) const {
    // Without an object or a canvas there is nothing to measure, and the caller gets a default
    // rectangle.
    if (!object || !canvas_) return {};
    return Halvoran::UI::Utils::ExtensionMethods::GetRect(*canvas_, *object);
}

void GameTutorialWindowView::ScaleButton(const ::Engine::Ref<::Engine::Transform>& button, float to, float duration,
                                         Tweening::Tween& tween) {
    // The tween is left untouched for a missing button; the callers have already emptied it.
    if (!button) return;
    // The tutorial's buttons keep their pace while the match is slowed.
    tween = Tweening::Scale(button, glm::vec3(to), duration);
    tween.SetIgnoreTimeScale();
}

}  // namespace Game
