#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "base/Event.h"
#include "framework/reflection/FieldList.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/simulation/ball/IThrowable.h"
#include "game/simulation/events/FireOn.h"
#include "game/simulation/pins/PinBase.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/Spline.h"
#include "platform/tween/Tween.h"

namespace Game {

class BallAudioController;
class BallAutoRotator;
class BallEffectController;
class BallSplineController;
class BowlingBallEngine;
class BowlingBallInputController;
struct EquipmentStatisticsData;
class GameBallInfoController;
class GameMainCameraController;
class GameplayConfigsProviderService;
class GameplayEffectsController;
class GameplayParametersConfig;
class GameplayStateData;
class GameplayTrajectoryConfig;
class GameplayTutorialData;
class HapticsControllerService;
class LoadedArenaDataHolder;
class PinsController;
class SplineFollowController;
class TutorialConfig;

// One of the match's three balls: its set-up for the match and for each side, the spot tweens,
// the arithmetic that turns the finger's drag into a sideways position, a power, an over-power
// and an angle, the hold event the throw overlay follows and the release decision; then, once
// thrown, the ride along the aiming path (through its BallSplineController), the hand-over to
// physics and what it reports on its way: states, lane and pin contacts, crowd reactions with
// slow motion, and whether it has stopped.
//
// The companions on the same object (drag engine, pointer input, path follower, effects, sounds)
// are found when the object is created; one that is missing is skipped.
class BowlingBallBase : public ::Engine::Behaviour,
                        public IThrowable,
                        public ::Engine::ICollisionHandler,
                        public ::Engine::ITriggerHandler {
public:
    // Ground marks.
    static constexpr const char* HoldGround = "Hold";
    static constexpr const char* SlideGround = PinBase::SlideGround;
    static constexpr const char* ChannelGround = "channel";
    static constexpr const char* SlideEndGround = PinBase::SlideEndGround;
    // The scene's tags: the pins and the finish trigger behind the deck.
    static constexpr const char* PinTag = PinBase::PinTag;
    static constexpr const char* SlideFinishTag = PinBase::SlideFinishTag;

    // Speed a throw never goes below, world units per second.
    static constexpr float MinimumThrowSpeed = 4.5F;
    // Hand-over directions this short are no direction.
    static constexpr float ZeroDirectionLength = 1e-5F;
    // Below this body speed the ball has stopped.
    static constexpr float StoppedSpeed = 0.01F;
    // Below this squared body speed the rolling sound fades out.
    static constexpr float QuietSquaredSpeed = 0.09F;
    // The crowd-reaction cast.
    static constexpr float ReactionCastRadiusMult = 1.4F;
    static constexpr float ReactionCastDistance = 20.0F;
    static constexpr std::size_t ReactionCastBuffer = 30;
    static constexpr float ReactionLeadMult = 1.8F;
    // Fast balls arm the crowd only while fewer pins than this stand.
    static constexpr std::size_t FastReactionMaxPins = 7;

    // Haptic levels of the pull.
    static constexpr int HapticNone = 0;
    static constexpr int HapticEnoughPower = 1;
    static constexpr int HapticOverPower = 2;
    static constexpr int HapticStrongOverPower = 3;
    static constexpr float StrongOverPower = 0.8F;
    static constexpr float SomeOverPower = 0.001F;
    static constexpr float WarningLoopDelay = 0.1F;

    // The over-power shake.
    static constexpr float ShakeDuration = 90.0F;
    static constexpr float ShakeRandomness = 90.0F;
    static constexpr float ShakeReturnDuration = 0.33F;
    static constexpr float RollingStopFade = 0.15F;
    static constexpr float QuietRollingFade = 1.0F;

    using HoldEvent = Halvoran::Event<float /*powerFactor*/, float /*angle*/, bool /*ended*/, float /*overPower*/>;
    using Callback = std::function<void()>;

    // From the match context (Init).
    std::shared_ptr<GameMainCameraController> mainCam;
    std::shared_ptr<GameplayTutorialData> tutorialData;
    std::shared_ptr<GameplayEffectsController> gameplayEffectsController;
    std::shared_ptr<LoadedArenaDataHolder> arenaDataHolder;
    std::shared_ptr<SplineFollowController> splineFollowController;
    std::shared_ptr<PinsController> pinsController;
    std::shared_ptr<GameBallInfoController> infoController;
    std::shared_ptr<GameplayStateData> stateData;

    // Set on the template.
    BowlingBallType type = BowlingBallType::HEAVY;
    ::Engine::Ref<::Engine::Rigidbody> rb;
    ::Engine::Ref<::Engine::Transform> model;
    ::Engine::Ref<::Engine::GameObject> shadowParent;
    ::Engine::Ref<::Engine::GameObject> playerModel;
    ::Engine::Ref<::Engine::GameObject> opponentModel;
    ::Engine::Ref<::Engine::SphereCollider> col;
    ::Engine::Ref<BallAutoRotator> autoRotator;
    float modelPositioningLerpSpeed = 18.0F;
    float shakeStr = 0.2F;
    int shakeVibrato = 10;

    // The field list is described with the companions' types at hand (BowlingBallBase.cpp).
    HALVORAN_FIELDS(BowlingBallBase);

    // Written by the ball factory.
    int playerBallRarity = 0;
    std::string playerBallId;
    int opponentBallRarity = 0;
    std::string opponentBallId;

    // Companions on the same object, found when it is created.
    ::Engine::Ref<BowlingBallEngine> ballEngine;
    ::Engine::Ref<BallAudioController> ballAudioController;
    ::Engine::Ref<BallEffectController> effectController;
    ::Engine::Ref<BallSplineController> ballSplineController;
    ::Engine::Ref<BowlingBallInputController> inputController;

    // Taken at Init.
    ArenaData arenaData;
    std::shared_ptr<TutorialConfig> tutorialConfig;
    std::shared_ptr<GameplayParametersConfig> gameplayParameters;
    std::shared_ptr<GameplayBallsConfig> ballsConfig;
    std::shared_ptr<GameplayTrajectoryConfig> trajectoryConfig;
    std::shared_ptr<HapticsControllerService> hapticsController;
    // The match's bus, where the ball reports its states, contacts and throws.
    Dalvo::IEventBus* eventBus = nullptr;

    // The root's parent when the object was created; the thrown ball goes back under it.
    ::Engine::Ref<::Engine::Transform> initialParent;

    // Run-time state.
    float ballSpeed = 0.0F;
    glm::vec3 lastPos{0.0F};
    std::string currentGround;
    bool thrown = false;
    bool hitGround = false;
    bool outOfBorder = false;
    bool hitPins = false;
    BallParametersData playerBallParameters;
    BallParametersData opponentBallParameters;
    float initialSpeed = 0.0F;
    float ballMass = 0.0F;
    ::Engine::PhysicsMaterial BallMaterial;
    ::Engine::Tweening::Tween shakeTween;
    float lastPossibleHitPinZ = 0.0F;
    float crowdReactionStartZ = 0.0F;
    int powerFactorHapticLevel = HapticNone;
    // (powerFactor, angle, ended, overPower); ResetState drops every subscriber.
    HoldEvent OnHold;

    BowlingBallBase();
    ~BowlingBallBase() override;

    // Set-up for the match.
    void Init(int ballIndex, Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {});
    // side 0 is the player, any other the opponent.
    void SetInitialParametersForPlayer(int playerType, const EquipmentStatisticsData& stats);
    void SetParametersForPlayer(int playerType, bool forced);
    void ResetParameters();
    void AdjustBallModelToPlayer(int whoThrowsNow);
    void SetBallParameters(const BallParametersData& data, bool forced = false, int rarity = 0);
    void SetBallMaterial(float bounciness, float staticFriction, float dynamicFriction);
    void SetMaterialBounciness(float value);
    void SetMaterialStaticFriction(float value);
    void SetMaterialDynamicFriction(float value);
    void ChooseTrail(int rarity);

    // Spot tweens of the root; onComplete may be empty.
    void TweenMoveWithRotation(const glm::vec3& target, float tweenTime, Callback onComplete = {},
                               bool killCurrentTween = true);
    void TweenMoveWithRotationConstY(const glm::vec3& target, float tweenTime, Callback onComplete = {},
                                     bool killCurrentTween = true);
    void OnMoveTween(float newX, float timer);

    // The drag's arithmetic.
    void ApplyNewX(const glm::vec3& wantedPos);
    glm::vec3 ApplyNewZ(const glm::vec3& worldPos);
    void MoveModelToPos(const glm::vec3& wantedPos);
    void RecalculatePowerFactor();
    void RecalculateAngle();
    void RecalculateShadowScale();
    void RecalculateShadowColor();
    void TryEnableShadow();
    void TriggerOnHold(bool ended);
    void ReleaseBall();
    void ResetPositionToPreHold();
    void CheckVibrationLevel(bool forceStop = false);
    void TryStopShaking(bool instant);

    // Resets between turns.
    void ResetState();
    void ResetBallModel();
    void SetParent(::Engine::Transform* newParent, bool reset, bool animDriven);
    void SetBallRollingToPos(bool active);
    void EnableBallInput(bool active);
    void EnableBallInputComponent(bool active);

    // The throw and the roll.
    void Throw(const ::Engine::Ref<::Engine::Spline>& spline, float power, float overPower) override;
    void InitialStep();
    // The path's end, or the ball leaving the lane while on it: physics takes over.
    void OnTrajectoryEndReached();
    void OnGroundHit();
    void CheckBorders();
    void CheckPossibleReactionSFX();
    void CheckReactionSFX();
    bool HasStopped() const;
    bool WithinTrackBounds() const;
    bool WasThrown() const { return thrown; }

    float GetRadius() const;
    // This type's entry in the live balls configuration, looked up at each use so that a patch
    // reaches a ball that exists; the defaults without one. Hold it no longer than the call: a
    // patch may rebuild the list it lives in.
    const BallParameters& Parameters() const;
    glm::vec2 GetRotMult() const { return Parameters().rotMultMinMax; }
    glm::vec2 GetRotSide() const { return Parameters().rotSideMinMax; }

    // Properties.
    float TrajectoryRange() const { return trajectoryRange_; }
    float AccuracyTrajectoryRange() const { return accuracyTrajectoryRange_; }
    glm::vec2 GaugeFactorMinMax() const { return gaugeFactorMinMax_; }
    float SideSkewMod() const { return sideSkewMod_; }
    float EndSkewMod() const { return endSkewMod_; }
    float MidPointHeightMod() const { return midPointHeightMod_; }
    float InitialSpeed() const { return initialSpeed; }
    // Also the current speed.
    void SetInitialSpeed(float value);
    float BallMass() const { return ballMass; }
    // Also the body's mass.
    void SetBallMass(float value);
    float PowerFactor() const { return powerFactor_; }
    // Scales the trail and checks the haptics and the power particles.
    void SetPowerFactor(float value);
    float OverPower() const { return overPower_; }
    // Checks the haptics and starts or ends the over-power shake.
    void SetOverPower(float value);
    float AngleFactor() const { return angleFactor_; }
    const glm::vec3& WantedPos() const { return wantedPos_; }
    int BallIndex() const { return ballIndex_; }
    const glm::vec3& PrePhysicsStepPos() const { return prePhysicsStepPos_; }

    void OnCollisionEnter(const ::Engine::Collision& collision) override;
    void OnCollisionExit(const ::Engine::Collision&) override {}
    void OnTriggerEnter(::Engine::Collider& other) override;
    void OnTriggerExit(::Engine::Collider&) override {}

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    struct ShakeState;

    template <typename Event, typename... Args>
    void Fire(Args&&... args);
    void StartShake();
    ::Engine::Ref<::Engine::GameObject> ActiveSideModel() const;
    bool IsTutorial() const;
    bool IsTutorialStep(const char* step) const;
    void CheckPowerParticles(float powerFactor);
    void TweenRootTo(const glm::vec3& target, float tweenTime, Callback onComplete, bool killCurrentTween);
    // A slow motion begun by the crowd reaction whose hit or miss never came ends with the
    // roll: the match must not stay slowed.
    void EndPendingSlowMotion();
    void FireSlowMotion(float targetTimeScale, float duration, std::int32_t easeId);

    float trajectoryRange_ = 0.0F;
    float accuracyTrajectoryRange_ = 0.0F;
    glm::vec2 gaugeFactorMinMax_{0.0F};
    float sideSkewMod_ = 0.0F;
    float endSkewMod_ = 0.0F;
    float midPointHeightMod_ = 0.0F;
    float powerFactor_ = 0.0F;
    float overPower_ = 0.0F;
    float angleFactor_ = 0.0F;
    glm::vec3 wantedPos_{0.0F};
    int ballIndex_ = 0;
    glm::vec3 prePhysicsStepPos_{0.0F};
    std::unique_ptr<ShakeState> shake_;
    bool slowMotionStarted_ = false;
    // The crowd reaction's cast, once per throw.
    std::array<::Engine::RaycastHit, ReactionCastBuffer> reactionHits_{};
};

template <typename Event, typename... Args>
void BowlingBallBase::Fire(Args&&... args) {
    FireOn<Event>(eventBus, std::forward<Args>(args)...);
}

}  // namespace Game
