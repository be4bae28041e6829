/*
 * Prepares a ball for the match, keeps one parameter set per side and applies the thrower's, moves
 * the ball between spots, resets it between turns and drives its per-frame and per-physics-step
 * work. Awake finds the companions, Init then fills the injected fields and passes them on, and
 * SetInitialParametersForPlayer must store a side's values before the ball can be switched to that
 * side. During a throw FixedUpdate lets the path controller place the ball first and runs the
 * border, crowd, effect and sound checks after it.
 */
#include "game/simulation/ball/BowlingBallBase.h"

#include <algorithm>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "framework/logging/Log.h"
#include "game/data/equipment/EquipmentBallParameters.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/gameplay/EquipmentStatisticsData.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/gameplay/GameplayTrajectoryConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/tutorial/TutorialConfig.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIInject.h"
#include "game/services/HapticsControllerService.h"
#include "game/simulation/ball/BallAudioController.h"
#include "game/simulation/ball/BallAutoRotator.h"
#include "game/simulation/ball/BallEffectController.h"
#include "game/simulation/ball/BallSplineController.h"
#include "game/simulation/ball/BowlingBallEngine.h"
#include "game/simulation/ball/BowlingBallInputController.h"
#include "game/simulation/ball/ThrowableEffectController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/camera/SplineFollowController.h"
#include "game/simulation/effects/GameBallInfoController.h"
#include "game/simulation/effects/GameplayEffectsController.h"
#include "game/simulation/pins/PinsController.h"
#include "platform/engine/Time.h"
#include "platform/tween/Ease.h"

