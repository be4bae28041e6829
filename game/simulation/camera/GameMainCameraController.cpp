/*
 * Drives the main camera in two modes that LateUpdate chooses between: without a ball target or
 * match state it advances menu moves and the idle loop, otherwise it follows the ball while it is
 * positioned or rolling. The idle loop and the menu move share one timer and one pair of poses, so
 * they are meant to take turns. Match poses are tween sequences built by PlayPose that run beside
 * LateUpdate, which stopAllAnimations holds back. A change of ball stage raises an event whose two
 * handlers turn the camera and change its field of view.
 */
#include "game/simulation/camera/GameMainCameraController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/logging/Log.h"
#include "game/data/camera/AspectRatioCameraService.h"
#include "game/data/camera/GameplayCameraParametersConfig.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/simulation/PhysicsLayers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Shake.h"

namespace Game {

namespace {

::Engine::Ref<GameMainCameraController>& StoredInstance() {
    // Local to the function, so it is constructed on first use whatever the order in which other
    // statics are set up.
    static ::Engine::Ref<GameMainCameraController> instance;
    return instance;
}

constexpr float ResetParentSeconds = 0.15F;
constexpr float TieBreakerHoldSeconds = 1.8F;
// Minus one has all 32 bits set, one for each layer.
constexpr std::int32_t AllLayers = -1;
constexpr float ChestNearClip = 0.1F;
constexpr float ChestFarClip = 50.0F;
constexpr float ChestFieldOfView = 60.0F;

// Compares floats exactly: a pose that differs by a rounding error counts as a different one.
bool SamePose(const CameraConfigurationData& a, const CameraConfigurationData& b) {
    return a.Position == b.Position && a.Rotation == b.Rotation && a.FoV == b.FoV;
}

// The eased progress of a menu move or idle step; a step of no time is already over.
float MenuProgress(const ::Engine::AnimationCurve& curve, float timer, float duration) {
    // The clamp absorbs the overshoot of the last frame: 0.52 s into a 0.5 s move reads as 1, not
    // 1.04. It also holds the start pose while the timer is below zero, which a redirection to a
    // shorter move can cause.
    const float linear = duration > 0.0F ? std::clamp(timer / duration, 0.0F, 1.0F) : 1.0F;
    return curve.Evaluate(linear);
}

// The chest scene's own layer; nothing while the project names none.
std::int32_t ChestMask() {
    const int layer = ::Engine::Physics::NameToLayer(PhysicsLayers::ChestName);
    // Layer 5 gives mask 32. The shift is done on an unsigned value so that layer 31 does not
    // shift into a sign bit.
    return layer >= 0 ? static_cast<std::int32_t>(1U << static_cast<unsigned>(layer)) : 0;
}

// The critically damped spring of the common smooth-damp formula, with no speed limit.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below from dividing by zero when a curve yields a smoothing time of 0.
    smoothTime = std::max(0.0001F, smoothTime);
    const float omega = 2.0F / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0F / (1.0F + x + 0.48F * x * x + 0.235F * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

// Each axis is its own spring, so velocity must be the same variable from frame to frame; sharing
// it between two followed things would mix their speeds.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

}  // namespace

::Engine::Ref<GameMainCameraController> GameMainCameraController::Instance() { return StoredInstance(); }

// Stops the pose move and the shake, whose handles are held here, so that neither plays on after
// the controller.
GameMainCameraController::~GameMainCameraController() {
    if (cameraSequence) cameraSequence.Kill();
    if (shakeSeq) shakeSeq.Kill();
}

// The first instance to start wins and survives scene loads. A later one, such as the copy in a
// reloaded scene, removes its whole game object.
void GameMainCameraController::Start() {
    auto& instance = StoredInstance();
    if (instance && instance.Get() != this) {
        ::Engine::Object::DestroyImmediate(&GetGameObject());
        // The object has just been destroyed, so no member may be touched from here on.
        return;
    }
    instance = ::Engine::Ref<GameMainCameraController>::From(this);
    ::Engine::Object::DontDestroyOnLoad(&GetGameObject());
}

void GameMainCameraController::OnDestroy() {
    auto& instance = StoredInstance();
    // A duplicate that Start removes comes through here too; the check keeps it from clearing the
    // reference to the surviving instance.
    if (instance.Get() == this) instance = {};
    arenaDataHolder.reset();
    gameplayStateData.reset();
    targetBallTr = {};
    // Lets Initialize run again. The stage handlers capture this, so their subscriptions are given
    // up along with it.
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
    // Without a loaded arena the key is the one a default ArenaData carries, so a configuration is
    // still looked up.
    const std::string key = arenaDataHolder ? arenaDataHolder->Data.GameplayCamConfigKey : ArenaData{}.GameplayCamConfigKey;
    // May end up null. StageCameraData, UpdateStage and FollowWithRig each check for that, so the
    // arena poses still play and only the following is lost.
    gameplayCameraParameters = configs ? configs->GetGameplayCameraConfig(key) : nullptr;
    // The camera outlives the matches: each one is followed from rest, not at the speed the
    // last one's ball left it with.
    smoothVelocity = glm::vec3(0.0F);
    smoothVelocityTr = glm::vec3(0.0F);
    lastTargetPosition = glm::vec3(0.0F);
    if (!gameplayCameraParameters)
        Halvoran::Log::Error("The main camera has no follow parameters: the gameplay configuration is not loaded.");
}

// Records the clip planes in force now, which StopChestOpenCamera later puts back, so it has to be
// called while the camera stands on its normal planes and not on the chest's.
void GameMainCameraController::Enable() {
    if (Camera) {
        Camera->SetEnabled(true);
        cameraDistanceNear = Camera->NearClipPlane();
        cameraDistanceFar = Camera->FarClipPlane();
    }
    stopAllAnimations = false;
}

// The flag holds back LateUpdate only; a tween sequence that is already playing is not stopped by
// it.
void GameMainCameraController::Disable() {
    stopAllAnimations = true;
    if (Camera) Camera->SetEnabled(false);
}

void GameMainCameraController::StartIdleAnimation(const glm::vec3& basePositionArg,
                                                  std::vector<AnimatedCameraConfigurationData> idlePoints) {
    if (idlePoints.empty()) return;
    // The points arrive by value, so the callback set in StopInventoryCamera can pass idleAnimData
    // itself: what is moved back here is a copy, not the vector onto itself.
    idleAnimData = std::move(idlePoints);
    basePosition = basePositionArg;
    animationTimer = 0.0F;
    isIdleAnimation = true;
    currentIdleStepId = 0;
    idleAnimationStepTime = idleAnimData[0].AnimationTime;
    currentData = idleAnimData[0];
    // With a single point both ends of the step are that point, so the blend holds the camera
    // still.
    targetData = idleAnimData[idleAnimData.size() > 1 ? 1 : 0];
    ApplyMenuPose(currentData);
}

void GameMainCameraController::SetTransitionCamera(const CameraConfigurationData* cameraData) {
    endTransitionCallback = {};
    // The loop must be off before a move begins, as both would advance animationTimer and blend
    // between the same two poses. With a null page nothing new starts and a move already running
    // carries on.
    StopIdleAnimation();
    if (cameraData) SetCameraData(basePosition, *cameraData, menuTransitionCameraAnimationTime);
}

void GameMainCameraController::StopInventoryCamera() {
    if (idleAnimData.empty()) return;
    // Read when the move ends: the loop restarts with the base and points current then.
    endTransitionCallback = [this] { StartIdleAnimation(basePosition, idleAnimData); };
    const CameraConfigurationData firstPoint = idleAnimData.front();
    // The timed overload starts a move even towards the pose already held, so its end is reached
    // and the callback can restart the loop; the overload taking a bool would return early.
    SetCameraData(basePosition, firstPoint, menuTransitionCameraAnimationTime);
}

void GameMainCameraController::SetCameraData(const glm::vec3& basePositionArg, const CameraConfigurationData& data,
                                             bool withAnimation) {
    if (SamePose(data, currentData)) return;
    if (withAnimation) {
        SetCameraData(basePositionArg, data, defaultCameraAnimationTime);
        return;
    }
    // Set before the pose is applied, because ApplyMenuPose adds it to the position.
    basePosition = basePositionArg;
    EndCameraAnimation(data);
}

void GameMainCameraController::SetCameraData(const glm::vec3& basePositionArg, const CameraConfigurationData& data,
                                             float animationTime) {
    cameraAnimationTime = animationTime;
    basePosition = basePositionArg;
    // At rest the blend runs from currentData, the last pose reached, to data.
    if (!isTransitionStarted) {
        targetData = data;
        animationTimer = 0.0F;
        isTransitionStarted = true;
        return;
    }
    // Redirected on the way: the move starts again from where it was going, with the time it had
    // done counted as still to go, so a move sent back with the same time resumes mirrored.
    currentData = targetData;
    targetData = data;
    // For example, a 0.5 s move turned back after 0.2 s gets a timer of 0.3. With a linear curve
    // it was 40% of the way out, and it now counts as 60% of the way back, which is the same spot.
    animationTimer = animationTime - animationTimer;
}

// Also serves to cut a move short: whatever was running is over and the camera stands exactly on
// data. The state is settled before the callback runs, since the callback may start the idle loop
// or another move and must not have its timer and poses overwritten.
void GameMainCameraController::EndCameraAnimation(const CameraConfigurationData& data) {
    currentData = data;
    isTransitionStarted = false;
    animationTimer = 0.0F;
    ApplyMenuPose(currentData);
    // The slot is emptied before the call, so the callback runs once and may itself store a new
    // one.
    if (Callback callback = std::exchange(endTransitionCallback, {})) callback();
}

void GameMainCameraController::BackToCameraDataSetup() {
    // During a move currentData is the pose the move set out from, so this returns the camera
    // there and ends the move.
    const CameraConfigurationData current = currentData;
    EndCameraAnimation(current);
}

void GameMainCameraController::ApplyMenuPose(const CameraConfigurationData& pose) {
    SetPosAndRot(basePosition + pose.Position, pose.Rotation);
    SetFoV(pose.FoV);
}

void GameMainCameraController::AdvanceTransition(float deltaTime) {
    if (!isTransitionStarted) return;
    animationTimer += deltaTime;
    const float f = MenuProgress(inventoryAnimationCurve, animationTimer, cameraAnimationTime);
    ApplyMenuPose(AspectRatioCameraService::Blend(currentData, targetData, f));
    // Tested against the timer and not the eased progress, since a curve may reach 1 early or not
    // end on it; EndCameraAnimation then puts the camera on the exact target.
    if (animationTimer >= cameraAnimationTime) {
        // Copied because EndCameraAnimation takes a reference and its callback may overwrite
        // targetData, as StartIdleAnimation does.
        const CameraConfigurationData target = targetData;
        EndCameraAnimation(target);
    }
}

void GameMainCameraController::AdvanceIdle(float deltaTime) {
    if (!isIdleAnimation || idleAnimData.empty()) return;
    animationTimer += deltaTime;
    const float f = MenuProgress(idleAnimationCurve, animationTimer, idleAnimationStepTime);
    ApplyMenuPose(AspectRatioCameraService::Blend(currentData, targetData, f));
    if (animationTimer < idleAnimationStepTime) return;
    const auto count = static_cast<std::int32_t>(idleAnimData.size());
    // Wraps to close the loop. With three points, leaving step 1 makes point 2 the start and point
    // 0 the target; the step after that goes from 0 to 1.
    currentIdleStepId = (currentIdleStepId + 1) % count;
    const auto& point = idleAnimData[static_cast<std::size_t>(currentIdleStepId)];
    // A step lasts as long as the point it leaves says, not the one it heads for.
    idleAnimationStepTime = point.AnimationTime;
    currentData = point;
    targetData = idleAnimData[static_cast<std::size_t>((currentIdleStepId + 1) % count)];
    // Time past the end of the step is dropped, so the next one gets its full length.
    animationTimer = 0.0F;
}

void GameMainCameraController::SetChestOpenCameraPosition(const ::Engine::Transform& chestCameraTransform) {
    // A running loop would write its own pose over the chest's in the next LateUpdate.
    StopIdleAnimation();
    if (Camera) {
        Camera->SetNearClipPlane(ChestNearClip);
        Camera->SetFarClipPlane(ChestFarClip);
        Camera->SetFieldOfView(ChestFieldOfView);
        Camera->SetCullingMask({ChestMask()});
        Camera->GetTransform().SetPosition(chestCameraTransform.Position());
        Camera->GetTransform().SetRotation(chestCameraTransform.Rotation());
    }
    isChestCamera = true;
}

// The chest's position, rotation and field of view stay on the camera until the next menu or match
// pose replaces them.
void GameMainCameraController::StopChestOpenCamera() {
    if (Camera) {
        Camera->SetNearClipPlane(cameraDistanceNear);
        Camera->SetFarClipPlane(cameraDistanceFar);
        Camera->SetCullingMask({previousCullingMask});
    }
    isChestCamera = false;
}

void GameMainCameraController::SetCullingMaskToEverything() {
    if (Camera) Camera->SetCullingMask({AllLayers});
    // Remembered even while the chest is shown, as this is the mask its end puts back.
    previousCullingMask = AllLayers;
}

void GameMainCameraController::SetCullingMaskToNothing() {
    // The chest's layer stays drawn while its view is open, but 0 is stored: if the chest closes
    // first, the camera draws nothing until SetCullingMaskToEverything is called.
    if (Camera) Camera->SetCullingMask({isChestCamera ? ChestMask() : 0});
    previousCullingMask = 0;
}

void GameMainCameraController::UpdateShake(float finalFov, const glm::vec3& finalShake) {
    // Relies on the order of the GameplayStates values: BALL_CHOOSING and those before it are left
    // out, so a new state must be placed with this in mind.
    if (!gameplayStateData || gameplayStateData->gameplayStates <= GameplayStates::BALL_CHOOSING) return;
    if (!Camera) return;
    // The shake is the whole rotation relative to the rig, not an addition to the present one, so
    // calls do not pile up and a zero shake levels the camera with the rig.
    Camera->GetTransform().SetLocalRotation(::Engine::EulerRotation(finalShake));
    Camera->SetFieldOfView(finalFov);
}

void GameMainCameraController::ShakeParent(float duration, float strength) {
    StopShaking();
    // The rig is shaken and not the camera, so stopping the tweens aimed at the camera's
    // transform, as a stage change does, is not aimed at the shake.
    auto rig = ::Engine::Ref<::Engine::Transform>::From(&GetTransform());
    shakeSeq = ::Engine::Tweening::NewSequence();
    shakeSeq.Append(::Engine::Tweening::ShakePosition(rig, duration, strength));
}

void GameMainCameraController::StopShaking() {
    // Completed rather than cut: a shake ends where it began, so the rig is back on its spot and
    // a shake that replaces another starts from rest instead of from the first one's offset.
    if (shakeSeq) shakeSeq.Kill(true);
    shakeSeq = {};
}

void GameMainCameraController::SetClipping(float farPlane) {
    // This value is not recorded: leaving the chest view puts back the far plane that Enable read.
    if (Camera) Camera->SetFarClipPlane(farPlane);
}

void GameMainCameraController::ResetParentPosition(bool withAnim) {
    auto rig = ::Engine::Ref<::Engine::Transform>::From(&GetTransform());
    if (!withAnim) {
        rig->SetPosition(glm::vec3(0.0F));
        // The quaternion takes w first, so this is the identity, no rotation.
        rig->SetRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
        return;
    }
    ::Engine::Tweening::Move(rig, glm::vec3(0.0F), ResetParentSeconds);
    ::Engine::Tweening::Rotate(rig, glm::vec3(0.0F), ResetParentSeconds, ::Engine::Tweening::RotateMode::Shortest, ::Engine::Space::World);
}

void GameMainCameraController::SetTarget(const ::Engine::Component& targetBall) {
    targetBallTr = ::Engine::Ref<::Engine::Transform>::From(&targetBall.GetTransform());
    // The first speed is measured from here. Were it left at zero, a ball standing at z = 2 would
    // seem to do 100 units a second in a frame of 0.02 s.
    lastTargetPosition = targetBallTr ? targetBallTr->Position() : glm::vec3(0.0F);
}

void GameMainCameraController::ReleaseTarget() {
    // Without a target LateUpdate goes back to advancing the menu animations.
    targetBallTr = {};
    ChangeBallPositionStage(BallPositionStages::WAITING);
}

void GameMainCameraController::ChangeBallPositionStage(BallPositionStages newStage) {
    // UpdateStage calls this every followed frame; the check makes the rotation and field-of-view
    // tweens start once per stage instead of restarting each time.
    if (newStage == ballPositionStage) return;
    // Stored before the event is raised, so a handler that reads the field sees the new stage.
    ballPositionStage = newStage;
    OnBallPositionChanged(newStage);
}

bool GameMainCameraController::OpponentPoses() const {
    // In practice and in local two-player games the opponent's throws are shown from the player's
    // own poses.
    return gameplayStateData && gameplayStateData->WhoThrowsNow == PlayerType::Opponent &&
           gameplayStateData->gameMode != GameModeNames::Practice && gameplayStateData->gameMode != GameModeNames::LocalPVP;
}

::Engine::Ref<::Engine::Transform> GameMainCameraController::CameraTransform() const {
    return Camera ? ::Engine::Ref<::Engine::Transform>::From(&Camera->GetTransform()) : ::Engine::Ref<::Engine::Transform>{};
}

void GameMainCameraController::PlayPose(const glm::vec3& position, const glm::vec3& rotation, float fov, float duration,
                                        float delay, float holdAfter, Callback callback) {
    // The earlier move is cut where it stands, and the new one starts from the pose the camera has
    // at that moment.
    if (cameraSequence) cameraSequence.Kill();
    const auto camera = CameraTransform();
    if (!camera) {
        // With no camera there is nothing to wait for, so the caller's next step runs at once
        // instead of never.
        if (callback) callback();
        return;
    }
    // The tween's functions capture this copy of the reference instead of the controller, and
    // check it on each use because the camera may be gone before the sequence ends.
    auto driven = Camera;
    cameraSequence = ::Engine::Tweening::NewSequence();
    // Position, rotation and field of view share the same start, length and linear ease, so they
    // arrive together.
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
    // Appended after the three moves, so it extends the sequence from their end and postpones the
    // callback: a 0.5 s move with a hold of 1.8 s calls back after 2.3 s.
    if (holdAfter > 0.0F) cameraSequence.AppendInterval(holdAfter);
    if (callback) cameraSequence.OnComplete(std::move(callback));
}

void GameMainCameraController::StartBallChoosing(Callback callback) {
    // Must come before PlayPose: entering WAITING makes UpdateCameraToTargetRot stop the tweens on
    // the camera's transform, which should hit the old follow tweens and not the new pose.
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
    // Checked first, so enableFocus has no effect while the opponent's poses are in use.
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
    // The opponent's pose is used whoever throws next, and the callback comes only after the hold
    // that follows the move.
    PlayPose(arena.CamPositionOpponent, arena.CamRotationOpponent, arena.CamChosenBallFoVOpponent,
             arena.CamChosenBallTransitionTime, 0.0F, TieBreakerHoldSeconds, std::move(callback));
}

void GameMainCameraController::StartBallThrowing(Callback callback) {
    ChangeBallPositionStage(BallPositionStages::WAITING);
    // Keeps LateUpdate from following the ball while the sequence moves the camera. It stays set
    // until ReturnAnims or Enable clears it, so one of them must be called for the follow to
    // begin.
    stopAllAnimations = true;
    if (!arenaDataHolder) return;
    const ArenaData& arena = arenaDataHolder->Data;
    // The transition interval is passed as the delay: the camera waits that long before it moves.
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
        // Both targets are needed: field-of-view tweens are registered on the camera, position and
        // rotation tweens on its transform. This happens as the sequence is built, not when it
        // plays.
        Tweening::KillByTarget(*Camera);
        Tweening::KillByTarget(*camera);
        auto driven = Camera;
        // The start offset serves here as a world position, and the smoothing curve's value at 0
        // as the length of the move in seconds.
        sequence.Insert(0.0F, Tweening::Move(camera, data.cameraStartOffset, data.smoothCurve.Evaluate(0.0F)));
        sequence.Insert(0.0F, Tweening::Rotate(camera, data.cameraRotation, data.rotationTime,
                                               Tweening::RotateMode::Shortest, ::Engine::Space::World));
        sequence.Insert(0.0F, Tweening::To<float>([driven] { return driven ? driven->FieldOfView() : 0.0F; },
                                                  [driven](float value) {
                                                      if (driven) driven->SetFieldOfView(value);
                                                  },
                                                  data.cameraFOV, data.fovTime));
    }
    // The callbacks are attached even when there is no camera, so a caller that waits for them
    // still gets an otherwise empty sequence.
    if (onStart) sequence.InsertCallback(0.0F, std::move(onStart));
    if (onEnd) sequence.OnComplete(std::move(onEnd));
    return sequence;
}

void GameMainCameraController::SetFoV(float fov) {
    if (Camera) Camera->SetFieldOfView(fov);
}

// The pointer leads into gameplayCameraParameters, which InitializeGameState replaces, so it
// should be used at once and not kept.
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
    // WAITING has no record, so entering it only stops the turn in progress.
    if (const GameplayCameraData* data = StageCameraData(stage))
        ::Engine::Tweening::Rotate(camera, data->cameraRotation, data->rotationTime, ::Engine::Tweening::RotateMode::Shortest,
                         ::Engine::Space::World);
}

