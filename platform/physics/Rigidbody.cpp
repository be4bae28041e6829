/*
 * Holds a body's settings and queued pushes, and hands them to the physics world, which builds and
 * steps the real Bullet body. Changing a setting marks the body's entry for rebuilding rather than
 * touching Bullet at once. Velocities go straight to the Bullet body when there is one and are
 * otherwise held in the component. Forces and torques are only summed here, for the next step to
 * apply. Enabling registers the component, and disabling or destroying it unregisters it.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "base/ExceptionTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

namespace {
int nextBodyId = 1;
}  // namespace

Rigidbody::Rigidbody() : id_(nextBodyId++) {}

Rigidbody::~Rigidbody() {
    // After an engine reset the world has already forgotten this body, so a registration from an
    // older generation has nothing to undo.
    if (registered_ && generation_ == PhysicsWorld::Generation()) PhysicsWorld::Instance().Unregister(*this);
}

void Rigidbody::OnEnable() {
    generation_ = PhysicsWorld::Generation();
    registered_ = true;
    PhysicsWorld::Instance().Register(*this);
}

void Rigidbody::OnDisable() {
    if (registered_ && generation_ == PhysicsWorld::Generation()) PhysicsWorld::Instance().Unregister(*this);
    // Cleared so that the destructor doesn't unregister a second time.
    registered_ = false;
    body_ = nullptr;
    velocity_ = angularVelocity_ = glm::vec3(0.0f);
}

void Rigidbody::Changed() {
    if (registered_ && generation_ == PhysicsWorld::Generation()) PhysicsWorld::Instance().Changed(*this);
}

void Rigidbody::SetMass(float mass) {
    // The negated comparison also refuses NaN, for which every comparison is false; infinity needs
    // the separate test.
    if (!(mass > 0.0f) || !std::isfinite(mass)) throw Halvoran::ArgumentOutOfRangeException("mass", "Must be more than 0.");
    mass_ = mass;
    Changed();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (isKinematic_ == isKinematic) return;
    isKinematic_ = isKinematic;
    Changed();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity_ == useGravity) return;
    useGravity_ = useGravity;
    Changed();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    if (detectionMode_ == mode) return;
    detectionMode_ = mode;
    Changed();
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detectCollisions_ == detect) return;
    detectCollisions_ = detect;
    Changed();
}

glm::vec3 Rigidbody::CenterOfMass() const { return customCenterOfMass_ ? *customCenterOfMass_ : computedCenterOfMass_; }

void Rigidbody::SetCenterOfMass(const glm::vec3& center) {
    customCenterOfMass_ = center;
    Changed();
}

void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_.reset();
    Changed();
}

glm::vec3 Rigidbody::Velocity() const {
    if (body_) return ToGlm(body_->getLinearVelocity());
    return registered_ ? velocity_ : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (body_) {
        body_->setLinearVelocity(ToBullet(velocity));
        // Bullet doesn't wake a body when its velocity is set, and a sleeping one would not move.
        body_->activate(true);
    } else if (registered_) {
        velocity_ = velocity;
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    if (body_) return ToGlm(body_->getAngularVelocity());
    return registered_ ? angularVelocity_ : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (body_) {
        body_->setAngularVelocity(ToBullet(velocity));
        body_->activate(true);
    } else if (registered_) {
        angularVelocity_ = velocity;
    }
}

// Mass is applied at the time of the call: at 2 kg, an acceleration of 3 adds a force of 6, and a
// later SetMass doesn't rescale it.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        case ForceMode::Acceleration: pendingForce_ += force * mass_; break;
        case ForceMode::Impulse: pendingImpulse_ += force; break;
        case ForceMode::VelocityChange: pendingImpulse_ += force * mass_; break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += torque; break;
        // Per unit of inertia: the same angular change whatever the body's inertia, as with mass.
        case ForceMode::Acceleration: pendingAngularVelocityChange_ += torque * Time::FixedDeltaTime(); break;
        case ForceMode::Impulse: pendingTorqueImpulse_ += torque; break;
        case ForceMode::VelocityChange: pendingAngularVelocityChange_ += torque; break;
    }
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    AddForce(force, mode);
    // The centre is local to the object while the position is in world space. A force of (0, 10,
    // 0) applied 2 m along +x from the centre gives a torque of (0, 0, 20).
    const glm::vec3 centre = GetTransform().TransformPoint(CenterOfMass());
    AddTorque(glm::cross(position - centre, force), mode);
}

void Rigidbody::MovePosition(const glm::vec3& position) { GetTransform().SetPosition(position); }

void Rigidbody::MoveRotation(const glm::quat& rotation) { GetTransform().SetRotation(rotation); }

// A body not yet built counts as awake.
bool Rigidbody::IsSleeping() const { return body_ && !body_->isActive(); }

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

void Rigidbody::Sleep() {
    if (!body_ || isKinematic_) return;
    // Velocities are zeroed first so that the body doesn't resume its old motion on waking.
    body_->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body_->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body_->setActivationState(ISLAND_SLEEPING);
}

}  // namespace Engine
