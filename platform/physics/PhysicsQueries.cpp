/*
 * Answers ray casts and sphere casts against the Bullet world. Both queries check their arguments,
 * call Sync so that added or changed colliders are present, and run Bullet tests with callback
 * objects. A callback maps a raw hit to its collider through ColliderAt and drops it when the
 * layer mask says no. The ray keeps one nearest hit; the sphere cast combines an overlap test at
 * the start with a sweep, matching the two by collider id. MakeHit builds the results of both.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

namespace {

// For a hit inside a compound Bullet puts the child's index into m_triangleIndex. Without shape
// info the -1 makes ColliderAt fall back to the first child.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// The nearest hit that passes the mask; equal distances go to the lower collider id.
class NearestRay final : public btCollisionWorld::RayResultCallback {
public:
    NearestRay(const PhysicsWorld& world, std::int32_t mask) : world_(world), mask_(mask) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        Collider* collider = world_.ColliderAt(result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
        // A hit refused by the mask leaves the closest fraction as it was, so a collider on an
        // unwanted layer does not hide the one behind it.
        if (!collider || !InMask(mask_, collider->GetGameObject().Layer())) return m_closestHitFraction;
        // The first accepted hit is taken as it comes. After that a farther one loses, and of two
        // handed in at the same fraction, say ids 9 and 5 at 0.4, id 5 wins in either order.
        if (best && (result.m_hitFraction > m_closestHitFraction ||
                     (result.m_hitFraction == m_closestHitFraction && best->Id() < collider->Id())))
            return m_closestHitFraction;
        best = collider;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        // A normal is a direction, so the object's rotation is applied without its position.
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    Collider* best = nullptr;
    btVector3 normal{0.0f, 0.0f, 0.0f};

private:
    const PhysicsWorld& world_;
    std::int32_t mask_;
};

// Every collider a swept sphere meets, each at its first touch.
class SweepHits final : public btCollisionWorld::ConvexResultCallback {
public:
    // The fraction runs from 0 at the start of the sweep to 1 at its full reach.
    struct Hit {
        Collider* collider;
        float fraction;
        glm::vec3 point;
        glm::vec3 normal;
    };

    SweepHits(const PhysicsWorld& world, std::int32_t mask) : world_(world), mask_(mask) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        Collider* collider = world_.ColliderAt(result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
        if (!collider || !InMask(mask_, collider->GetGameObject().Layer())) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                          result.m_hitNormalLocal;
        auto [at, added] = hits.try_emplace(collider->Id(), Hit{collider, result.m_hitFraction,
                                                                 ToGlm(result.m_hitPointLocal), ToGlm(normal)});
        // The same collider can be reported more than once; the earliest touch replaces a later
        // one.
        if (!added && result.m_hitFraction < at->second.fraction)
            at->second = Hit{collider, result.m_hitFraction, ToGlm(result.m_hitPointLocal), ToGlm(normal)};
        // The closest fraction is never lowered here, since Bullet would then cut off the
        // colliders behind the first one.
        return m_closestHitFraction;
    }

    std::map<int, Hit> hits;

private:
    const PhysicsWorld& world_;
    std::int32_t mask_;
};

// The colliders a sphere overlaps where it stands.
class Overlaps final : public btCollisionWorld::ContactResultCallback {
public:
    Overlaps(const PhysicsWorld& world, const btCollisionObject& probe, std::int32_t mask)
        : world_(world), probe_(probe), mask_(mask) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Only a negative distance is penetration. A collider that is just touched is left to the
        // sweep.
        if (point.getDistance() >= 0.0f) return 0.0f;
        // Bullet may pass the probe on either side, and the child index that matters is the one of
        // the other side.
        const bool probeFirst = a->getCollisionObject() == &probe_;
        Collider* collider = probeFirst ? world_.ColliderAt(b->getCollisionObject(), indexB)
                                        : world_.ColliderAt(a->getCollisionObject(), indexA);
        if (collider && InMask(mask_, collider->GetGameObject().Layer())) found[collider->Id()] = collider;
        return 0.0f;
    }

    std::map<int, Collider*> found;

private:
    const PhysicsWorld& world_;
    const btCollisionObject& probe_;
    std::int32_t mask_;
};

RaycastHit MakeHit(Collider& collider, const glm::vec3& point, const glm::vec3& normal, float distance) {
    RaycastHit hit;
    hit.collider = Ref<Collider>::From(&collider);
    if (Rigidbody* body = collider.AttachedRigidbody()) hit.rigidbody = Ref<Rigidbody>::From(body);
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    return hit;
}

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           std::int32_t mask) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused too; it would slip through a plain "<=
    // 0".
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
    // Sync brings in structural changes only. An object moved through its Transform alone is met
    // at its old pose until the next step pushes it or its entry is rebuilt.
    Sync();
    const glm::vec3 unit = direction / length;
    // The direction is brought to length 1, so distances are world units: (0, 0, 5) with a maximum
    // of 20 reaches 20 along z. An infinite maximum ends at MaxCastDistance.
    const float reach = std::min(maxDistance, MaxCastDistance);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * reach);
    NearestRay callback(*this, mask);
    world_->rayTest(from, to, callback);
    // On a miss the caller's hit stays untouched.
    if (!callback.best) return false;
    // The fraction refers to the shortened ray: 0.25 of a reach of 10000 is 2500.
    const float distance = callback.m_closestHitFraction * reach;
    hit = MakeHit(*callback.best, origin + unit * distance, glm::normalize(ToGlm(callback.normal)), distance);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                    float maxDistance, std::int32_t mask, bool withStartOverlaps) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    // Unlike in Raycast a maximum distance of 0 is accepted; the sweep is then skipped and only
    // start overlaps can be returned.
    if (!(radius > 0.0f) || !(length > 0.0f) || !(maxDistance >= 0.0f)) return hits;
    Sync();
    const glm::vec3 unit = direction / length;
    btSphereShape sphere(radius);

    // The probe is not added to the world and has no Entry behind it. It lives for this call, like
    // the sphere it points to.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(origin)));
    Overlaps overlaps(*this, probe, mask);
    world_->contactTest(&probe, overlaps);

    const float reach = std::min(maxDistance, MaxCastDistance);
    SweepHits sweep(*this, mask);
    if (reach > 0.0f) {
        const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
        const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + unit * reach));
        world_->convexSweepTest(&sphere, from, to, sweep);
    }
    // A collider overlapped at the start is left out here, so it appears at most once, and only
    // when the caller wants start overlaps.
    for (auto& [id, hit] : sweep.hits)
        if (!overlaps.found.contains(id))
            hits.push_back(MakeHit(*hit.collider, hit.point, glm::normalize(hit.normal), hit.fraction * reach));
    // An overlap has no first touch, so it gets the origin, the reversed direction and distance 0,
    // which sorts it to the front.
    if (withStartOverlaps)
        for (auto& [id, collider] : overlaps.found) hits.push_back(MakeHit(*collider, origin, -unit, 0.0f));
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->Id() < b.collider->Id();
    });
    return hits;
}

}  // namespace Engine
