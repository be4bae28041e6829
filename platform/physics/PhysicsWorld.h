#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Physics.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btBroadphaseProxy;
class btMotionState;

namespace Engine {

// The Bullet side of the physics, behind Physics, Rigidbody and Collider. Everything placed in
// Bullet is an entry: a body with the colliders that joined it, a static collider, or a trigger
// (which follows its object, and so its body). Entries are kept in maps keyed by counter ids and
// everything that walks them goes in that order, so that a run never depends on addresses.
class PhysicsWorld {
public:
    static PhysicsWorld& Instance();
    // Incremented by every engine reset; components registered before it are forgotten.
    static int Generation();

    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // A value of the collider or body changed: its entry is rebuilt before the next use.
    void Changed(Collider& collider);
    void Changed(Rigidbody& body);
    Rigidbody* BodyOf(const Collider& collider) const;
    // The registered bodies and colliders (for diagnostics and tests).
    std::size_t BodyCount() const { return bodies_.size(); }
    std::size_t ColliderCount() const { return colliders_.size(); }

    void Step(float seconds);
    // A new Bullet world under the same entries, which are built into it again at the next use.
    void ResetSimulation();

    glm::vec3 Gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);
    void SetLayerName(int layer, std::string name);
    const std::string& LayerName(int layer) const;
    int NameToLayer(std::string_view name) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const { return (matrix_[a] >> b & 1u) != 0; }

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 std::int32_t mask);
    std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                          float maxDistance, std::int32_t mask, bool withStartOverlaps);

    struct Entry;
    // Bullet's callbacks come here.
    bool PairAllowed(const btBroadphaseProxy* a, const btBroadphaseProxy* b) const;
    Collider* ColliderAt(const btCollisionObject* object, int childIndex) const;

private:
    PhysicsWorld();
    static std::unique_ptr<PhysicsWorld>& Slot();

    void CreateBulletWorld();
    void DestroyBulletWorld();

    void Sync();
    void Build(Entry& entry);
    void Remove(Entry& entry);
    void PushTransforms();
    void PullTransforms();
    void ReportPairs();
    void RefreshAllProxies();

    struct PairInfo {
        int first = 0;
        int second = 0;
        bool trigger = false;
        std::vector<ContactPoint> contacts;  // normals from second towards first
    };

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::map<int, Collider*> colliders_;
    std::map<int, Rigidbody*> bodies_;
    // Keyed by (kind, id): bodies by body id, static colliders and triggers by collider id.
    std::map<std::pair<int, int>, std::unique_ptr<Entry>> entries_;
    std::map<int, std::pair<int, int>> colliderEntry_;
    bool structureChanged_ = false;
    std::vector<int> changedColliders_;

    std::map<std::pair<int, int>, PairInfo> pairs_;

    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> matrix_{};
    std::array<std::string, 32> layerNames_{};
    bool matrixOpened_ = false;
};

}  // namespace Engine
