/*
 * Turns presses, slides and drags into one aim angle, delta_, and the matching direction, rot_.
 * The arrows set only the pressed flags; Update turns a held press into a speed, while a swipe
 * goes straight to UpdateRot. UpdateRot is where the angle is limited, held back by the tutorial
 * and announced on the bus. StartGame supplies the configuration, the match records and that bus.
 */
#include "game/simulation/ball/BallRotator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/data/events/MatchEvents.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayTrajectoryConfig.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/framework/bus/IEventBus.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/events/FireOn.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

namespace Game {

namespace {

constexpr float DegreesToRadians = 0.017453292F;

// The lower limit is tested first, so a range given upside down ends on its lower value.
float Limit(float value, const glm::vec2& range) {
    if (value < range.x) return range.x;
    if (value > range.y) return range.y;
    return value;
}

const TrajectoryData* ModeTrajectory(const GameplayTrajectoryConfig* config) {
    if (!config) return nullptr;
    // Returns the first entry for the current mode. The pointer leads into the config's own list,
    // so it must not outlive the config or a change to that list. On null the callers skip the
    // tutorial caps.
    for (const auto& data : config->TrajectoryDatas)
        if (data.gameplayMode == config->GameplayMode) return &data;
    return nullptr;
}

}  // namespace

template <typename Event, typename... Args>
void BallRotator::Fire(Args&&... args) const {
    FireOn<Event>(eventBus, std::forward<Args>(args)...);
}

void BallRotator::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<BallRotator>& fields) {
    HALVORAN_FIELD(rotateMode);
    HALVORAN_FIELD(rightArrow);
    HALVORAN_FIELD(leftArrow);
    HALVORAN_FIELD(rotateSpeedCurve);
    HALVORAN_FIELD(swipeRotMult);
}

void BallRotator::StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    // The configs are replaced at each start if the service is found, whereas the records below
    // are fetched only while unset.
    if (const auto configs = diContainer.GetReference<GameplayConfigsProviderService>(diContext))
        SetConfigs(configs->BallsConfig(), configs->TrajectoryParameters());
    // Records a test or a rig handed over stay as they are.
    if (!tutorialData) tutorialData = diContainer.GetReference<GameplayTutorialData>(diContext);
    if (!ballsController) ballsController = diContainer.GetReference<BowlingBallsController>(diContext);
    if (!tutorialProgressionService)
        tutorialProgressionService = diContainer.GetReference<Services::TutorialProgressionService>(diContext);
    // Held as a raw pointer without ownership, so the bus has to outlive its use here.
    eventBus = diContainer.GetReference<Dalvo::IEventBus>(diContext).get();
}

void BallRotator::SetConfigs(std::shared_ptr<GameplayBallsConfig> balls,
                             std::shared_ptr<GameplayTrajectoryConfig> trajectory) {
    ballConfig = std::move(balls);
    trajectoryConfig = std::move(trajectory);
}

void BallRotator::SetActive(bool active) { GetGameObject().SetActive(active); }

void BallRotator::Reset() {
    // The angle and the direction go back together, since 0 degrees is (0, 0, 1). No event is
    // fired, so listeners do not hear of the reset from here.
    delta_ = 0.0F;
    rot_ = glm::vec3(0.0F, 0.0F, 1.0F);
    leftPressed = false;
    rightPressed = false;
    pressedTime = 0.0F;
}

void BallRotator::SwitchRotateMode() {
    switch (rotateMode) {
        case BallRotateMode::SWIPE: rotateMode = BallRotateMode::CLICK; break;
        case BallRotateMode::CLICK: rotateMode = BallRotateMode::HYBRID; break;
        case BallRotateMode::HYBRID: rotateMode = BallRotateMode::SWIPE; break;
    }
}

bool BallRotator::IsTutorial() const { return tutorialData && tutorialData->IsTutorial; }

const BallParameters* BallRotator::ChosenBallParameters() const {
    // Null covers a missing controller, no choice yet and a missing ball; the callers then use the
    // default speed and the normal range.
    if (!ballsController || !ballsController->IsBallChosen()) return nullptr;
    const auto ball = ballsController->GetChosenBall();
    return ball ? &ball->Parameters() : nullptr;
}

float BallRotator::RotateSpeedMult() const {
    const auto* parameters = ChosenBallParameters();
    return parameters ? parameters->rotateSpeedMult : DefaultRotateSpeedMult;
}

void BallRotator::Update() {
    if (!ClickModes()) return;
    if (!leftPressed && !rightPressed) {
        // A new press starts at the beginning of the speed curve again.
        pressedTime = 0.0F;
        return;
    }
    const float m = RotateSpeedMult();
    pressedTime += ::Engine::Time::DeltaTime();
    float progress = 1.0F;
    // In the tutorial, progress stays at 1, so the arrow has its end-of-curve speed from the first
    // frame. Otherwise, with a maximum time of 2 seconds, half a second of holding gives 0.25.
    if (!IsTutorial()) {
        const float maxTime = ballConfig ? ballConfig->rotateSpeedMaxTime : 0.0F;
        // Without a configured press time the arrow turns at full speed at once.
        progress = maxTime > 0.0F ? std::clamp(pressedTime / maxTime, 0.0F, 1.0F) : 1.0F;
    }
    const float s = rotateSpeedCurve.Evaluate(progress);
    // Left wins if both flags are set. The ball's multiplier enters here and again in UpdateRot:
    // with 2.4 and a curve value of 1, the aim turns 5.76 degrees per second.
    UpdateRot(leftPressed ? -m * s : m * s, m);
}

