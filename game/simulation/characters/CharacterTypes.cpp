/*
 * Describes the bowler types to the reflection registry: the view-type enum, the plain holders of
 * bones and references, and the behaviours that work on the models. A single call makes all the
 * registrations, and the code keeps no state of its own.
 */
#include "game/simulation/characters/CharacterTypes.h"

#include "game/simulation/characters/CharacterAttachmentsHolder.h"
#include "game/simulation/characters/CharacterControllerBase.h"
#include "game/simulation/characters/CharacterGloveHandler.h"
#include "game/simulation/characters/CharacterHatHandler.h"
#include "game/simulation/characters/CharacterShoesHandler.h"
#include "game/simulation/characters/CharacterViewType.h"
#include "game/simulation/characters/GameCharacterController.h"
#include "platform/engine/Behaviour.h"

namespace Game {

namespace {

// Shared by every registration below, so a change here moves all of these types to the other
// assembly name together.
constexpr const char* CharactersAssemblyName = "Game";

}  // namespace

void RegisterCharacterTypes(Halvoran::Reflection::TypeRegistry& registry) {
    // The quoted names are literals, not derived from the C++ types: renaming a class leaves its
    // registered name as it was until the string is edited too.
    registry.Enum<CharacterViewType>("Game.CharacterViewType", CharactersAssemblyName);
    registry.Class<CharacterArmBonesHolder>("Game.CharacterArmBonesHolder", CharactersAssemblyName);
    registry.Class<CharacterLegsBonesHolder>("Game.CharacterLegsBonesHolder", CharactersAssemblyName);
    registry.Class<CharacterAttachmentsHolder>("Game.CharacterAttachmentsHolder", CharactersAssemblyName);
    registry.Class<CharacterGloveReferences>("Game.CharacterGloveReferences", CharactersAssemblyName);
    registry.Class<CharacterShoesReferences>("Game.CharacterShoesReferences", CharactersAssemblyName);
    registry.Class<CharacterShoesConfiguration>("Game.CharacterShoesConfiguration", CharactersAssemblyName);
    // From here on the types are components, so each also names its engine base; the holders above
    // are registered without one.
    registry.Class<CharacterGloveHandler>("Game.CharacterGloveHandler", CharactersAssemblyName).Base<::Engine::Behaviour>();
    registry.Class<CharacterHatHandler>("Game.CharacterHatHandler", CharactersAssemblyName).Base<::Engine::Behaviour>();
    registry.Class<CharacterShoesHandler>("Game.CharacterShoesHandler", CharactersAssemblyName).Base<::Engine::Behaviour>();
    registry.Class<GameCharacterController>("Game.GameCharacterController", CharactersAssemblyName)
        .Base<::Engine::Behaviour>();
    registry.Class<CharacterControllerBase>("Game.CharacterControllerBase", CharactersAssemblyName)
        .Base<::Engine::Behaviour>();
}

}  // namespace Game
