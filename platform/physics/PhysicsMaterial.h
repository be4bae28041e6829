#pragma once

namespace Engine {

// The surface of a collider. Bullet knows a single friction coefficient, which is the dynamic
// one; the static friction is kept for whoever reads it.
struct PhysicsMaterial {
    float bounciness = 0.0f;
    float staticFriction = 0.6f;
    float dynamicFriction = 0.6f;

    friend bool operator==(const PhysicsMaterial&, const PhysicsMaterial&) = default;
};

// What one contact between two surfaces uses: the average of both sides, for every property.
inline PhysicsMaterial CombineMaterials(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return {(a.bounciness + b.bounciness) * 0.5f, (a.staticFriction + b.staticFriction) * 0.5f,
            (a.dynamicFriction + b.dynamicFriction) * 0.5f};
}

}  // namespace Engine
