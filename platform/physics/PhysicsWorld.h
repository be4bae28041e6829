#pragma once

#include <array>
#include <cstddef>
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
    // The Bullet world emptied and started afresh under the same entries, which are built into it
    // again at the next use.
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

    void Sync();
    void Build(Entry& entry);
    void Remove(Entry& entry);
    void PushTransforms();
    void PullTransforms();
    void ReportPairs();
    void RefreshAllProxies();

    struct PairInfo {
        std::pair<int, int> key;  // the two collider ids, the lower first
        bool trigger = false;
        std::vector<ContactPoint> contacts;  // normals from second towards first
    };
    // The pairs of one step in ascending order of their keys. Items past count are spare: they keep
    // their contact buffers for the next step, so that a step allocates nothing once warmed up.
    struct PairList {
        std::vector<PairInfo> items;
        std::size_t count = 0;
        PairInfo& Append(const std::pair<int, int>& key);
    };
    // One touching point of a step, in Bullet's order (order), before it is grouped by pair.
    struct FoundPoint {
        std::pair<int, int> key;
        int order = 0;
        bool trigger = false;
        ContactPoint contact;
    };
    void ForgetPairsOf(int colliderId);
    void Deliver(const PairInfo& info, bool enter);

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

    // The last step's pairs, and the list the next step fills before the two swap.
    PairList pairs_;
    PairList nextPairs_;
    std::vector<FoundPoint> found_;
    std::vector<std::size_t> exits_;
    std::vector<std::size_t> enters_;
    std::vector<ContactPoint> flipped_;
    // While handlers hear of a step's pairs, the colliders unregistered meanwhile leave the pairs
    // only afterwards: the handlers are handed the pairs' contacts by reference.
    bool delivering_ = false;
    std::vector<int> forgetAfterDelivery_;

    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> matrix_{};
    std::array<std::string, 32> layerNames_{};
    bool matrixOpened_ = false;
};

}  // namespace Engine
