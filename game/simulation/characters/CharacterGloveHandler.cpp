/*
 * Lends a glove's arm bones to a character and takes them back, using MoveUnder for each move.
 * Connect pairs the two skeletons through the shared bone list, while Disconnect rebuilds the
 * parent chain from the root outward to the finger tips.
 */
#include "game/simulation/characters/CharacterGloveHandler.h"

#include <array>

namespace Game {

void CharacterGloveReferences::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<CharacterGloveReferences>& fields) {
    HALVORAN_FIELD(parent);
    HALVORAN_FIELD(armBones);
}

void CharacterGloveHandler::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<CharacterGloveHandler>& fields) {
    HALVORAN_FIELD(references);
}

void CharacterGloveHandler::Connect(const CharacterArmBonesHolder& characterArm) {
    // A pointer to member picks the same field in both holders, so each bone meets its counterpart
    // without a lookup by name.
    for (const auto bone : CharacterArmBonesHolder::Bones) MoveUnder(references.armBones.*bone, characterArm.*bone);
}

void CharacterGloveHandler::Disconnect() {
    using Arm = CharacterArmBonesHolder;
    auto& bones = references.armBones;
    MoveUnder(bones.upperChest, references.parent);
    // A glove cut at the shoulder hangs its arm straight from its root.
    MoveUnder(bones.shoulder, bones.upperChest ? bones.upperChest : references.parent);
    MoveUnder(bones.arm, bones.shoulder);
    MoveUnder(bones.forearm, bones.arm);
    MoveUnder(bones.hand, bones.forearm);
    // Each row is one finger from the hand outward, so the loop can hang joint 1 from the hand,
    // joint 2 from joint 1 and joint 3 from joint 2.
    static constexpr std::array<std::array<Arm::Bone, 3>, 5> Fingers{{
        {&Arm::middleFinger1, &Arm::middleFinger2, &Arm::middleFinger3},
        {&Arm::ringFinger1, &Arm::ringFinger2, &Arm::ringFinger3},
        {&Arm::indexFinger1, &Arm::indexFinger2, &Arm::indexFinger3},
        {&Arm::pinkyFinger1, &Arm::pinkyFinger2, &Arm::pinkyFinger3},
        {&Arm::thumbFinger1, &Arm::thumbFinger2, &Arm::thumbFinger3},
    }};
    for (const auto& finger : Fingers) {
        MoveUnder(bones.*finger[0], bones.hand);
        MoveUnder(bones.*finger[1], bones.*finger[0]);
        MoveUnder(bones.*finger[2], bones.*finger[1]);
    }
}

}  // namespace Game
