#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"

class btRigidBody;

namespace Engine {

enum class CollisionDetectionMode {
    Discrete,
    // A sphere swept along the step's motion stops the body at the first thing in its way.
    Continuous,
    ContinuousDynamic,
    // Counts as discrete here.
    ContinuousSpeculative,
};

// Kept as state only: the headless engine draws nothing between steps.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

enum class ForceMode {
    Force,           // newtons, over the next step
    Acceleration,    // m/s², over the next step, whatever the mass
    Impulse,         // newton-seconds, at the next step
    VelocityChange,  // m/s, at the next step, whatever the mass
};

// Puts its object under physics: the colliders on the object and its descendants (down to
// another body) make up its shape. A dynamic body moves by gravity, forces and contacts, and the
// physics writes its pose to the object's transform after every step; writing the transform
// teleports it. A kinematic body follows its transform and pushes dynamic bodies out of its way.
// While its object is inactive the body is out of the world and reads zero velocity.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Unique for the process, in creation order.
    int Id() const { return id_; }

    float Mass() const { return mass_; }
    // More than 0; anything else is refused.
    void SetMass(float mass);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    CollisionDetectionMode DetectionMode() const { return detectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    // Off: the body meets nothing (no contacts, no triggers), though casts still find it.
    bool DetectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);
    RigidbodyInterpolation Interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation interpolation) { interpolation_ = interpolation; }

    // In the object's own space: the one set, else the centroid of the colliders at uniform
    // density (the origin before the body has entered the world).
    glm::vec3 CenterOfMass() const;
    void SetCenterOfMass(const glm::vec3& center);
    // Back to the centroid of the colliders.
    void ResetCenterOfMass();

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: the force on the centre of mass and the torque about it.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);

    // Moves the object at once; a kinematic body sweeps there in the next step, pushing what is
    // in the way, a dynamic one is teleported.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    // A body at rest (under 0.05 m/s and 0.1 rad/s) for a second sleeps until something wakes it.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void Changed();

    int id_;
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool detectCollisions_ = true;
    CollisionDetectionMode detectionMode_ = CollisionDetectionMode::Discrete;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    std::optional<glm::vec3> customCenterOfMass_;
    glm::vec3 computedCenterOfMass_{0.0f};

    // Held here while the body is not built yet; the built body holds its own.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    // What the next step applies: forces and torques over the step, impulses at its start
    // (velocity changes as impulses of the mass), angular velocity changes directly.
    glm::vec3 pendingForce_{0.0f};
    glm::vec3 pendingTorque_{0.0f};
    glm::vec3 pendingImpulse_{0.0f};
    glm::vec3 pendingTorqueImpulse_{0.0f};
    glm::vec3 pendingAngularVelocityChange_{0.0f};

    btRigidBody* body_ = nullptr;  // while in the world
    bool registered_ = false;
    int generation_ = 0;
};

}  // namespace Engine
