/*
 * Tells the reflection registry about the throwable interface, the ball and its path follower,
 * then lists the component types that templates may refer to. The two steps are separate:
 * registering a class here does not put it on the template list, so BowlingBallBase and
 * BallSplineController appear in both.
 */
#include "game/simulation/ball/BallTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "game/simulation/ball/BallSplineController.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "platform/engine/Behaviour.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Game {

namespace {

// Shared by the three registrations below, so they all carry the same assembly name.
constexpr const char* BallAssemblyName = "Game";

}  // namespace

void RegisterBallTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Engine::TemplateReferenceTypes;
    registry.Interface<IThrowable>("Game.IThrowable", BallAssemblyName);
    registry.Class<BowlingBallBase>("Game.BowlingBallBase", BallAssemblyName)
        .Base<::Engine::Behaviour>()
        .Implements<IThrowable>();
    registry.Class<BallSplineController>("Game.BallSplineController", BallAssemblyName).Base<::Engine::Behaviour>();
    // A ball's template names its body and its sphere, and its companions name the ball.
    TemplateReferenceTypes::Allow<::Engine::Rigidbody>();
    TemplateReferenceTypes::Allow<::Engine::SphereCollider>();
    TemplateReferenceTypes::Allow<BowlingBallBase>();
    TemplateReferenceTypes::Allow<BallSplineController>();
}

}  // namespace Game
