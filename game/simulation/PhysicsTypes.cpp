/*
 * Describes the engine's rigidbody, colliders and physics material to the type registry, giving
 * each a name, a base and a list of fields. A single pass does it all: the material record and the
 * enums come first, then the body, then the collider base and the four shapes built on it. The
 * shapes share one helper for the fields they have in common and add their own dimensions after
 * it.
 */
#include "game/simulation/PhysicsTypes.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Component.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/Rigidbody.h"

namespace Game {

namespace {

// The physics records live below the type registry and cannot list their own fields.
constexpr const char* PhysicsAssemblyName = "Engine";

// The caller names T and the type of fields is deduced. Taking the members through T lets one body
// serve every shape, whether a shape declares an accessor itself or inherits it.
template <typename T>
void ColliderFields(auto& fields) {
    fields.Add("isTrigger", &T::IsTrigger, &T::SetIsTrigger);
    fields.Add("material", &T::Material, &T::SetMaterial);
    fields.Add("center", &T::Center, &T::SetCenter);
}

}  // namespace

void RegisterPhysicsTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using namespace ::Engine;
    registry.Class<PhysicsMaterial>("Engine.PhysicsMaterial", PhysicsAssemblyName).Fields([](auto& fields) {
        // The material is a plain record, so its data members are bound directly; the components
        // below bind a getter and a setter instead, and a written value goes through the setter.
        fields.Add("bounciness", &PhysicsMaterial::bounciness);
        fields.Add("staticFriction", &PhysicsMaterial::staticFriction);
        fields.Add("dynamicFriction", &PhysicsMaterial::dynamicFriction);
    });
    registry.Enum<CollisionDetectionMode>("Engine.CollisionDetectionMode", PhysicsAssemblyName);
    registry.Enum<RigidbodyInterpolation>("Engine.RigidbodyInterpolation", PhysicsAssemblyName);
    // Axis is nested in CapsuleCollider; the registered name joins the two with a plus sign, not
    // with the C++ scope operator.
    registry.Enum<CapsuleCollider::Axis>("Engine.CapsuleCollider+Axis", PhysicsAssemblyName);
    registry.Class<Rigidbody>("Engine.Rigidbody", PhysicsAssemblyName).Base<Component>().Fields([](auto& fields) {
        fields.Add("mass", &Rigidbody::Mass, &Rigidbody::SetMass);
        fields.Add("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic);
        fields.Add("useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity);
        // The string is the name the registry knows the field by; it matches the setter here,
        // while the getter is called DetectionMode.
        fields.Add("collisionDetectionMode", &Rigidbody::DetectionMode, &Rigidbody::SetCollisionDetectionMode);
        fields.Add("detectCollisions", &Rigidbody::DetectCollisions, &Rigidbody::SetDetectCollisions);
        fields.Add("interpolation", &Rigidbody::Interpolation, &Rigidbody::SetInterpolation);
    });
    // Listed without fields: isTrigger, material and center are added by each shape through
    // ColliderFields, so a new shape has to call it too.
    registry.Class<Collider>("Engine.Collider", PhysicsAssemblyName).Base<Behaviour>();
    registry.Class<SphereCollider>("Engine.SphereCollider", PhysicsAssemblyName).Base<Collider>().Fields([](auto& fields) {
        ColliderFields<SphereCollider>(fields);
        fields.Add("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
    });
    registry.Class<BoxCollider>("Engine.BoxCollider", PhysicsAssemblyName).Base<Collider>().Fields([](auto& fields) {
        ColliderFields<BoxCollider>(fields);
        fields.Add("size", &BoxCollider::Size, &BoxCollider::SetSize);
    });
    registry.Class<CapsuleCollider>("Engine.CapsuleCollider", PhysicsAssemblyName).Base<Collider>().Fields([](auto& fields) {
        // Three shared fields plus three of its own give the capsule six; the sphere, box and hull
        // each end up with four.
        ColliderFields<CapsuleCollider>(fields);
        fields.Add("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius);
        fields.Add("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight);
        fields.Add("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
    });
    registry.Class<ConvexHullCollider>("Engine.ConvexHullCollider", PhysicsAssemblyName)
        .Base<Collider>()
        .Fields([](auto& fields) {
            ColliderFields<ConvexHullCollider>(fields);
            fields.Add("points", &ConvexHullCollider::Points, &ConvexHullCollider::SetPoints);
        });
}

}  // namespace Game
