#pragma once

#include <glm/glm.hpp>

#include "framework/reflection/FieldList.h"
#include "game/simulation/characters/CharacterAttachmentsHolder.h"
#include "platform/engine/Behaviour.h"

namespace Game {

// A pair of shoes' own skeleton: its root, where its bones go back to, and its leg bones.
struct CharacterShoesReferences {
    BoneRef parent;
    CharacterLegsBonesHolder legsBones;

    HALVORAN_FIELDS(CharacterShoesReferences);
};

// How one pair of shoes sits on one body type. The offsets are the left leg's; the right leg
// takes them mirrored (see CharacterShoesHandler::Connect).
struct CharacterShoesConfiguration {
    glm::vec3 footScaleFactor{1.0F};
    glm::vec3 footPositionOffset{0.0F};
    glm::vec3 kneeScaleFactor{1.0F};
    glm::vec3 kneePositionOffset{0.0F};

    HALVORAN_FIELDS(CharacterShoesConfiguration);
};

// The shoes model's part: skinned shoes follow the character's animation by lending their leg
// bones to the character's legs, fitted to the body type.
class CharacterShoesHandler : public ::Engine::Behaviour {
public:
    CharacterShoesReferences references;
    CharacterShoesConfiguration maleConfiguration;
    CharacterShoesConfiguration femaleConfiguration;

    HALVORAN_FIELDS(CharacterShoesHandler);

    // A bone missing on either side is left out; the rest still fit.
    void Connect(const CharacterLegsBonesHolder& characterLegs, bool isMaleCharacter);
    // Puts the shoes' skeleton back together under its own root.
    void Disconnect();
};

}  // namespace Game
