#include "game/simulation/PhysicsLayers.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/physics/Physics.h"

namespace Game {

namespace {

void SetLayers() {
    using Engine::Physics;
    Physics::SetLayerName(PhysicsLayers::Ball, PhysicsLayers::BallName);
    Physics::SetLayerName(PhysicsLayers::Pin, PhysicsLayers::PinName);
    Physics::SetLayerName(PhysicsLayers::BallDrag, PhysicsLayers::BallDragName);
    Physics::SetLayerName(PhysicsLayers::SlideFinish, PhysicsLayers::SlideFinishName);
    Physics::SetLayerName(PhysicsLayers::Chest, PhysicsLayers::ChestName);
    for (int layer = 0; layer < Engine::GameObject::LayerCount; ++layer) {
        Physics::IgnoreLayerCollision(PhysicsLayers::BallDrag, layer);
        const bool reachesFinish = layer == PhysicsLayers::Ball || layer == PhysicsLayers::Pin;
        Physics::IgnoreLayerCollision(PhysicsLayers::SlideFinish, layer, !reachesFinish);
    }
    // The match's three balls never touch one another.
    Physics::IgnoreLayerCollision(PhysicsLayers::Ball, PhysicsLayers::Ball);
}

}  // namespace

void PhysicsLayers::Apply() {
    // The first call makes the physics world, whose own reset hook then runs before this one.
    SetLayers();
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::PlayerLoop::AddResetHook(&SetLayers);
    }
}

}  // namespace Game
