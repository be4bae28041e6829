#pragma once

// The Bullet side of an entry of the physics world, shared by the world's source files only.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

// Bullet's numbers get coarse far from the origin; casts reach no further than this.
inline constexpr float MaxCastDistance = 10000.0f;

enum class EntryKind { Body = 0, Static = 1, Trigger = 2 };

inline btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

inline bool InMask(std::int32_t mask, int layer) { return (static_cast<std::uint32_t>(mask) >> layer & 1u) != 0; }

// Hands Bullet a kinematic body's pose for the step, from which it derives the body's velocity.
class KinematicState final : public btMotionState {
public:
    void getWorldTransform(btTransform& worldTrans) const override { worldTrans = target; }
    void setWorldTransform(const btTransform&) override {}
    btTransform target = btTransform::getIdentity();
};

struct PhysicsWorld::Entry {
    EntryKind kind = EntryKind::Static;
    int key = 0;
    Rigidbody* body = nullptr;       // Body: the body itself; Trigger: the body it follows, if any
    Component* anchor = nullptr;     // whose object's pose the entry takes
    std::vector<Collider*> children;  // in id order; a child's index is its index here
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;  // the shape of a body without colliders
    std::unique_ptr<KinematicState> motion;
    std::unique_ptr<btCollisionObject> object;
    bool compoundRoot = false;
    bool dirty = true;
    glm::vec3 com{0.0f};
    bool hasLast = false;
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool Dynamic() const { return kind == EntryKind::Body && !body->IsKinematic(); }
    bool Moving() const { return body != nullptr; }
    bool Detects() const { return !body || body->DetectCollisions(); }
    int Layer() const { return anchor->GetGameObject().Layer(); }
};


}  // namespace Engine
