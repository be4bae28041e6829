/*
 * Plays the intro and closing camera flights as one tween sequence that moves a rig and the field
 * of view of its camera. An arena flight jumps to its first point, waits, moves through the other
 * points and lands on the main camera's pose, with the ball set-up and the pin glow hung on the
 * same timeline. The closing flight goes the other way, from the main camera's pose to a
 * configured shot. Initialize has to run first: without the configuration it provides, a start
 * call plays no flight and runs its callback at once.
 */
#include "game/simulation/intro/GameIntroCameraController.h"

#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "framework/facade/ui/IUIService.h"
#include "framework/logging/Log.h"
#include "game/data/camera/GameIntroAnimationConfig.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/pins/PinsController.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;

namespace {

// The ball set-up runs when a flight reaches this point (the third).
constexpr std::size_t BallSetUpPoint = 2;

// Euler degrees of a rotation, each in 0 to 360, in the order the rotation tweens read them.
glm::vec3 EulerDegrees(const glm::quat& rotation) {
    // glm gives the angles in radians, and they may be negative. An angle of -30 degrees stays -30
    // after fmod and becomes 330 by adding 360.
    glm::vec3 degrees = glm::degrees(glm::eulerAngles(rotation));
    for (int axis = 0; axis < 3; ++axis) {
        degrees[axis] = std::fmod(degrees[axis], 360.0F);
        if (degrees[axis] < 0.0F) degrees[axis] += 360.0F;
    }
    return degrees;
}

}  // namespace

// animationParameters and uiService are not in this list; Initialize assigns them itself.
void GameIntroCameraController::HalvoranDescribeFields(
    Halvoran::Reflection::FieldListBuilder<GameIntroCameraController>& fields) {
    HALVORAN_FIELD(animationCameraTransform);
    HALVORAN_FIELD(animationCamera);
    HALVORAN_FIELD(animationCameraRootTransform);
    HALVORAN_FIELD(mainCam).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(_ballsController).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(pinsController).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
}

// The steps of a flight capture this, so the flight must not outlive the controller.
GameIntroCameraController::~GameIntroCameraController() { StopFlight(); }

void GameIntroCameraController::Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    diContainer.Fetch(*this, diContext, true);
    uiService = diContainer.GetReference<Halvoran::UI::IUIService>(diContext);
    const auto configs = diContainer.GetReference<GameplayConfigsProviderService>(diContext);
    animationParameters = configs ? configs->IntroAnimationParameters() : nullptr;
    if (!animationParameters)
        Halvoran::Log::Error("The intro camera has no flights: the gameplay configuration is not loaded.");
}

void GameIntroCameraController::OnDestroy() {
    StopFlight();
    // From here on a start call takes the path without a configuration and only runs its callback.
    animationParameters.reset();
}

void GameIntroCameraController::SetState(bool enable) {
    if (animationCameraTransform) animationCameraTransform->GetGameObject().SetActive(enable);
}

void GameIntroCameraController::SetClipping(float farPlane) {
    if (animationCamera) animationCamera->SetFarClipPlane(farPlane);
}

void GameIntroCameraController::StartArenaIntroAnimation(Callback callback, bool isAccuracy) {
    if (!animationParameters) {
        // The caller waits for the landing to go on with the match, so without a flight the
        // callback runs right away.
        if (callback) callback();
        return;
    }
    const auto& points = isAccuracy ? animationParameters->animParamsAcc : animationParameters->animParams;
    // The accuracy tutorial points at the balls' panes, so they stay shown there.
    StartFlight(points, !isAccuracy, false, std::move(callback));
}

void GameIntroCameraController::StartLongArenaIntroAnimation(Callback callback) {
    if (!animationParameters) {
        if (callback) callback();
        return;
    }
    StartFlight(animationParameters->longAnimParams, true, true, std::move(callback));
}