namespace Game {

using ::Engine::CollisionDetectionMode;
using ::Engine::Ref;
using ::Engine::RigidbodyInterpolation;
namespace Tweening = ::Engine::Tweening;

// The fields marked DIInject are the ones Init has the container fill through Fetch; the unmarked
// ones are described without the mark. A new injected dependency needs its mark here as well as
// its member.
void BowlingBallBase::HalvoranDescribeFields(::Halvoran::Reflection::FieldListBuilder<BowlingBallBase>& fields) {
    HALVORAN_FIELD(mainCam).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(tutorialData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(gameplayEffectsController).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(arenaDataHolder).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(splineFollowController).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(pinsController).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(infoController).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(type);
    HALVORAN_FIELD(rb);
    HALVORAN_FIELD(model);
    HALVORAN_FIELD(shadowParent);
    HALVORAN_FIELD(playerModel);
    HALVORAN_FIELD(opponentModel);
    HALVORAN_FIELD(col);
    HALVORAN_FIELD(autoRotator);
    HALVORAN_FIELD(modelPositioningLerpSpeed);
    HALVORAN_FIELD(shakeStr);
    HALVORAN_FIELD(shakeVibrato);
}

void BowlingBallBase::Awake() {
    const auto& object = GetGameObject();
    ballEngine = object.GetComponent<BowlingBallEngine>();
    ballAudioController = object.GetComponent<BallAudioController>();
    effectController = object.GetComponent<BallEffectController>();
    ballSplineController = object.GetComponent<BallSplineController>();
    inputController = object.GetComponent<BowlingBallInputController>();
    // SetParent changes the root's parent later on, so the first one has to be read here.
    initialParent = Ref<::Engine::Transform>::From(GetTransform().Parent());
}

// ---- Set-up ----

void BowlingBallBase::Init(int ballIndex, Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    // Has to come first: the arena data, the ball info, the input's camera and the path follower
    // used further down are all injected fields that this call fills.
    diContainer.Fetch(*this, diContext);
    if (ballAudioController) diContainer.Fetch(*ballAudioController, diContext);
    if (infoController) diContainer.Fetch(*infoController, diContext);
    // arenaData is the ball's own member, filled once here. BallSplineController reads its
    // sideways clamp from it on each step, so a different arena needs a new Init.
    if (arenaDataHolder) arenaData = arenaDataHolder->Data;

    if (const auto configs = diContainer.GetReference<GameplayConfigsProviderService>(diContext)) {
        gameplayParameters = configs->GameplayParameters();
        ballsConfig = configs->BallsConfig();
        trajectoryConfig = configs->TrajectoryParameters();
    }
    // A missing configuration is logged, yet the set-up goes on with default values. The
    // trajectory and tutorial configurations get the same kind of default without a log entry.
    if (!gameplayParameters) {
        Halvoran::Log::Error("The ball has no \"gameplayParameters\": the gameplay configuration is not loaded.");
        gameplayParameters = std::make_shared<GameplayParametersConfig>();
    }
    if (!trajectoryConfig) trajectoryConfig = std::make_shared<GameplayTrajectoryConfig>();
    // Asked once here, so that a type without an entry is reported once and not at every use.
    if (ballsConfig) static_cast<void>(ballsConfig->GetBallParameters(type));
    if (const auto tutorials = diContainer.GetReference<Services::TutorialProgressionService>(diContext))
        tutorialConfig = tutorials->Config();
    if (!tutorialConfig) tutorialConfig = std::make_shared<TutorialConfig>();
    hapticsController = diContainer.GetReference<HapticsControllerService>(diContext);
    // Only the raw pointer is kept, so the ball does not hold the bus alive; the bus has to
    // outlive the last event the ball fires.
    eventBus = diContainer.GetReference<Dalvo::IEventBus>(diContext).get();

    ballIndex_ = ballIndex;
    if (rb) {
        // The ball starts as a kinematic body, placed by code and not by forces, and ResetState
        // brings it back to this same set of body settings.
        rb->SetIsKinematic(true);
        rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
        rb->SetCollisionDetectionMode(CollisionDetectionMode::Discrete);
    }
    currentGround = HoldGround;

    if (infoController)
        infoController->SetBallInfo(ballIndex, GameBallInfoController::TypeKey(static_cast<int>(type)), 1,
                                    Parameters().typeColor);

    const auto self = Ref<BowlingBallBase>::From(this);
    // The companions are started last because they receive values settled above: the type's
    // canMove, the camera, the gameplay parameters and the arena's rotation distances.
    if (ballEngine) ballEngine->Init(diContainer, diContext, Parameters().canMove);
    if (inputController) inputController->Init(ballEngine.Get(), mainCam);
    const auto follower =
        splineFollowController ? Ref<SplineFollowController>::From(splineFollowController.get()) : Ref<SplineFollowController>();
    if (ballSplineController) ballSplineController->Init(self, follower, gameplayParameters);
    if (autoRotator) autoRotator->Initialize(self, ballSplineController, splineFollowController, arenaData.rotDistMinMax);

    // Resets the ball's own record only. The collider receives a material when SetBallMaterial or
    // one of the single-value setters runs.
    BallMaterial = ::Engine::PhysicsMaterial{};
}

// Works out a side's values from the type's entry and the equipment statistics and stores them.
// Nothing reaches the body until SetParametersForPlayer or AdjustBallModelToPlayer applies the
// stored set, so a later change of the configuration needs this call again.
void BowlingBallBase::SetInitialParametersForPlayer(int playerType, const EquipmentStatisticsData& stats) {
    (playerType == 0 ? playerBallParameters : opponentBallParameters) = GetBallParametersData(Parameters(), stats);
}

void BowlingBallBase::SetParametersForPlayer(int playerType, bool forced) {
    SetBallParameters(playerType == 0 ? playerBallParameters : opponentBallParameters, forced,
                      playerType == 0 ? playerBallRarity : opponentBallRarity);
}

void BowlingBallBase::ResetParameters() {
    // Without state data the player's side is taken.
    const int side = stateData ? static_cast<int>(stateData->WhoThrowsNow) : 0;
    SetParametersForPlayer(side, false);
}

// The models are matched to exact values, while the trail and parameters treat everything but 0 as
// the opponent. A whoThrowsNow of 1 shows the opponent's model with the opponent's values; a 2
// would hide both models and still apply the opponent's values.
void BowlingBallBase::AdjustBallModelToPlayer(int whoThrowsNow) {
    if (playerModel) playerModel->SetActive(whoThrowsNow == 0);
    if (opponentModel) opponentModel->SetActive(whoThrowsNow == 1);
    ChooseTrail(whoThrowsNow == 0 ? playerBallRarity : opponentBallRarity);
    SetBallParameters(whoThrowsNow == 0 ? playerBallParameters : opponentBallParameters, false,
                      whoThrowsNow == 0 ? playerBallRarity : opponentBallRarity);
}

// Overwrites the current speed as well as the initial one, so applying a set to a rolling ball
// also replaces its ballSpeed. Mass and material go on to the body and the collider where these
// exist.
void BowlingBallBase::SetBallParameters(const BallParametersData& data, bool /*forced*/, int /*rarity*/) {
    initialSpeed = data.initialSpeed;
    ballSpeed = data.initialSpeed;
    SetBallMass(data.ballMass);
    trajectoryRange_ = data.trajectoryRange;
    accuracyTrajectoryRange_ = data.accuracyTrajectoryRange;
    gaugeFactorMinMax_ = data.gaugeFactorMinMax;
    sideSkewMod_ = data.sideSkewMod;
    endSkewMod_ = data.endSkewMod;
    midPointHeightMod_ = data.midPointHeightMod;
    SetBallMaterial(data.bounciness, data.staticFriction, data.dynamicFriction);
}

void BowlingBallBase::SetBallMaterial(float bounciness, float staticFriction, float dynamicFriction) {
    BallMaterial.bounciness = bounciness;
    BallMaterial.staticFriction = staticFriction;
    BallMaterial.dynamicFriction = dynamicFriction;
    if (col) col->SetMaterial(BallMaterial);
}

// Changes one value and hands the whole material to the collider again, so both frictions keep
// what was last set. The two friction setters work the same way.
void BowlingBallBase::SetMaterialBounciness(float value) {
    BallMaterial.bounciness = value;
    if (col) col->SetMaterial(BallMaterial);
}

void BowlingBallBase::SetMaterialStaticFriction(float value) {
    BallMaterial.staticFriction = value;
    if (col) col->SetMaterial(BallMaterial);
}

void BowlingBallBase::SetMaterialDynamicFriction(float value) {
    BallMaterial.dynamicFriction = value;
    if (col) col->SetMaterial(BallMaterial);
}

// Without an effects controller for the match, an empty effect is still passed on to the ball's
// own effect controller. The starting scale is the lower end of BallEffectScaleMinMax, or 0
// without gameplay parameters.
void BowlingBallBase::ChooseTrail(int rarity) {
    if (!effectController) return;
    const auto effect = gameplayEffectsController ? gameplayEffectsController->GetThrowableEffect(static_cast<int>(type), rarity)
                                                  : Ref<ThrowableEffectController>();
    effectController->Init(effect, gameplayParameters ? gameplayParameters->BallEffectScaleMinMax.x : 0.0F);
}

void BowlingBallBase::SetInitialSpeed(float value) {
    initialSpeed = value;
    ballSpeed = value;
}

void BowlingBallBase::SetBallMass(float value) {
    ballMass = value;
    if (rb) rb->SetMass(value);
}

// ---- Spot tweens ----

void BowlingBallBase::TweenRootTo(const glm::vec3& target, float tweenTime, Callback onComplete, bool killCurrentTween) {
    // Two tweens on the same root would both write its position. A caller that passes false
    // accepts that an earlier one keeps running.
    if (killCurrentTween) Tweening::KillByTarget(GetTransform());
    auto tween = Tweening::Move(Ref<::Engine::Transform>::From(&GetTransform()), target, tweenTime);
    // The tween may finish after the ball is gone, so the ball is reached through a checked Ref.
    // onComplete runs even then, so it must guard whatever it captured itself.
    tween.OnComplete([self = Ref<BowlingBallBase>::From(this), onComplete = std::move(onComplete)] {
        if (self && self->autoRotator) self->autoRotator->SetEnabled(false);
        if (onComplete) onComplete();
    });
    // Brings lastPos up to the model's present place before the rotator is switched on, so an
    // older position is not left in it.
    if (model) lastPos = model->Position();
    if (ballEngine) ballEngine->SetBallRollingToPos(false);
    if (autoRotator) autoRotator->SetEnabled(true);
}

// Replaces the target's height with the ball's radius, so the ball rests on a floor at height 0.
// With a radius of 0.1 the target (1, 5, 2) becomes (1, 0.1, 2). TweenMoveWithRotationConstY keeps
// the given height instead.
void BowlingBallBase::TweenMoveWithRotation(const glm::vec3& target, float tweenTime, Callback onComplete,
                                            bool killCurrentTween) {
    TweenRootTo({target.x, GetRadius(), target.z}, tweenTime, std::move(onComplete), killCurrentTween);
}

void BowlingBallBase::TweenMoveWithRotationConstY(const glm::vec3& target, float tweenTime, Callback onComplete,
                                                  bool killCurrentTween) {
    TweenRootTo(target, tweenTime, std::move(onComplete), killCurrentTween);
}

// Tweens x alone and records the end position at once. A ball at (0, 0.1, 3) sent to x 0.4 has a
// wantedPos_ of (0.4, 0.1, 3) while the root is still on its way. Unlike TweenRootTo, it does not
// kill a running tween itself and leaves the rotator as it is.
void BowlingBallBase::OnMoveTween(float newX, float timer) {
    const auto root = Ref<::Engine::Transform>::From(&GetTransform());
    Tweening::MoveAxis(root, Tweening::Axis::X, newX, timer);
    const glm::vec3 body = GetTransform().Position();
    wantedPos_ = {newX, body.y, body.z};
}

// ---- Resets ----

void BowlingBallBase::ResetState() {
    EndPendingSlowMotion();
    ballSpeed = initialSpeed;
    if (ballEngine) ballEngine->ResetState();
    // With the flag down FollowSpline no longer moves the ball, and a late end notice from the
    // shared follower is ignored.
    if (ballSplineController) ballSplineController->SetCanFollowSpline(false);
    outOfBorder = false;
    if (rb) {
        rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
        rb->SetCollisionDetectionMode(CollisionDetectionMode::Discrete);
        rb->SetIsKinematic(true);
    }
    // Power and over-power go through their setters and not straight to the fields, because the
    // setters also bring the trail, the haptics and the shake back in line. The angle has no such
    // followers and is written directly.
    SetPowerFactor(0.0F);
    SetOverPower(0.0F);
    angleFactor_ = 0.0F;
    wantedPos_ = glm::vec3(0.0F);
    // A spot tween still running would go on moving the root after the reset.
    Tweening::KillByTarget(GetTransform());
    if (shadowParent) shadowParent->SetActive(false);
    CheckPowerParticles(0.0F);
    if (ballAudioController) ballAudioController->StopRollingSound(RollingStopFade);
    // Whoever follows the hold has to subscribe again after each reset; a subscription made before
    // this call is lost.
    OnHold.Clear();
}

// Clears the marks of the last throw and puts the root and the model at the origin of their
// parents. Where the ball ends up therefore depends on the root's current parent, which is why
// SetParent attaches first and resets afterwards. Speed, power and the path flag are left alone;
// those belong to ResetState.
void BowlingBallBase::ResetBallModel() {
    EndPendingSlowMotion();
    thrown = false;
    hitGround = false;
    outOfBorder = false;
    hitPins = false;
    if (autoRotator) autoRotator->SetEnabled(false);
    GetTransform().SetLocalPosition(glm::vec3(0.0F));
    GetTransform().SetLocalRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    if (model) model->SetLocalPosition(glm::vec3(0.0F));
    if (shadowParent) shadowParent->SetActive(false);
    CheckPowerParticles(0.0F);
    if (rb) rb->SetVelocity(glm::vec3(0.0F));
    // Left empty, unlike Init, which starts the ball on HoldGround.
    currentGround.clear();
    // Fired last, so a listener that looks at the ball finds the flags and the pose already reset.
    Fire<GameUpdateBallStateEvent>(BallStates::POSITIONING, false);
}

void BowlingBallBase::SetParent(::Engine::Transform* newParent, bool reset, bool animDriven) {
    GetTransform().SetParent(newParent, true);
    // An animated parent moves the ball through its transform, and body interpolation would
    // compete with that. It is not switched back on here; ResetState and Init do that.
    if (animDriven && rb) rb->SetInterpolation(RigidbodyInterpolation::None);
    if (reset) ResetBallModel();
}

void BowlingBallBase::SetBallRollingToPos(bool active) {
    if (ballEngine) ballEngine->SetBallRollingToPos(active);
}

void BowlingBallBase::EnableBallInput(bool active) {
    if (ballEngine) ballEngine->EnableBallInput(active);
}

void BowlingBallBase::EnableBallInputComponent(bool active) {
    if (inputController) inputController->SetEnabled(active);
}

// Without a collider the radius is 0, which makes TweenMoveWithRotation aim at height 0.
float BowlingBallBase::GetRadius() const { return col ? col->Radius() : 0.0F; }

const BallParameters& BowlingBallBase::Parameters() const {
    // Static, so the returned reference stays valid after the call when the type has no entry.
    static const BallParameters none;
    const BallParameters* entry = ballsConfig ? ballsConfig->FindBallParameters(type) : nullptr;
    return entry ? *entry : none;
}

// ---- Helpers ----

void BowlingBallBase::FireSlowMotion(float targetTimeScale, float duration, std::int32_t easeId) {
    Fire<GameSlowMotionEvent>(targetTimeScale, duration, Tweening::EaseFromId(easeId));
}

bool BowlingBallBase::IsTutorial() const { return tutorialData && tutorialData->IsTutorial; }

bool BowlingBallBase::IsTutorialStep(const char* step) const {
    return tutorialData && tutorialData->IsCurrentStep(step);
}

void BowlingBallBase::CheckPowerParticles(float value) {
    if (effectController) effectController->CheckParticle(value);
}

// ---- Frame and physics steps ----

void BowlingBallBase::Update() {
    // Taken before the engine runs, so lastPos holds the model's place from before whatever this
    // frame's drag does to it.
    if (model) lastPos = model->Position();
    if (ballEngine) ballEngine->UpdateEngine();
}

void BowlingBallBase::FixedUpdate() {
    // Must be read before FollowSpline: a ball without a body is moved there at once, and the
    // distance travelled in this step is measured from here.
    prePhysicsStepPos_ = GetTransform().Position();
    if (ballSplineController) {
        ballSplineController->FollowSpline();
        // A ball riding the path has to keep turning. If the rotator was switched off, for example
        // by a spot tween that completed, it comes back on within one physics step.
        if (ballSplineController->CanFollowSpline() && autoRotator && !autoRotator->Enabled()) autoRotator->SetEnabled(true);
    }
    CheckBorders();
    CheckReactionSFX();
    if (effectController && model) effectController->UpdatePos(model->Position(), GetTransform().Position());
    if (rb && ballAudioController) {
        // A kinematic body is carried along the path, not pushed: its velocity is the last step's
        // (the hand's rest at the first one), what it travelled in this step is its speed.
        const float step = ::Engine::Time::FixedDeltaTime();
        // A step length of 0 would divide by zero, so it counts as standing still.
        const glm::vec3 velocity = !rb->IsKinematic() ? rb->Velocity()
                                   : step > 0.0F      ? (GetTransform().Position() - prePhysicsStepPos_) / step
                                                      : glm::vec3(0.0F);
        // Squared lengths are compared to spare a root: 0.09 stands for 0.3 units per second. A
        // ball covering 0.004 units in a 0.02 s step moves at 0.2, which squares to 0.04, so its
        // sound fades; 0.1 units in that step gives 5, squared 25, and the sound goes on. The fade
        // is requested again on each quiet step.
        if (glm::dot(velocity, velocity) < QuietSquaredSpeed)
            ballAudioController->StopRollingSound(QuietRollingFade);
    }
    // The stop test runs only while a crowd slow motion is pending, and comes after this step's
    // movement and checks.
    if (slowMotionStarted_ && HasStopped()) EndPendingSlowMotion();
}

}  // namespace Game
