#include "game/simulation/camera/GameMainCameraController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/logging/Log.h"
#include "game/data/camera/GameplayCameraParametersConfig.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/framework/injection/IDIContainer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Game {

namespace {

::Engine::Ref<GameMainCameraController>& StoredInstance() {
    static ::Engine::Ref<GameMainCameraController> instance;
    return instance;
}

constexpr float ResetParentSeconds = 0.15F;
constexpr float TieBreakerHoldSeconds = 1.8F;

// The critically damped spring of the common smooth-damp formula, with no speed limit.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001F, smoothTime);
    const float omega = 2.0F / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0F / (1.0F + x + 0.48F * x * x + 0.235F * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

}  // namespace

::Engine::Ref<GameMainCameraController> GameMainCameraController::Instance() { return StoredInstance(); }

GameMainCameraController::~GameMainCameraController() {
    if (cameraSequence) cameraSequence.Kill();
    if (shakeSeq) shakeSeq.Kill();
}

void GameMainCameraController::Start() {
    auto& instance = StoredInstance();
    if (instance && instance.Get() != this) {
        ::Engine::Object::DestroyImmediate(&GetGameObject());
        return;
    }
    instance = ::Engine::Ref<GameMainCameraController>::From(this);
    ::Engine::Object::DontDestroyOnLoad(&GetGameObject());
}

void GameMainCameraController::OnDestroy() {
    auto& instance = StoredInstance();
    if (instance.Get() == this) instance = {};
    arenaDataHolder.reset();
    gameplayStateData.reset();
    targetBallTr = {};
    isInitialized_ = false;
    rotSubscription_ = {};
    fovSubscription_ = {};
}

void GameMainCameraController::Initialize(Dalvo::IDIContainer& diContainer) {
    if (isInitialized_) return;
    arenaDataHolder = diContainer.GetReference<LoadedArenaDataHolder>();
    rotSubscription_ = OnBallPositionChanged.Subscribe([this](BallPositionStages stage) { UpdateCameraToTargetRot(stage); });
    fovSubscription_ = OnBallPositionChanged.Subscribe([this](BallPositionStages stage) { UpdateCameraToTargetFov(stage); });
    isInitialized_ = true;
}

void GameMainCameraController::InitializeGameState(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    gameplayStateData = diContainer.GetReference<GameplayStateData>(diContext);
    arenaDataHolder = diContainer.GetReference<LoadedArenaDataHolder>(diContext);
    const auto configs = diContainer.GetReference<GameplayConfigsProviderService>(diContext);
    const std::string key = arenaDataHolder ? arenaDataHolder->Data.GameplayCamConfigKey : ArenaData{}.GameplayCamConfigKey;
    gameplayCameraParameters = configs ? configs->GetGameplayCameraConfig(key) : nullptr;
    if (!gameplayCameraParameters)
        Halvoran::Log::Error("The main camera has no follow parameters: the gameplay configuration is not loaded.");
}

void GameMainCameraController::Enable() {
    if (Camera) {
        Camera->SetEnabled(true);
        cameraDistanceNear = Camera->NearClipPlane();
        cameraDistanceFar = Camera->FarClipPlane();
    }
    stopAllAnimations = false;
}

void GameMainCameraController::Disable() {
    stopAllAnimations = true;
    if (Camera) Camera->SetEnabled(false);
}

void GameMainCameraController::SetClipping(float farPlane) {
    if (Camera) Camera->SetFarClipPlane(farPlane);
}

void GameMainCameraController::ResetParentPosition(bool withAnim) {
    auto rig = ::Engine::Ref<::Engine::Transform>::From(&GetTransform());
    if (!withAnim) {
        rig->SetPosition(glm::vec3(0.0F));
        rig->SetRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
        return;
    }
    ::Engine::Tweening::Move(rig, glm::vec3(0.0F), ResetParentSeconds);
    ::Engine::Tweening::Rotate(rig, glm::vec3(0.0F), ResetParentSeconds, ::Engine::Tweening::RotateMode::Shortest, ::Engine::Space::World);
}

void GameMainCameraController::SetTarget(const ::Engine::Component& targetBall) {
    targetBallTr = ::Engine::Ref<::Engine::Transform>::From(&targetBall.GetTransform());
    lastTargetPosition = targetBallTr ? targetBallTr->Position() : glm::vec3(0.0F);
}

void GameMainCameraController::ReleaseTarget() {
    targetBallTr = {};
    ChangeBallPositionStage(BallPositionStages::WAITING);
}

void GameMainCameraController::ChangeBallPositionStage(BallPositionStages newStage) {
    if (newStage == ballPositionStage) return;
    ballPositionStage = newStage;
    OnBallPositionChanged(newStage);
}

bool GameMainCameraController::OpponentPoses() const {
    return gameplayStateData && gameplayStateData->WhoThrowsNow == PlayerType::Opponent &&
           gameplayStateData->gameMode != GameModeNames::Practice && gameplayStateData->gameMode != GameModeNames::LocalPVP;
}

::Engine::Ref<::Engine::Transform> GameMainCameraController::CameraTransform() const {
    return Camera ? ::Engine::Ref<::Engine::Transform>::From(&Camera->GetTransform()) : ::Engine::Ref<::Engine::Transform>{};
}

void GameMainCameraController::PlayPose(const glm::vec3& position, const glm::vec3& rotation, float fov, float duration,
                                        float delay, float holdAfter, Callback callback) {
    if (cameraSequence) cameraSequence.Kill();
    const auto camera = CameraTransform();
    if (!camera) {
        if (callback) callback();
        return;
    }
    auto driven = Camera;
    cameraSequence = ::Engine::Tweening::NewSequence();
    cameraSequence.Insert(delay, ::Engine::Tweening::Move(camera, position, duration).SetEase(::Engine::Tweening::Ease::Linear));
    cameraSequence.Insert(delay, ::Engine::Tweening::Rotate(camera, rotation, duration, ::Engine::Tweening::RotateMode::Shortest,
                                                  ::Engine::Space::World)
                                     .SetEase(::Engine::Tweening::Ease::Linear));
    cameraSequence.Insert(delay, ::Engine::Tweening::To<float>([driven] { return driven ? driven->FieldOfView() : 0.0F; },
                                                     [driven](float value) {
                                                         if (driven) driven->SetFieldOfView(value);
                                                     },
                                                     fov, duration)
                                     .SetEase(::Engine::Tweening::Ease::Linear));
    if (holdAfter > 0.0F) cameraSequence.AppendInterval(holdAfter);
    if (callback) cameraSequence.OnComplete(std::move(callback));
}

void GameMainCameraController::StartBallChoosing(Callback callback) {
    ReleaseTarget();
    if (!arenaDataHolder) return;
    const ArenaData& arena = arenaDataHolder->Data;
    if (OpponentPoses())
        PlayPose(arena.CamPositionOpponent, arena.CamRotationOpponent, arena.CamChosenBallFoVOpponent,
                 arena.CamStartChoosingBallTransitionTime, 0.0F, 0.0F, std::move(callback));
    else
        PlayPose(arena.CamChooseBallPosition, arena.CamChooseBallRotation, arena.CamChooseBallFoV,
                 arena.CamStartChoosingBallTransitionTime, 0.0F, 0.0F, std::move(callback));
}

void GameMainCameraController::StartBallHandling(Callback callback, bool enableFocus) {
    if (!arenaDataHolder) return;
    const ArenaData& arena = arenaDataHolder->Data;
    if (OpponentPoses())
        PlayPose(arena.CamPositionOpponent, arena.CamRotationOpponent, arena.CamChosenBallFoVOpponent,
                 arena.CamChosenBallTransitionTime, 0.0F, 0.0F, std::move(callback));
    else if (enableFocus)
        PlayPose(arena.CamPositionAccuracy, arena.CamRotationAccuracy, arena.CamChosenBallFoVAccuracy,
                 arena.CamChosenBallTransitionTimeAccuracy, 0.0F, 0.0F, std::move(callback));
    else
        PlayPose(arena.CamPosition, arena.CamRotation, arena.CamChosenBallFoV, arena.CamChosenBallTransitionTime, 0.0F,
                 0.0F, std::move(callback));
}

void GameMainCameraController::PrepareForTieBreakerCamera(Callback callback) {
    if (!arenaDataHolder) return;
    const ArenaData& arena = arenaDataHolder->Data;
    PlayPose(arena.CamPositionOpponent, arena.CamRotationOpponent, arena.CamChosenBallFoVOpponent,
             arena.CamChosenBallTransitionTime, 0.0F, TieBreakerHoldSeconds, std::move(callback));
}

void GameMainCameraController::StartBallThrowing(Callback callback) {
    ChangeBallPositionStage(BallPositionStages::WAITING);
    stopAllAnimations = true;
    if (!arenaDataHolder) return;
    const ArenaData& arena = arenaDataHolder->Data;
    PlayPose(arena.CamThrowPosition, arena.CamThrowRotation, arena.CamThrowBallFoV, arena.CamThrowBallTransitionTime,
             arena.CamThrowBallTransitionInterval, 0.0F, std::move(callback));
}

void GameMainCameraController::SetPosAndRot(const glm::vec3& pos, const glm::vec3& rot) {
    const auto camera = CameraTransform();
    if (!camera) return;
    camera->SetPosition(pos);
    camera->SetRotation(::Engine::EulerRotation(rot));
}

::Engine::Tweening::Sequence GameMainCameraController::TweenCameraTo(const GameplayCameraData& data, Callback onStart,
                                                                   Callback onEnd) {
    namespace Tweening = ::Engine::Tweening;
    auto sequence = Tweening::NewSequence();
    const auto camera = CameraTransform();
    if (camera) {
        Tweening::KillByTarget(*Camera);
        Tweening::KillByTarget(*camera);
        auto driven = Camera;
        sequence.Insert(0.0F, Tweening::Move(camera, data.cameraStartOffset, data.smoothCurve.Evaluate(0.0F)));
        sequence.Insert(0.0F, Tweening::Rotate(camera, data.cameraRotation, data.rotationTime,
                                               Tweening::RotateMode::Shortest, ::Engine::Space::World));
        sequence.Insert(0.0F, Tweening::To<float>([driven] { return driven ? driven->FieldOfView() : 0.0F; },
                                                  [driven](float value) {
                                                      if (driven) driven->SetFieldOfView(value);
                                                  },
                                                  data.cameraFOV, data.fovTime));
    }
    if (onStart) sequence.InsertCallback(0.0F, std::move(onStart));
    if (onEnd) sequence.OnComplete(std::move(onEnd));
    return sequence;
}

void GameMainCameraController::SetFoV(float fov) {
    if (Camera) Camera->SetFieldOfView(fov);
}

const GameplayCameraData* GameMainCameraController::StageCameraData(BallPositionStages stage) const {
    if (!gameplayCameraParameters) return nullptr;
    switch (stage) {
        case BallPositionStages::START_ROLL:
            return &gameplayCameraParameters->initialCameraData;
        case BallPositionStages::MID:
            return &gameplayCameraParameters->onTrackCameraData;
        case BallPositionStages::NEAR_PINS:
            return &gameplayCameraParameters->nearPinsCameraData;
        case BallPositionStages::WAITING:
            break;
    }
    return nullptr;
}

void GameMainCameraController::UpdateCameraToTargetRot(BallPositionStages stage) {
    const auto camera = CameraTransform();
    if (!camera) return;
    ::Engine::Tweening::KillByTarget(*camera);
    if (const GameplayCameraData* data = StageCameraData(stage))
        ::Engine::Tweening::Rotate(camera, data->cameraRotation, data->rotationTime, ::Engine::Tweening::RotateMode::Shortest,
                         ::Engine::Space::World);
}

void GameMainCameraController::UpdateCameraToTargetFov(BallPositionStages stage) {
    const GameplayCameraData* data = StageCameraData(stage);
    if (!data || !Camera) return;
    auto driven = Camera;
    ::Engine::Tweening::To<float>([driven] { return driven ? driven->FieldOfView() : 0.0F; },
                        [driven](float value) {
                            if (driven) driven->SetFieldOfView(value);
                        },
                        data->cameraFOV, data->fovTime)
        .SetTarget(::Engine::Ref<::Engine::Object>(driven));
}

void GameMainCameraController::LateUpdate() {
    if (stopAllAnimations) return;
    if (!targetBallTr || !gameplayStateData) return;
    switch (gameplayStateData->gameplayStates) {
        case GameplayStates::BALL_ANIMATION:
        case GameplayStates::WAITING_FOR_TURN_END:
            UpdateStage();
            FollowByStage();
            break;
        case GameplayStates::BALL_POSITIONING:
            FollowWithRig();
            break;
        default:
            break;
    }
}

void GameMainCameraController::UpdateStage() {
    if (!gameplayCameraParameters) return;
    const float z = targetBallTr->Position().z;
    const auto& parameters = *gameplayCameraParameters;
    if (z > parameters.CameraToBallPinsZ || gameplayStateData->ballStates == BallStates::FINISH_LINE)
        ChangeBallPositionStage(BallPositionStages::NEAR_PINS);
    else if (z > parameters.CameraToBallMidZ)
        ChangeBallPositionStage(BallPositionStages::MID);
    else if (z > parameters.CameraToBallStartZ)
        ChangeBallPositionStage(BallPositionStages::START_ROLL);
}

void GameMainCameraController::FollowByStage() {
    const float deltaTime = ::Engine::Time::DeltaTime();
    // Paused game time: nothing moves, and the speed stays measured from the last frame that ran.
    if (!(deltaTime > 0.0F)) return;
    const glm::vec3 ball = targetBallTr->Position();
    const float speed = (ball.z - lastTargetPosition.z) / deltaTime;
    lastTargetPosition = ball;
    const GameplayCameraData* data = StageCameraData(ballPositionStage);
    const auto camera = CameraTransform();
    if (!data || !camera) return;
    const float z = ball.z;
    const glm::vec3 curves(data->cameraXOffsetCurve.Evaluate(z), data->cameraYOffsetCurve.Evaluate(z),
                           data->cameraZOffsetCurve.Evaluate(z));
    const glm::vec3 ballTerm = ballPositionStage == BallPositionStages::NEAR_PINS ? glm::vec3(0.0F) : ball;
    const glm::vec3 goal = ballTerm + data->cameraStartOffset + curves;
    if (ballPositionStage == BallPositionStages::MID && Camera) Camera->SetFieldOfView(data->fovCurve.Evaluate(z));
    camera->SetPosition(SmoothDamp(camera->Position(), goal, smoothVelocity, data->smoothCurve.Evaluate(speed), deltaTime));
}

void GameMainCameraController::FollowWithRig() {
    // The computer opponent lines its ball up off screen; only a second player at the device is
    // followed.
    if (gameplayStateData->WhoThrowsNow == PlayerType::Opponent && gameplayStateData->gameMode != GameModeNames::LocalPVP)
        return;
    if (!gameplayCameraParameters) return;
    const float deltaTime = ::Engine::Time::DeltaTime();
    if (!(deltaTime > 0.0F)) return;
    auto& rig = GetTransform();
    glm::vec3 position = rig.Position();
    position.x = SmoothDamp(position.x, targetBallTr->Position().x, smoothVelocityTr.x,
                            gameplayCameraParameters->positioningSmoothTime, deltaTime);
    rig.SetPosition(position);
}

}  // namespace Game
