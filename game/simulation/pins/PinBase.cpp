/*
 * Holds the state and physics of one pin: where it started, whether it has fallen or come to rest,
 * and the fades and moves that show or hide it. Initialize records the starting pose, which Reset,
 * IsMoved and MoveToStartingPos go back to. One fade and one move can run at a time, each
 * replacing the one before it, and Reset ends both before the pin stands again. Collisions and
 * triggers feed in from the engine and set the ground that IsDisposable and HasStopped look at
 * first.
 */
#include "game/simulation/pins/PinBase.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/effects/TransformEffector.h"
#include "ui/utils/TransformExtensions.h"

namespace Game {

using ::Engine::CollisionDetectionMode;
using ::Engine::Ref;
using Halvoran::UI::Utils::TransformExtensions;
namespace Tweening = ::Engine::Tweening;

namespace {

// Compared with a squared length: a custom centre of mass shorter than 0.00001 counts as not set,
// and the body keeps its own.
constexpr float ZeroCenterOfMassSquared = 1e-10F;
constexpr float FullyShown = -1.0F;

}  // namespace

void PinBase::Awake() {
    rb = GetGameObject().GetComponent<::Engine::Rigidbody>();
    if (fullRend) {
        material = fullRend->GetMaterial();
        // A pin drawn without a material still fades: it gets one of its own.
        if (!material) {
            material = ::Engine::Material::Create("Pin");
            fullRend->SetMaterial(material);
        }
        // Gives the property a starting value, so that a fade from the current value begins at
        // fully shown.
        if (!material->HasProperty(DissolveValueProperty)) SetDissolveValue(FullyShown);
    }
    if (rb && glm::dot(customCenterOfMass, customCenterOfMass) >= ZeroCenterOfMassSquared)
        rb->SetCenterOfMass(customCenterOfMass);
}

void PinBase::OnDestroy() {
    // The fade and the move call back into this pin, so they must end with it.
    dissolveSequence.Kill();
    moveTween_.Kill();
}

void PinBase::Initialize(const glm::vec3& position, int pinIndex, int groupIndex, PinPositionTypes pinType,
                         bool isSpecial) {
    index = pinIndex;
    GroupIndex = groupIndex;
    PinPositionType = pinType;
    specialPin = isSpecial;
    GetTransform().SetPosition(position);
    startingPos = position;
    // The rotation is taken from the transform, not from an argument, so the pin has to be turned
    // as it should stand before this call.
    startingRot = TransformExtensions::EulerAngles(GetTransform().Rotation());
}

bool PinBase::IsDisposable() const {
    if (currentGround == SlideEndGround) return true;
    // The tilt is the angle between the pin's up axis and the world's: an upright pin has up.y = 1
    // and a tilt of 0 degrees, one lying flat has up.y = 0 and 90 degrees. An up axis of almost no
    // length gives no angle and counts as standing.
    const glm::vec3 up = GetTransform().Up();
    const float length = glm::length(up);
    if (length < 1e-15F) return false;
    // Rounding can push the quotient just past 1, where acos has no result.
    const float cosine = std::clamp(up.y / length, -1.0F, 1.0F);
    return glm::degrees(std::acos(cosine)) > disposeAngle + DisposeAngleTolerance;
}

bool PinBase::HasStopped() const {
    if (currentGround == SlideEndGround) return true;
    // Only the linear speed counts, so a pin spinning on the spot has stopped; a pin without a
    // body has speed 0.
    const float speed = rb ? glm::length(rb->Velocity()) : 0.0F;
    return speed < stoppedVelocity;
}

bool PinBase::IsMoved() const {
    return TransformExtensions::ComparePosition(GetTransform(), startingPos, MovedDistance) ||
           TransformExtensions::CompareRotation(GetTransform(), startingRot, MovedAngle);
}

void PinBase::Reset() {
    SetShadowMode(false);
    currentGround = SlideGround;
    AlreadyDisposed = false;
    SetRbActive(false);
    // The move started by MoveToPos hides the pin when it ends, so it has to go before the pin is
    // shown again.
    moveTween_.Kill();
    GetTransform().SetPosition(startingPos);
    GetTransform().SetRotation(Halvoran::Effects::TransformEffector::EulerRotation(startingRot));
    if (rb) {
        rb->SetVelocity(glm::vec3(0.0F));
        rb->SetAngularVelocity(glm::vec3(0.0F));
    }
    // Read before SetActive(true) below, after which the answer would be true for a hidden pin
    // too. A shown pin is simply stood up; a hidden one fades in.
    const bool wasShown = IsShown();
    if (dissolveSequence) {
        // Without callbacks, the end step of the interrupted fade does not run in the middle of
        // the reset.
        dissolveSequence.Complete(/*withCallbacks=*/false);
        // Cut short, the fade would leave a standing pin drawn as dissolved as it had got.
        if (wasShown) DissolveEnd();
    }
    SetRbActive(true);
    SetActive(true);
    if (!wasShown) Dissolve(0.0F, ResetDissolveDuration, 1.0F, FullyShown);
}

// Calls fn for each collider that is set, with true for the head's colliders and false for the
// others; empty entries are skipped.
template <typename Fn>
void PinBase::ForEachCollider(Fn&& fn) const {
    for (const auto& collider : colliders)
        if (collider) fn(*collider, false);
    for (const auto& collider : headColliders)
        if (collider) fn(*collider, true);
}

void PinBase::SetRbActive(bool active) {
    ForEachCollider([active](::Engine::Collider& collider, bool) { collider.SetEnabled(active); });
    if (!rb) return;
    rb->SetDetectCollisions(active);
    rb->SetCollisionDetectionMode(active ? CollisionDetectionMode::Continuous
                                         : CollisionDetectionMode::ContinuousSpeculative);
    rb->SetIsKinematic(!active);
}

// Unlike SetRbActive, this leaves the body's collision detection mode as it was.
void PinBase::SetCollidersActive(bool active) {
    ForEachCollider([active](::Engine::Collider& collider, bool) { collider.SetEnabled(active); });
    if (!rb) return;
    rb->SetDetectCollisions(active);
    rb->SetIsKinematic(!active);
}

void PinBase::ResetRb() {
    if (!rb) return;
    rb->SetVelocity(glm::vec3(0.0F));
    rb->SetAngularVelocity(glm::vec3(0.0F));
    // Switched on and off again, so the body ends up moved by physics whatever it was before.
    rb->SetIsKinematic(true);
    rb->SetIsKinematic(false);
    rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
}

void PinBase::SetActive(bool active) { GetGameObject().SetActive(active); }

bool PinBase::IsShown() const { return GetGameObject().ActiveSelf(); }

void PinBase::AddForce(const glm::vec3& force) {
    if (rb) rb->AddForce(force);
}

void PinBase::AddTorque(const glm::vec3& torque) {
    if (rb) rb->AddTorque(torque);
}

void PinBase::AddVelocity(const glm::vec3& velocity) {
    // Replaces the velocity and does not add to it: a body moving at 2 that is given 3 in the same
    // direction moves at 3.
    if (rb) rb->SetVelocity(velocity);
}

void PinBase::SetMass(float mass) {
    if (rb) rb->SetMass(mass);
}

void PinBase::SetCM(const glm::vec3& centerOfMass) {
    if (rb) rb->SetCenterOfMass(centerOfMass);
}

void PinBase::ResetAutoCM() {
    if (rb) rb->ResetCenterOfMass();
}

void PinBase::SetPhysicsMaterial(const ::Engine::PhysicsMaterial& mat, const ::Engine::PhysicsMaterial& headMat) {
    ForEachCollider([&](::Engine::Collider& collider, bool head) { collider.SetMaterial(head ? headMat : mat); });
}

float PinBase::DissolveValue() const { return material ? material->GetFloat(DissolveValueProperty) : FullyShown; }

void PinBase::SetDissolveValue(float value) {
    if (material) material->SetFloat(DissolveValueProperty, value);
}

// A running fade is killed first, so its end function is not called. The starting value is
// whatever the material holds when the tween begins, which is why Dissolve sets it beforehand.
void PinBase::PlayDissolve(float delay, float duration, float to, std::function<void()> end) {
    dissolveSequence.Kill();
    dissolveSequence = Tweening::NewSequence();
    if (delay > 0.0F) dissolveSequence.AppendInterval(delay);
    dissolveSequence.Append(Tweening::To<float>([this] { return DissolveValue(); },
                                                [this](float value) { SetDissolveValue(value); }, to, duration));
    dissolveSequence.AppendCallback(std::move(end));
    dissolveSequence.SetTarget(Ref<::Engine::Object>::From(this));
}

void PinBase::Dissolve(float delay, float duration, float from, float to) {
    SetShadowMode(true);
    // Set before the delay, so the pin already shows this value while it waits.
    SetDissolveValue(from);
    PlayDissolve(delay, duration, to, [this] { DissolveEnd(); });
}

void PinBase::DissolveFromCurrent(float delay, float duration, float to, std::function<void()> callback) {
    SetShadowMode(true);
    // Does not finish with DissolveEnd: the pin keeps the value reached and its full shadow until
    // another call changes them. The callback may be empty.
    PlayDissolve(delay, duration, to, [callback = std::move(callback)] {
        if (callback) callback();
    });
}

void PinBase::DissolveEnd() {
    SetDissolveValue(FullyShown);
    SetShadowMode(false);
}

void PinBase::MoveToPos(const glm::vec3& position, float duration) {
    moveTween_.Kill();
    moveTween_ = Tweening::Move(Ref<::Engine::Transform>::From(&GetTransform()), position, duration);
    moveTween_.SetTarget(Ref<::Engine::Object>::From(this));
    // Arriving hides the pin; a move that is killed on the way leaves it shown.
    moveTween_.OnComplete([this] { SetActive(false); });
}

::Engine::Tweening::Sequence PinBase::MoveToStartingPos(float duration) {
    moveTween_.Kill();
    const auto transform = Ref<::Engine::Transform>::From(&GetTransform());
    auto sequence = Tweening::NewSequence();
    sequence.Append(Tweening::Move(transform, startingPos, duration));
    // Appended, not joined: the pin first travels and then turns, so a duration of 0.5 takes 1 in
    // all.
    sequence.Append(Tweening::Rotate(transform, startingRot, duration, Tweening::RotateMode::Shortest,
                                     ::Engine::Space::World));
    sequence.SetTarget(Ref<::Engine::Object>::From(this));
    // Kept as the current move as well, so Reset or a new move also stops the sequence the caller
    // holds.
    moveTween_ = sequence;
    return sequence;
}

// The full renderer's shadow and the silhouette exclude each other: fades use the shadow, a pin at
// rest the silhouette.
void PinBase::SetShadowMode(bool full) {
    if (fullRend)
        fullRend->SetShadowCasting(full ? ::Engine::ShadowCastingMode::On : ::Engine::ShadowCastingMode::Off);
    if (silhouetteRend) silhouetteRend->SetEnabled(!full);
}

void PinBase::Glow() {
    if (glowEffect) glowEffect->Play();
}

void PinBase::OnCollisionEnter(const ::Engine::Collision& collision) {
    // The tag may sit on the collider that was hit or on the body it belongs to; either one will
    // do.
    const bool otherIsPin = (collision.collider && collision.collider->CompareTag(PinTag)) ||
                            (collision.rigidbody && collision.rigidbody->CompareTag(PinTag));
    if (otherIsPin) OnOtherPinHit.Invoke();
}

void PinBase::OnTriggerEnter(::Engine::Collider& other) {
    // Stays set until Reset, so from here on the pin counts as both disposable and stopped,
    // however it stands or moves.
    if (other.CompareTag(SlideFinishTag)) currentGround = SlideEndGround;
}

}  // namespace Game
