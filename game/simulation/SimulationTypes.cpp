/*
 * Fills the type registry for the whole simulation. It first runs the registration function of
 * each area, physics and splines leading, and then registers the pin, collector and camera classes
 * itself. Registering gives a type its name and base; the separate Allow calls, which take no
 * registry, mark the component types that a template's fields may refer to. A type that needs both
 * gets two calls.
 */
#include "game/simulation/SimulationTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "game/simulation/PhysicsTypes.h"
#include "game/simulation/SplineTypes.h"
#include "game/simulation/ball/BallInputTypes.h"
#include "game/simulation/ball/BallPresentationTypes.h"
#include "game/simulation/ball/BallTypes.h"
#include "game/simulation/intro/GameIntroCameraController.h"
#include "game/simulation/camera/SplineFollowController.h"
#include "game/simulation/characters/CharacterTypes.h"
#include "game/simulation/effects/EffectsTypes.h"
#include "game/simulation/pins/LayoutTester.h"
#include "game/simulation/pins/PinCollectorController.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinPositionTypes.h"
#include "game/simulation/pins/PinsController.h"
#include "game/simulation/pins/UfoCollectorController.h"
#include "game/simulation/trajectory/TrajectoryTypes.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"
#include "platform/physics/Collider.h"

namespace Game {

namespace {

// For the game's own types; the animator below is an engine type and is registered under "Engine"
// instead.
constexpr const char* SimulationAssemblyName = "Game";

}  // namespace

void RegisterSimulationTypes(Halvoran::Reflection::TypeRegistry& registry) {
    // Brings in Collider, which the first Allow call below then opens to references.
    RegisterPhysicsTypes(registry);
    RegisterSplineTypes(registry);
    RegisterBallTypes(registry);
    RegisterBallPresentationTypes(registry);
    RegisterTrajectoryTypes(registry);
    RegisterBallInputTypes(registry);
    RegisterEffectsTypes(registry);
    RegisterCharacterTypes(registry);
    using Halvoran::Engine::TemplateReferenceTypes;
    // A pin's template names its colliders, its two looks and its glow.
    TemplateReferenceTypes::Allow<::Engine::Collider>();
    // Renderer and ParticleSystem are only opened to references at this point; this function makes
    // no class entry for them.
    TemplateReferenceTypes::Allow<::Engine::Renderer>();
    TemplateReferenceTypes::Allow<::Engine::ParticleSystem>();
    // A bowler's template names its model's animator; the animator has no authored fields.
    registry.Class<::Engine::Animator>("Engine.Animator", "Engine").Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<::Engine::Animator>();

    registry.Enum<PinPositionTypes>("Game.PinPositionTypes", SimulationAssemblyName);
    // From here on the classes are given a name and a base but no field list, so a field added to
    // one of them needs no matching line here.
    registry.Class<PinBase>("Game.PinBase", SimulationAssemblyName).Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<PinBase>();
    // Sits directly on Component; the other classes registered in this function reach Behaviour
    // through their bases.
    registry.Class<PinsController>("Game.PinsController", SimulationAssemblyName).Base<::Engine::Component>();
    registry.Class<PinCollectorController>("Game.PinCollectorController", SimulationAssemblyName)
        .Base<::Engine::Behaviour>();
    // Builds on the collector registered just above, and through it on Behaviour, so the base
    // named here is not Behaviour itself.
    registry.Class<UfoCollectorController>("Game.UfoCollectorController", SimulationAssemblyName)
        .Base<PinCollectorController>();
    registry.Class<SplineFollowController>("Game.SplineFollowController", SimulationAssemblyName)
        .Base<::Engine::Behaviour>();
    registry.Class<GameIntroCameraController>("Game.GameIntroCameraController", SimulationAssemblyName)
        .Base<::Engine::Behaviour>();
    registry.Class<LayoutTester>("Game.LayoutTester", SimulationAssemblyName).Base<::Engine::Behaviour>();
}

}  // namespace Game
