/*
 * Turns touches on the ball into a sideways move or a pull, and leaves the arithmetic and the
 * throw to ballBase. EnableBallInput opens the drag, and OnMove then settles on one of the two
 * movements once the finger has passed the threshold. During a pull it stores a target for the
 * model, which Update eases towards, and refreshes power, angle and shadow before it tells
 * listeners. OnRelease lets ballBase throw or take the ball back, then clears the drag. Init has
 * to run first, since it supplies the configuration and the event bus.
 */
#include "game/simulation/ball/BowlingBallEngine.h"

#include <cmath>
#include <utility>

#include "game/data/events/MatchEvents.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/tutorial/TutorialConfig.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIInject.h"
#include "game/simulation/ball/BallAutoRotator.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/events/FireOn.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace Game {

template <typename Event, typename... Args>
void BowlingBallEngine::Fire(Args&&... args) const {
    FireOn<Event>(eventBus, std::forward<Args>(args)...);
}

void BowlingBallEngine::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<BowlingBallEngine>& fields) {
    HALVORAN_FIELD(tutorialData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(autoRotator);
    HALVORAN_FIELD(ballBase);
    HALVORAN_FIELD(model);
}

void BowlingBallEngine::Init(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext, bool ballCanMove) {
    // Fills the fields marked for injection in HalvoranDescribeFields.
    diContainer.Fetch(*this, diContext);
    canMove = ballCanMove;
    if (const auto configs = diContainer.GetReference<GameplayConfigsProviderService>(diContext))
        gameplayParameters = configs->GameplayParameters();
    // Without a configuration the node's defaults hold; a match without the progression service
    // uses the tutorial config's defaults.
    if (!gameplayParameters) gameplayParameters = std::make_shared<GameplayParametersConfig>();
    if (const auto progression = diContainer.GetReference<Services::TutorialProgressionService>(diContext))
        tutorialConfig = progression->Config();
    if (!tutorialConfig) tutorialConfig = std::make_shared<TutorialConfig>();
    // Only the bare pointer is kept, so the bus has to outlive this object.
    eventBus = diContainer.GetReference<Dalvo::IEventBus>(diContext).get();
}

void BowlingBallEngine::EnableBallInput(bool active) {
    dragEnabled = active;
    // A ball that accepts input is no longer rolling into place; with the flag left set, OnPickUp
    // would ignore the touch.
    if (active) rollingToPos = false;
}

void BowlingBallEngine::SetBallRollingToPos(bool active) { rollingToPos = active; }

void BowlingBallEngine::ResetState() {
    dragEnabled = false;
    rollingToPos = false;
    isMovingX = false;
    isMovingYZ = false;
}

bool BowlingBallEngine::IsTutorialStep(const char* stepName) const {
    // Without tutorial data no step is current, so the step restrictions in OnMove fall away.
    return tutorialData && tutorialData->IsCurrentStep(stepName);
}

void BowlingBallEngine::FireTrajectoryUpdate() const { Fire<GameUpdateTrajectoryEvent>(); }

void BowlingBallEngine::OnPickUp() {
    if (rollingToPos) return;
    if (gameplayParameters && gameplayParameters->AutoPickup) return;
    if (dragEnabled) {
        ::Engine::Tweening::KillByTarget(GetGameObject());
        ::Engine::Tweening::KillByTarget(GetTransform());
        if (ballBase) ballBase->TriggerOnHold(false);
        return;
    }
    // Choosing is the match's decision; the ball only says it was touched.
    Fire<GameBallChosenEvent>(ballBase ? ballBase->BallIndex() : -1, true);
}

// The two movements exclude each other until release. The sideways test comes first, so with a
// threshold of 10 a drag of (12, -15) moves the ball sideways where that is allowed, and pulls it
// in steps that forbid moving sideways but allow a pull.
void BowlingBallEngine::OnMove(const glm::vec2& screenDelta, const glm::vec2& screenDeltaSum,
                               const glm::vec3& worldPos) {
    if (!dragEnabled) return;
    if (!gameplayParameters) return;
    const float threshold = gameplayParameters->moveThreshold;
    const bool tutorial = tutorialData && tutorialData->IsTutorial;

    if (std::abs(screenDeltaSum.x) > threshold && !isMovingYZ && canMove && !IsTutorialStep(TutorialStepIds::PitcherPull) &&
        !IsTutorialStep(TutorialStepIds::WaitingForBallRoll) && !IsTutorialStep(TutorialStepIds::PitcherChooseHeavy) &&
        !IsTutorialStep(TutorialStepIds::PitcherArc) && !IsTutorialStep(TutorialStepIds::PitcherRotation)) {
        isMovingX = true;
        // Moving the ball sideways is no throw attempt: the match data takes back the one it has
        // just counted for this turn.
        if (stateData && stateData->WhoThrowsNow == PlayerType::Player) {
            const int key = tutorial ? stateData->CurrentPlayerRoundIndex : stateData->CurrentTurnIndex;
            stateData->AddThrowAttempt(-1, key);
        }
    }

    // The sign is flipped because a pull is a drag towards negative y.
    if (-screenDeltaSum.y > threshold && !isMovingX && !isMovingYZ && !IsTutorialStep(TutorialStepIds::PitcherPosition) &&
        !IsTutorialStep(TutorialStepIds::PitcherRotation)) {
        isMovingYZ = true;
        if (autoRotator) autoRotator->SetEnabled(false);
        // Taken before the model moves. The x limits, the angle and the return to the hand are all
        // measured from this point.
        preHoldPos_ = model ? model->Position() : glm::vec3(0.0F);
        Fire<GameThrowStartedEvent>();
    }

    if (isMovingX && ballBase) {
        const glm::vec3 p = GetTransform().Position();
        // Adds this event's movement to the current position, not the whole drag: a delta of 20
        // with a multiplier of 0.01 shifts the ball by 0.2.
        float x = p.x + screenDelta.x * gameplayParameters->ballRollMult;
        if (tutorial && IsTutorialStep(TutorialStepIds::PitcherPosition)) {
            // Without a tutorial config the mark equals x itself, so the comparison below fails
            // and the step does not finish here.
            const float positioningX = tutorialConfig ? tutorialConfig->PositioningX : x;
            if (x < positioningX) {
                isMovingX = false;
                Fire<GameTutorialStepFinishedEvent>();
                // The ball is set exactly on the mark, however far the last movement went past it.
                x = positioningX;
            }
        }
        ballBase->ApplyNewX({x, p.y, p.z});
    }

    if (isMovingYZ && ballBase) {
        glm::vec3 target = worldPos;
        // These two steps ignore the finger's sideways drift.
        if (IsTutorialStep(TutorialStepIds::PitcherPull) || IsTutorialStep(TutorialStepIds::PitcherArc)) target.x = preHoldPos_.x;
        // Once a tutorial pull is strong enough the model stops moving back.
        const bool holdModel = tutorial && tutorialData->EnoughForce && !IsTutorialStep(TutorialStepIds::PitcherWaitForPoints);
        if (!holdModel) {
            modelWantedPos = ballBase->ApplyNewZ(target);
            ballBase->TryEnableShadow();
        }
        // Power and angle come first, because the shadow calls read the new power and the events
        // that follow announce the change.
        ballBase->RecalculatePowerFactor();
        ballBase->RecalculateAngle();
        ballBase->RecalculateShadowScale();
        ballBase->RecalculateShadowColor();
        FireTrajectoryUpdate();
        Fire<GameForceMeterUpdateEvent>(ballBase->PowerFactor(), ballBase->InitialSpeed());
    }
}

void BowlingBallEngine::OnRelease() {
    if (!dragEnabled) return;
    FireTrajectoryUpdate();
    // Has to run before preHoldPos_ is cleared below, because a pull that is too weak puts the
    // model back there.
    if (isMovingYZ && ballBase) ballBase->ReleaseBall();
    isMovingX = false;
    isMovingYZ = false;
    preHoldPos_ = glm::vec3(0.0F);
    // Sent last, so listeners get the final values: those of the pull after a throw, zeros after a
    // ball that went back.
    if (ballBase) ballBase->TriggerOnHold(true);
}

void BowlingBallEngine::Update() {
    // Easing runs per frame, so the model keeps closing in on its target while the finger rests
    // and no move events arrive.
    if (isMovingYZ && ballBase) ballBase->MoveModelToPos(modelWantedPos);
}

void BowlingBallEngine::UpdateEngine() {
    // Repeats the hold event as long as input is enabled, including before any movement has been
    // chosen.
    if (dragEnabled && ballBase) ballBase->TriggerOnHold(false);
}

}  // namespace Game