void BallRotator::UpdateRot(float direction, float rotateSpeedMult) {
    const float step = direction * rotateSpeedMult * ::Engine::Time::DeltaTime();
    delta_ += step;
    if (ballConfig) {
        const auto* parameters = ChosenBallParameters();
        // A ball that can focus has its own range; without parameters the normal one applies.
        delta_ = Limit(delta_, parameters && parameters->canFocus ? ballConfig->rangeMinMaxAccuracy : ballConfig->rangeMinMax);
    }
    if (tutorialData && tutorialData->IsCurrentScenario(Services::TutorialProgressionService::PitcherScenarioId)) {
        const auto* trajectory = ModeTrajectory(trajectoryConfig.get());
        // Only turning to the positive side is capped; negative angles meet just the range limit.
        if (trajectory && delta_ > trajectory->tutorialRotation) {
            // While the tutorial waits for points, the aim may go past the cap. In its other steps
            // it is held there, and passing the cap in the rotation step reports that step as
            // finished.
            if (!tutorialData->IsCurrentStep(TutorialStepIds::PitcherWaitForPoints)) delta_ = trajectory->tutorialRotation;
            if (tutorialData->IsCurrentStep(TutorialStepIds::PitcherRotation)) Fire<GameTutorialStepFinishedEvent>();
        }
    }
    if (tutorialData && tutorialData->IsCurrentScenario(Services::TutorialProgressionService::AccuracyScenarioId)) {
        // This scenario turns twice as fast, past the range limit.
        delta_ += step;
        const auto* trajectory = ModeTrajectory(trajectoryConfig.get());
        if (trajectory && delta_ > trajectory->tutorialRotationAccuracy) {
            // This cap holds in each step of the scenario, without the exception made above.
            delta_ = trajectory->tutorialRotationAccuracy;
            if (tutorialData->IsCurrentStep(TutorialStepIds::PitcherRotationAccuracy)) Fire<GameTutorialStepFinishedEvent>();
        }
    }
    const float radians = delta_ * DegreesToRadians;
    // An angle of 30 degrees gives about (0.5, 0, 0.866). It is stored before the events are
    // fired, so a listener that calls Rot() reads the new direction.
    rot_ = glm::vec3(std::sin(radians), 0.0F, std::cos(radians));
    Fire<GameUpdateTrajectoryEvent>();
    Fire<GameUpdateCameraDirectionEvent>(delta_);
}

void BallRotator::OnDrag(::Engine::UI::PointerEventData& eventData) {
    if (rotateMode == BallRotateMode::SWIPE) {
        const float width = static_cast<float>(::Engine::Screen::Width());
        // The drag counts as a share of the screen width, so 108 of 1080 pixels is 0.1 whatever
        // the resolution. The width check avoids a division by zero.
        if (width > 0.0F) UpdateRot(swipeRotMult * eventData.delta.x / width, RotateSpeedMult());
    } else if (rotateMode == BallRotateMode::HYBRID && (leftPressed || rightPressed)) {
        const float mult = ballConfig ? ballConfig->pressedTimeMult : 0.0F;
        // A drag in either direction only adds press time, which moves the turn further along the
        // speed curve; the held arrow still decides the side.
        pressedTime += std::abs(eventData.delta.x * mult);
    }
}

void BallRotator::OnLeftDown() {
    if (ClickModes()) leftPressed = true;
}

void BallRotator::OnRightDown() {
    if (ClickModes()) rightPressed = true;
}

void BallRotator::OnLeftUp() {
    if (!ClickModes()) return;
    // Lifting from either arrow clears both flags, because in HYBRID a slide may have changed the
    // side since the press.
    leftPressed = false;
    rightPressed = false;
}

void BallRotator::OnRightUp() { OnLeftUp(); }

void BallRotator::OnPointerLeft() {
    // Sliding onto an arrow counts only during a press, so a pointer that merely passes over it
    // starts no turn.
    if (rotateMode != BallRotateMode::HYBRID || !(leftPressed || rightPressed)) return;
    leftPressed = true;
    rightPressed = false;
    // The speed builds up afresh after a change of side, instead of carrying the old pace over.
    pressedTime = 0.0F;
}

void BallRotator::OnPointerRight() {
    if (rotateMode != BallRotateMode::HYBRID || !(leftPressed || rightPressed)) return;
    rightPressed = true;
    leftPressed = false;
    pressedTime = 0.0F;
}

void BallRotatorArrow::OnPointerDown(::Engine::UI::PointerEventData&) {
    if (!rotator) return;
    // The arrow passes its events on unfiltered; the rotator decides by its mode whether they
    // count.
    if (isRight) rotator->OnRightDown();
    else rotator->OnLeftDown();
}

void BallRotatorArrow::OnPointerUp(::Engine::UI::PointerEventData&) {
    if (!rotator) return;
    if (isRight) rotator->OnRightUp();
    else rotator->OnLeftUp();
}

void BallRotatorArrow::OnPointerEnter(::Engine::UI::PointerEventData&) {
    if (!rotator) return;
    // Sent even when nothing is pressed, since the rotator itself checks for a held arrow.
    if (isRight) rotator->OnPointerRight();
    else rotator->OnPointerLeft();
}

}  // namespace Game
