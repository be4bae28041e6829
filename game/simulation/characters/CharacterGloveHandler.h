#pragma once

#include "framework/reflection/FieldList.h"
#include "game/simulation/characters/CharacterAttachmentsHolder.h"
#include "platform/engine/Behaviour.h"

namespace Game {

// A glove's own skeleton: its root, where its bones go back to, and its arm bones.
struct CharacterGloveReferences {
    BoneRef parent;
    CharacterArmBonesHolder armBones;

    HALVORAN_FIELDS(CharacterGloveReferences);
};

// The glove model's part: a skinned glove follows the character's animation by lending its
// bones to the character's arm, each bone laid onto its namesake.
class CharacterGloveHandler : public ::Engine::Behaviour {
public:
    CharacterGloveReferences references;

    HALVORAN_FIELDS(CharacterGloveHandler);

    // A bone missing on either side is left out; the rest still fit.
    void Connect(const CharacterArmBonesHolder& characterArm);
    // Puts the glove's skeleton back together under its own root.
    void Disconnect();
};

}  // namespace Game
