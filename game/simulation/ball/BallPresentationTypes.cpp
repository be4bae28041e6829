/*
 * Registers the classes behind a ball's look, sound and model rotation, together with the
 * controller of the match balls. Each registration ties a C++ class to the name that templates use
 * and, for components, to its engine base class. The Allow calls beside them admit types as
 * targets of template references, including engine types that are not registered here.
 */
#include "game/simulation/ball/BallPresentationTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "game/simulation/ball/BallAudioController.h"
#include "game/simulation/ball/BallAutoRotator.h"
#include "game/simulation/ball/BallEffectController.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/ball/ColorToThreshold.h"
#include "game/simulation/ball/ThrowableEffectController.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"

namespace Game {

namespace {

constexpr const char* PresentationAssemblyName = "Game";

}  // namespace

void RegisterBallPresentationTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Engine::TemplateReferenceTypes;
    // The effects name their particle systems, trails and shadow; the ball names its rotator;
    // the scene's effects name their trail effects.
    TemplateReferenceTypes::Allow<::Engine::ParticleSystem>();
    TemplateReferenceTypes::Allow<::Engine::Renderer>();

    // Registered without a base, unlike the component classes below.
    registry.Class<ColorToThreshold>("Game.ColorToThreshold", PresentationAssemblyName);
    registry.Class<ThrowableEffectController>("Game.ThrowableEffectController", PresentationAssemblyName)
        .Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<ThrowableEffectController>();
    registry.Class<BallEffectController>("Game.BallEffectController", PresentationAssemblyName)
        .Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<BallEffectController>();
    registry.Class<BallAudioController>("Game.BallAudioController", PresentationAssemblyName)
        .Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<BallAudioController>();
    registry.Class<BallAutoRotator>("Game.BallAutoRotator", PresentationAssemblyName).Base<::Engine::Behaviour>();
    // RegisterBallInputTypes allows this type too, so a program that runs both functions makes the
    // call twice.
    TemplateReferenceTypes::Allow<BallAutoRotator>();
    // The base is Component here, not Behaviour as for the classes above, and no Allow is made for
    // references to it.
    registry.Class<BowlingBallsController>("Game.BowlingBallsController", PresentationAssemblyName)
        .Base<::Engine::Component>();
}

}  // namespace Game