void GameMainCameraController::UpdateCameraToTargetFov(BallPositionStages stage) {
    const GameplayCameraData* data = StageCameraData(stage);
    if (!data || !Camera) return;
    // The tween is built from two functions and so knows no object of its own; the camera is named
    // as its target below, which lets TweenCameraTo find and stop it.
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
    if (!targetBallTr || !gameplayStateData) {
        // Menu time runs unscaled, so the lobby's camera moves on while game time is paused.
        const float deltaTime = ::Engine::Time::UnscaledDeltaTime();
        // The order counts: a move that ends here may start the idle loop through its callback,
        // and AdvanceIdle then already gives this frame's time to the loop's first step.
        AdvanceTransition(deltaTime);
        AdvanceIdle(deltaTime);
        return;
    }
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
    // Tested from the far end back, since a ball past the pins threshold is past the others too.
    // With thresholds of 1, 5 and 15, z = 6 gives MID; at z = 0.5 none matches and the stage stays
    // as it was. Reaching the finish line gives NEAR_PINS whatever z is.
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
    // Speed along the lane only: from z = 10.0 to 10.2 in 0.02 s is 10 units a second. It is the
    // input of smoothCurve below, which returns the smoothing time.
    const float speed = (ball.z - lastTargetPosition.z) / deltaTime;
    // Stored before the return below, so frames without stage data do not add up to one large jump
    // in speed later.
    lastTargetPosition = ball;
    const GameplayCameraData* data = StageCameraData(ballPositionStage);
    const auto camera = CameraTransform();
    if (!data || !camera) return;
    const float z = ball.z;
    // The offset curves are read by the ball's z and not by time, so the framing depends on where
    // the ball is, however fast it got there.
    const glm::vec3 curves(data->cameraXOffsetCurve.Evaluate(z), data->cameraYOffsetCurve.Evaluate(z),
                           data->cameraZOffsetCurve.Evaluate(z));
    // Near the pins the camera stops chasing the ball and the start offset becomes a world
    // position. Before that, a ball at (0.5, 0, 10) with an offset of (0, 2, -4) and flat zero
    // curves gives the goal (0.5, 2, 6).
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
    // Only x is smoothed; y and z are written back unchanged, and the camera moves along as the
    // rig's child. The spring has its own velocity, apart from the one FollowByStage uses.
    position.x = SmoothDamp(position.x, targetBallTr->Position().x, smoothVelocityTr.x,
                            gameplayCameraParameters->positioningSmoothTime, deltaTime);
    rig.SetPosition(position);
}

}  // namespace Game
