#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "framework/reflection/FieldList.h"
#include "game/framework/injection/DIContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "game/ui/BaseWindowView.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Halvoran::Localization {
class LocalizedUiText;
}  // namespace Halvoran::Localization

namespace Halvoran::UI::Widgets {
class ConfigurableScreenFade;
class MessageInfoBar;
}  // namespace Halvoran::UI::Widgets

namespace Game {

class BowlingBallsController;
class GameAnimatedHandView;
class GameplayTutorialData;
class ITutorialFadeTargetSource;
class PinsController;
class PressAndHoldView;
class TutorialConfig;
struct GameTutorialStepData;

// The drawing half of the match tutorial's overlay: the step's message, the dark overlay with its
// hole, the continue button, the press-and-hold hint, the hand and the tutorial score panel.
class GameTutorialWindowView : public BaseWindowView {
public:
    // Template fields.
    ::Engine::Ref<Halvoran::UI::Widgets::ConfigurableScreenFade> screenFade;
    ::Engine::Ref<PressAndHoldView> pressAndHoldView;
    ::Engine::Ref<Halvoran::UI::Widgets::MessageInfoBar> topMessage;
    ::Engine::Ref<::Engine::Transform> continueButton;
    ::Engine::Ref<::Engine::Transform> skipTutorialButton;
    ::Engine::Ref<GameAnimatedHandView> animatedHandView;
    ::Engine::Ref<::Engine::UI::RectTransform> scoreUI;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> scoreTitleLabel;
    ::Engine::Ref<::Engine::UI::Text> scoreText;
    float buttonAnimTime = 0.3F;
    glm::vec3 punchScale{1.5F, 1.5F, 1.0F};
    float punchTime = 0.1F;

    // From the match context at StartGame.
    std::shared_ptr<GameplayTutorialData> tutorialData;
    std::shared_ptr<PinsController> pinsController;
    std::shared_ptr<BowlingBallsController> ballsController;
    std::shared_ptr<ITutorialFadeTargetSource> fadeTargets;
    // The tutorial progression's configuration, taken at StartGame.
    std::shared_ptr<TutorialConfig> tutorialConfig;

    // The score panel's title key, with the points to reach as its parameter.
    static constexpr const char* ScoreTitleKey = "scoreTutorial";
    static constexpr float ScorePanelX = -385.0F;
    static constexpr float ScorePanelMoveTime = 1.0F;

    // The field list is described with the injected types at hand (GameTutorialWindowView.cpp).
    HALVORAN_FIELDS(GameTutorialWindowView);

    // Clears, then fills the injected fields from the match context; the canvas measures the
    // balls and pins the holes are cut around.
    void StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext,
                   ::Engine::Ref<::Engine::UI::Canvas> canvas);
    // Nothing without a current step.
    void OnTutorialStepUpdated();
    // Only in a pulling step of the two match scenarios.
    void OnPitcherPowerUpdated(bool enoughPower, bool enoughPrecision);
    // The skip button appears (at scale 0) when the configuration offers it.
    void OnIntroStart();
    // The step is shown and the skip button grows in. True when the current step's action waits
    // for the intro to end.
    bool OnIntroEnd();
    void ActivateScoreUI();
    void DeactivateScoreUI();
    void ScorePoints(int currentPoints);
    void HideMessage();
    void HideHand();
    void HideSkipButton();
    // The press-and-hold hint's second pulse step of the frame, as the window runs it.
    void UpdatePressAndHold();

    void Clear();
    void HideImmediately();

    bool IsScoreUIActive() const { return scoreUiActive_; }

private:
    const GameTutorialStepData* CurrentStep() const;
    bool SkipButtonEnabled() const;
    void UpdateFade(const GameTutorialStepData& step);
    void UpdateContinueButton(bool shown);
    void UpdateAnimatedHand(const GameTutorialStepData& step);
    ::Engine::Ref<::Engine::UI::RectTransform> FadeTarget() const;
    ::Engine::Ref<::Engine::GameObject> StepBallModel(const std::string& stepId) const;
    ::Engine::Ref<::Engine::GameObject> BallModel(int type) const;
    ::Engine::Rect RectOf(const ::Engine::Ref<::Engine::GameObject>& object) const;
    static void ScaleButton(const ::Engine::Ref<::Engine::Transform>& button, float to, float duration,
                            ::Engine::Tweening::Tween& tween);

    ::Engine::Ref<::Engine::UI::Canvas> canvas_;
    ::Engine::Tweening::Tween buttonTween;
    ::Engine::Tweening::Tween skipButtonTween;
    ::Engine::Tweening::Tween scoreTween_;
    ::Engine::Tweening::Tween punchTween_;
    bool scoreUiActive_ = false;
};

}  // namespace Game
