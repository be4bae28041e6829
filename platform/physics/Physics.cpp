/*
 * Static front to the one physics world: calls go to PhysicsWorld::Instance(), and this layer adds
 * mask building, range and time checks, and the trimming of sweep results to what the caller asked
 * for. It keeps no state of its own.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

glm::vec3 Physics::Gravity() { return PhysicsWorld::Instance().Gravity(); }
void Physics::SetGravity(const glm::vec3& gravity) { PhysicsWorld::Instance().SetGravity(gravity); }

void Physics::SetLayerName(int layer, std::string name) { PhysicsWorld::Instance().SetLayerName(layer, std::move(name)); }
const std::string& Physics::LayerToName(int layer) { return PhysicsWorld::Instance().LayerName(layer); }
int Physics::NameToLayer(std::string_view name) { return PhysicsWorld::Instance().NameToLayer(name); }

// Sets one bit per layer: names on layers 0 and 3 give 1 | 8 = 9, and a repeated name changes
// nothing. The shift is unsigned so that layer 31 can use the top bit; all 32 layers together give
// -1, which equals AllLayers.
std::int32_t Physics::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<std::int32_t>(mask);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Instance().IgnoreLayerCollision(a, b, ignore); }

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // A layer out of range counts as not ignored, and the world is not asked about it.
    if (a < 0 || a >= GameObject::LayerCount || b < 0 || b >= GameObject::LayerCount) return false;
    return !PhysicsWorld::Instance().LayersCollide(a, b);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      std::int32_t layerMask) {
    return PhysicsWorld::Instance().Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, std::int32_t layerMask) {
    // The last argument leaves out colliders overlapped at the start; SphereCastNonAlloc passes
    // true to include them. The front hit is the nearest, and hit stays untouched when nothing is
    // met.
    auto hits = PhysicsWorld::Instance().SphereCastAll(origin, radius, direction, maxDistance, layerMask, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::size_t Physics::SphereCastNonAlloc(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                        std::span<RaycastHit> results, float maxDistance, std::int32_t layerMask) {
    auto hits = PhysicsWorld::Instance().SphereCastAll(origin, radius, direction, maxDistance, layerMask, true);
    // With 10 hits and room for 4, the nearest 4 are written and 4 is returned; an empty buffer
    // gives 0.
    const std::size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return count;
}

void Physics::Simulate(float seconds) {
    // Zero, negative and NaN times all fail this test and leave the world unstepped.
    if (seconds > 0.0f) PhysicsWorld::Instance().Step(seconds);
}

void Physics::ResetSimulation() { PhysicsWorld::Instance().ResetSimulation(); }

}  // namespace Engine
