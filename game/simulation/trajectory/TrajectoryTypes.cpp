/*
 * Enters the aiming and camera components in the type registry under their string names.
 * RegisterTrajectoryTypes adds the two line components itself and then calls
 * RegisterCameraRigTypes for the camera, its raycaster, the stage enum and the camera controller.
 * Two types are also passed to TemplateReferenceTypes::Allow.
 */
#include "game/simulation/trajectory/TrajectoryTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/TypeRegistry.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"
#include "game/simulation/trajectory/MaterialOffsetController.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/physics/PhysicsRaycaster.h"

namespace Game {

namespace {

constexpr const char* SimulationAssemblyName = "Game";
// The camera and its raycaster live below the type registry and cannot list their own fields.
constexpr const char* EngineAssemblyName = "Engine";

void RegisterCameraRigTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using namespace ::Engine;
    // The fields are given as getter and setter pairs, so a value written through the registry
    // passes the camera's own setter.
    registry.Class<Camera>("Engine.Camera", EngineAssemblyName).Base<Behaviour>().Fields([](auto& fields) {
        fields.Add("fieldOfView", &Camera::FieldOfView, &Camera::SetFieldOfView);
        fields.Add("nearClipPlane", &Camera::NearClipPlane, &Camera::SetNearClipPlane);
        fields.Add("farClipPlane", &Camera::FarClipPlane, &Camera::SetFarClipPlane);
        fields.Add("depth", &Camera::Depth, &Camera::SetDepth);
        fields.Add("cullingMask", &Camera::CullingMask, &Camera::SetCullingMask);
    });
    registry.Class<PhysicsRaycaster>("Engine.PhysicsRaycaster", EngineAssemblyName)
        .Base<Behaviour>()
        .Fields([](auto& fields) {
            fields.Add("eventMask", &PhysicsRaycaster::EventMask, &PhysicsRaycaster::SetEventMask);
        });
    registry.Enum<BallPositionStages>("Game.BallPositionStages", SimulationAssemblyName);
    // Unlike the engine types above, this one is registered without a field list here.
    registry.Class<GameMainCameraController>("Game.GameMainCameraController", SimulationAssemblyName)
        .Base<Behaviour>();
    Halvoran::Engine::TemplateReferenceTypes::Allow<Camera>();
}

}  // namespace

void RegisterTrajectoryTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Engine::TemplateReferenceTypes;
    registry.Class<MaterialOffsetController>("Game.MaterialOffsetController", SimulationAssemblyName)
        .Base<::Engine::Behaviour>();
    // GameBallTrajectoryController holds references to this type, one for the aiming line and one
    // for the pull line.
    TemplateReferenceTypes::Allow<MaterialOffsetController>();
    registry.Class<GameBallTrajectoryController>("Game.GameBallTrajectoryController", SimulationAssemblyName)
        .Base<::Engine::Behaviour>();
    RegisterCameraRigTypes(registry);
}

}  // namespace Game
