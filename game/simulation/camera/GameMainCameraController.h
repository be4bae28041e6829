#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "base/Event.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"
#include "game/data/camera/CameraConfigurationData.h"
#include "game/framework/injection/DIContext.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace Dalvo {
class IDIContainer;
}

namespace Game {

class GameplayStateData;
class LoadedArenaDataHolder;
struct GameplayCameraData;
struct GameplayCameraParametersConfig;

// How far down the lane the followed ball is, for the follow camera.
enum class BallPositionStages : std::int32_t { WAITING = 0, START_ROLL = 1, MID = 2, NEAR_PINS = 3 };
HALVORAN_ENUM(BallPositionStages, WAITING, START_ROLL, MID, NEAR_PINS)

// The application's one main camera: a rig object carrying this component, with the driven
// camera as its child. In the menu it loops over idle points, moves to the lobby pages' poses and
// shows the chest; in a match it tweens between the arena's poses, follows the rolling ball by
// stage, follows the positioned ball sideways with the rig and shakes the rig on landings and
// hits.
class GameMainCameraController : public ::Engine::Behaviour {
public:
    using Callback = std::function<void()>;

    // The surviving instance; none before the first one starts and after it is destroyed.
    static ::Engine::Ref<GameMainCameraController> Instance();

    ::Engine::Ref<::Engine::Camera> Camera;
    float defaultCameraAnimationTime = 1.0F;
    float menuTransitionCameraAnimationTime = 0.5F;
    ::Engine::AnimationCurve idleAnimationCurve;
    ::Engine::AnimationCurve inventoryAnimationCurve;
    float cameraDistanceNear = 1.0F;
    float cameraDistanceFar = 750.0F;

    // Run time.
    CameraConfigurationData currentData;
    CameraConfigurationData targetData;
    float animationTimer = 0.0F;
    bool isTransitionStarted = false;
    bool isIdleAnimation = false;
    bool isChestCamera = false;
    std::int32_t previousCullingMask = -1;
    bool stopAllAnimations = false;
    std::int32_t currentIdleStepId = 0;
    float idleAnimationStepTime = 5.0F;
    glm::vec3 basePosition{0.0F};
    std::vector<AnimatedCameraConfigurationData> idleAnimData;
    float cameraAnimationTime = 1.0F;
    Callback endTransitionCallback;
    std::shared_ptr<LoadedArenaDataHolder> arenaDataHolder;
    std::shared_ptr<GameplayStateData> gameplayStateData;
    ::Engine::Tweening::Sequence cameraSequence;
    std::shared_ptr<GameplayCameraParametersConfig> gameplayCameraParameters;
    ::Engine::Ref<::Engine::Transform> targetBallTr;
    glm::vec3 lastTargetPosition{0.0F};
    glm::vec3 smoothVelocity{0.0F};
    glm::vec3 smoothVelocityTr{0.0F};
    BallPositionStages ballPositionStage = BallPositionStages::WAITING;
    Halvoran::Event<BallPositionStages> OnBallPositionChanged;
    ::Engine::Tweening::Sequence shakeSeq;

    HALVORAN_FIELDS(GameMainCameraController) {
        HALVORAN_FIELD(Camera);
        HALVORAN_FIELD(defaultCameraAnimationTime);
        HALVORAN_FIELD(menuTransitionCameraAnimationTime);
        HALVORAN_FIELD(idleAnimationCurve);
        HALVORAN_FIELD(inventoryAnimationCurve);
        HALVORAN_FIELD(cameraDistanceNear);
        HALVORAN_FIELD(cameraDistanceFar);
    }

    ~GameMainCameraController() override;

    bool IsInitialized() const { return isInitialized_; }
    // Once: the loaded arena from the container and the stage reactions.
    void Initialize(Dalvo::IDIContainer& diContainer);
    // At the start of every match, from the match's context: its state and arena, and the
    // follow parameters of the arena.
    void InitializeGameState(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext);
    void Enable();
    void Disable();

