/*
 * Makes the chest camera known to reflection as a Behaviour and adds it to the types allowed for
 * template references.
 */
#include "meta/chests/ChestsTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/GameAssembly.h"
#include "meta/chests/ChestsCamera.h"

namespace Game {

void RegisterChestsTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Class<ChestsCamera>("Game.ChestsCamera", GameAssemblyName).Base<::Engine::Behaviour>();
    Halvoran::Engine::TemplateReferenceTypes::Allow<ChestsCamera>();
}

}  // namespace Game
