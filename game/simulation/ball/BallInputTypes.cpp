/*
 * Makes the drag input and aim classes known to the type registry and lists the types that
 * template references may point to. Registering a class and allowing references to it are separate
 * steps, and some types here get only one of them.
 */
#include "game/simulation/ball/BallInputTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/TypeRegistry.h"
#include "game/simulation/ball/BallAutoRotator.h"
#include "game/simulation/ball/BallRotator.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallEngine.h"
#include "game/simulation/ball/BowlingBallInputController.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/RectTransform.h"

namespace Game {

namespace {

constexpr const char* BallInputAssemblyName = "Game";

}  // namespace

void RegisterBallInputTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Engine::TemplateReferenceTypes;
    // The engine's template names the ball, its auto-rotator and its model; the arrows name
    // their rotator, which names its arrows.
    TemplateReferenceTypes::Allow<BowlingBallBase>();
    // Only allowed here; RegisterBallPresentationTypes registers the class itself and allows it as
    // well.
    TemplateReferenceTypes::Allow<BallAutoRotator>();
    TemplateReferenceTypes::Allow<::Engine::UI::RectTransform>();

    // Templates find the class by this string, so renaming the C++ class must leave the string as
    // it is.
    registry.Class<BowlingBallEngine>("Game.BowlingBallEngine", BallInputAssemblyName).Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<BowlingBallEngine>();
    registry.Class<BowlingBallInputController>("Game.BowlingBallInputController", BallInputAssemblyName)
        .Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<BowlingBallInputController>();
    // The type of BallRotator's rotateMode, which is among its described fields.
    registry.Enum<BallRotateMode>("Game.BallRotateMode", BallInputAssemblyName);
    registry.Class<BallRotator>("Game.BallRotator", BallInputAssemblyName).Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<BallRotator>();
    // No Allow follows, since BallRotator refers to its arrows as RectTransform.
    registry.Class<BallRotatorArrow>("Game.BallRotatorArrow", BallInputAssemblyName).Base<::Engine::Behaviour>();
}

}  // namespace Game