    // Menu. The idle loop needs a point; with one it holds that pose, with none it is not started.
    void StartIdleAnimation(const glm::vec3& basePositionArg, std::vector<AnimatedCameraConfigurationData> idlePoints);
    void StopIdleAnimation() { isIdleAnimation = false; }
    // A lobby page's pose (null for a page without one), over menuTransitionCameraAnimationTime.
    // It drops what StopInventoryCamera left to do at the end, so the idle loop stays off.
    void SetTransitionCamera(const CameraConfigurationData* cameraData);
    // Back to the first idle point, and the idle loop again from there.
    void StopInventoryCamera();
    // Nothing when data is already the current pose; without animation it is taken at once.
    void SetCameraData(const glm::vec3& basePositionArg, const CameraConfigurationData& data, bool withAnimation);
    // Starts a move to data, or turns the running one there: a move sent back to where it came
    // from, with the same time, goes back from where it stands.
    void SetCameraData(const glm::vec3& basePositionArg, const CameraConfigurationData& data, float animationTime);
    // Stands on data now and calls endTransitionCallback once.
    void EndCameraAnimation(const CameraConfigurationData& data);
    void BackToCameraDataSetup();

    // The chest view: the chest camera holder's pose, near clip planes and the "Chest" layer
    // alone. Its end restores the clip planes and the mask last stored by the two mask calls.
    void SetChestOpenCameraPosition(const ::Engine::Transform& chestCameraTransform);
    void StopChestOpenCamera();
    // For full-screen windows, which cover the 3D scene; the chest stays visible under them.
    void SetCullingMaskToEverything();
    void SetCullingMaskToNothing();

    void SetClipping(float farPlane);
    void ResetParentPosition(bool withAnim);
    glm::vec3 PointForArena(const glm::vec3& point) const { return point; }
    glm::vec3 RotationForArena(const glm::vec3& rotation) const { return rotation; }

    // The ball (any component on its object) whose transform is followed from now on.
    void SetTarget(const ::Engine::Component& targetBall);
    void ReleaseTarget();
    void ChangeBallPositionStage(BallPositionStages newStage);
    void StartBallChoosing(Callback callback);
    void StartBallHandling(Callback callback, bool enableFocus);
    void PrepareForTieBreakerCamera(Callback callback);
    void StartBallThrowing(Callback callback);
    void ReturnAnims() { stopAllAnimations = false; }
    // The precision gauge's wobble of the camera, once the ball is being positioned.
    void UpdateShake(float finalFov, const glm::vec3& finalShake);
    // Shakes the rig's position (the same strength on every axis), replacing a running shake. The
    // path comes from the engine's random source, so the run's seed fixes it.
    void ShakeParent(float duration, float strength);
    void StopShaking();
    void SetPosAndRot(const glm::vec3& pos, const glm::vec3& rot);
    void SetFoV(float fov);
    // The pin collector's camera move to a fixed pose: position (absolute), rotation and field
    // of view, each over its own time, all starting together. Every tween on the camera and its
    // transform stops first; the sequence is returned unplayed for the caller to place in its
    // own, and calls onStart as it starts and onEnd as it ends (either may be empty).
    ::Engine::Tweening::Sequence TweenCameraTo(const GameplayCameraData& data, Callback onStart, Callback onEnd);

    void UpdateCameraToTargetRot(BallPositionStages stage);
    void UpdateCameraToTargetFov(BallPositionStages stage);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The stage's follow record; none in WAITING or without parameters.
    const GameplayCameraData* StageCameraData(BallPositionStages stage) const;
    void UpdateStage();
    void FollowByStage();
    void FollowWithRig();
    bool OpponentPoses() const;
    void PlayPose(const glm::vec3& position, const glm::vec3& rotation, float fov, float duration, float delay,
                  float holdAfter, Callback callback);
    ::Engine::Ref<::Engine::Transform> CameraTransform() const;
    // Places the camera on a menu pose, offset by basePosition.
    void ApplyMenuPose(const CameraConfigurationData& pose);
    void AdvanceTransition(float deltaTime);
    void AdvanceIdle(float deltaTime);

    bool isInitialized_ = false;
    Halvoran::ScopedSubscription rotSubscription_;
    Halvoran::ScopedSubscription fovSubscription_;
};

}  // namespace Game
