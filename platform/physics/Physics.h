#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

class GameObject;

// One point where two colliders touch, in world space; the normal points from the other
// collider towards this one.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float separation = 0.0f;
};

// What a collision handler hears of the other side of a contact.
struct Collision {
    Ref<Collider> thisCollider;
    Ref<Collider> collider;     // the other collider
    Ref<Rigidbody> rigidbody;   // the other collider's body, none for a static collider
    // The other side's velocity minus this side's, at the end of the step.
    glm::vec3 relativeVelocity{0.0f};
    // The world's own buffers, good for the handler's call only: a handler that keeps them copies.
    std::span<const ContactPoint> contacts;
};

// Told when a collider of its object (or of its body's colliders, for a component on the body's
// object) starts or stops touching another. Calls come after the physics step, exits before
// enters, pairs in ascending order of their collider ids. Changes a handler makes apply from the
// next step.
class ICollisionHandler {
public:
    virtual ~ICollisionHandler() = default;
    virtual void OnCollisionEnter(const Collision& collision) = 0;
    virtual void OnCollisionExit(const Collision& collision) = 0;
};

// The same for pairs in which one side is a trigger; other is the collider on the other side.
class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& other) = 0;
    virtual void OnTriggerExit(Collider& other) = 0;
};

struct RaycastHit {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// The physics of the engine world: one Bullet world, made when first needed and made afresh
// when the engine resets, stepped once per fixed step of the frame loop on the main thread.
// Layers 0 to 31 meet each other unless the collision matrix says otherwise.
class Physics {
public:
    static constexpr std::int32_t AllLayers = -1;
    static constexpr float BounceThreshold = 2.0f;
    static constexpr float SleepLinearThreshold = 0.05f;
    static constexpr float SleepAngularThreshold = 0.1f;
    static constexpr float SleepTime = 1.0f;

    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& gravity);

    // Layer names: "Default" is layer 0; the others are unnamed until named.
    static void SetLayerName(int layer, std::string name);
    static const std::string& LayerToName(int layer);
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // The mask of the named layers; unknown names add nothing.
    static std::int32_t GetMask(std::initializer_list<std::string_view> names);

    // Symmetric: ignoring a with b ignores b with a. Takes effect in the next step; pairs that
    // touch then end with an exit. Layers outside 0 to 31 are refused.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    // The nearest collider the ray meets within maxDistance, triggers included.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = 1e30f, std::int32_t layerMask = AllLayers);
    // The nearest collider a sphere swept from origin meets within maxDistance; colliders the
    // sphere overlaps where it starts are not found.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance = 1e30f, std::int32_t layerMask = AllLayers);
    // Every collider the swept sphere meets, nearest first (equal distances by collider id), up to
    // the buffer's size; colliders overlapped at the start count at distance 0. Returns how many
    // it wrote.
    static std::size_t SphereCastNonAlloc(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                          std::span<RaycastHit> results, float maxDistance = 1e30f,
                                          std::int32_t layerMask = AllLayers);

    // One physics step of the given seconds now, outside the frame loop (the loop steps by the
    // fixed delta time after the fixed updates).
    static void Simulate(float seconds);

    // Starts the simulation's own bookkeeping afresh (the broadphase and its pair cache, the
    // contact manifolds, the solver), keeping every body and collider with its pose and velocity.
    // The engine hands out those ids in the order things are added, and the contacts are solved in
    // that order, so without this the same scene built twice in one process does not roll the
    // same: a scene built after it steps exactly as in a fresh process. Contacts in progress carry
    // on: the next step finds them again, with no exit or entry reported.
    static void ResetSimulation();
};

}  // namespace Engine