// points[0] is only the pose the flight starts from; its time and ease are not read. With an
// initial wait of 1 and times of 2 and 3 for the next two points, the moves run from 1 to 3 and
// from 3 to 6, the balls are set up at 6 and the landing starts there. An empty list leaves the
// rig where it is and goes from the wait to the landing.
void GameIntroCameraController::StartFlight(const std::vector<CameraAnimStruct>& points, bool hideBallsInfo,
                                            bool glowPins, Callback callback) {
    StopFlight();
    if (!points.empty()) PlaceRig(points[0].targetPos, ::Engine::EulerRotation(points[0].targetRot), points[0].foV);
    // Both callers return early when the configuration is null, so it can be dereferenced here.
    const GameIntroAnimationConfig& parameters = *animationParameters;
    sequence = Tweening::NewSequence();
    sequence.AppendInterval(parameters.initialWait);
    auto setUp = [this, hideBallsInfo] { SetUpBalls(hideBallsInfo); };
    for (std::size_t i = 1; i < points.size(); ++i) {
        const CameraAnimStruct& point = points[i];
        AppendMove(point.targetPos, point.targetRot, point.foV, point.animationTime, point.ease);
        if (i == BallSetUpPoint) sequence.AppendCallback(setUp);
    }
    // A short list never reaches the third point; its balls are set up before the landing, so a
    // match never starts with them hidden and ownerless.
    if (points.size() <= BallSetUpPoint) sequence.AppendCallback(setUp);

    // The landing: the main camera's pose as the intro command left it. The main camera is off
    // and still while the flight runs, so its pose now is its pose at the end.
    const ::Engine::Camera* landing = mainCam ? mainCam->Camera.Get() : nullptr;
    // Without a main camera the flight ends at its last point, and the callback still runs.
    if (landing) {
        const auto& pose = landing->GetTransform();
        AppendMove(pose.Position(), EulerDegrees(pose.Rotation()), landing->FieldOfView(), parameters.finalAnimationTime,
                   parameters.finalEase);
    }
    if (glowPins) {
        // The glow time counts from the start of the sequence, initial wait included, and does not
        // shift the moves.
        sequence.InsertCallback(parameters.pinGlowTimeLong, [this] {
            if (pinsController) pinsController->TryGlow();
        });
    }
    // Runs on completion only: a flight that is replaced midway is killed, and its callback is
    // dropped with it.
    if (callback) sequence.OnComplete(std::move(callback));
}

void GameIntroCameraController::StartFinalCharacterAnimation(Callback callback) {
    StopFlight();
    // Showing the camera and placing the rig come before the configuration check, so even without
    // a configuration the view changes to this camera at the main camera's pose.
    SetState(true);
    if (const ::Engine::Camera* main = mainCam ? mainCam->Camera.Get() : nullptr) {
        const auto& pose = main->GetTransform();
        PlaceRig(pose.Position(), pose.Rotation(), main->FieldOfView());
    }
    if (!animationParameters) {
        if (callback) callback();
        return;
    }
    const GameIntroAnimationConfig& parameters = *animationParameters;
    sequence = Tweening::NewSequence();
    sequence.AppendInterval(parameters.charAnimWait);
    AppendMove(parameters.charAnimTargetPos, parameters.charAnimTargetRot, parameters.charAnimFov,
               parameters.charAnimTime, parameters.charAnimEase);
    // Placed by time, not after the move. With a wait of 1, a move of 2 and a trigger time of 1.5,
    // the callback runs at 1.5 while the move goes on until 3.
    if (callback) sequence.InsertCallback(parameters.charAnimTriggerTime, std::move(callback));
}

void GameIntroCameraController::SetUpBalls(bool hideBallsInfo) {
    if (_ballsController) {
        _ballsController->SetProperBallsActive();
        // Without match state the human side's value, PlayerType::Player, stands in, so the balls
        // still get an owner.
        const PlayerType first = stateData ? stateData->WhoThrowsFirst : PlayerType::Player;
        _ballsController->ResetBallOwner(static_cast<int>(first));
    }
    if (hideBallsInfo && uiService && uiService->GetWindow(AllBallsInfoWindowKey))
        uiService->HideWindow(AllBallsInfoWindowKey);
}

// The position move is appended and the turn and field of view are joined to it, so the three
// start together and the next append waits for them.
void GameIntroCameraController::AppendMove(const glm::vec3& position, const glm::vec3& rotation, float fov,
                                           float duration, std::int32_t easeId) {
    const Tweening::Ease ease = Tweening::EaseFromId(easeId);
    if (animationCameraRootTransform) {
        sequence.Append(Tweening::Move(animationCameraRootTransform, position, duration).SetEase(ease));
        sequence.Join(Tweening::Rotate(animationCameraRootTransform, rotation, duration, Tweening::RotateMode::Shortest,
                                       ::Engine::Space::World)
                          .SetEase(ease));
    } else {
        // Without a rig an interval of the same length takes the move's place, which keeps the
        // later steps at their times and gives the field of view something to join.
        sequence.AppendInterval(duration);
    }
    if (animationCamera) {
        // The two functions hold their own copy of the reference and check it on each call, as the
        // camera may be gone while the tween still runs.
        auto camera = animationCamera;
        sequence.Join(Tweening::To<float>([camera] { return camera ? camera->FieldOfView() : 0.0F; },
                                          [camera](float value) {
                                              if (camera) camera->SetFieldOfView(value);
                                          },
                                          fov, duration)
                          .SetEase(ease));
    }
}

// Takes effect at once, without a tween, so a flight starts from here and not from where the last
// one stopped.
void GameIntroCameraController::PlaceRig(const glm::vec3& position, const glm::quat& rotation, float fov) {
    if (animationCameraRootTransform) {
        animationCameraRootTransform->SetPosition(position);
        animationCameraRootTransform->SetRotation(rotation);
    }
    if (animationCamera) animationCamera->SetFieldOfView(fov);
}

void GameIntroCameraController::StopFlight() {
    if (sequence) sequence.Kill();
    // Emptied after the kill, so that stopping again finds nothing to do.
    sequence = {};
}

}  // namespace Game
