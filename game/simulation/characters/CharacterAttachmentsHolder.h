#pragma once

#include <array>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Game {

using BoneRef = ::Engine::Ref<::Engine::Transform>;

// The bones of a throwing arm, from the chest out to the finger tips. A character's rig and a
// glove's own skeleton both fill one, so that the glove's bones can be laid onto the
// character's one by one.
struct CharacterArmBonesHolder {
    BoneRef upperChest;
    BoneRef shoulder;
    BoneRef arm;
    BoneRef forearm;
    BoneRef hand;
    // Finger joints count from the hand outward.
    BoneRef middleFinger1;
    BoneRef middleFinger2;
    BoneRef middleFinger3;
    BoneRef ringFinger1;
    BoneRef ringFinger2;
    BoneRef ringFinger3;
    BoneRef indexFinger1;
    BoneRef indexFinger2;
    BoneRef indexFinger3;
    BoneRef pinkyFinger1;
    BoneRef pinkyFinger2;
    BoneRef pinkyFinger3;
    BoneRef thumbFinger1;
    BoneRef thumbFinger2;
    BoneRef thumbFinger3;

    using Bone = BoneRef CharacterArmBonesHolder::*;
    // Every bone in the order above, which is the order the glove is fitted in.
    static constexpr std::array<Bone, 20> Bones{
        &CharacterArmBonesHolder::upperChest,    &CharacterArmBonesHolder::shoulder,
        &CharacterArmBonesHolder::arm,           &CharacterArmBonesHolder::forearm,
        &CharacterArmBonesHolder::hand,          &CharacterArmBonesHolder::middleFinger1,
        &CharacterArmBonesHolder::middleFinger2, &CharacterArmBonesHolder::middleFinger3,
        &CharacterArmBonesHolder::ringFinger1,   &CharacterArmBonesHolder::ringFinger2,
        &CharacterArmBonesHolder::ringFinger3,   &CharacterArmBonesHolder::indexFinger1,
        &CharacterArmBonesHolder::indexFinger2,  &CharacterArmBonesHolder::indexFinger3,
        &CharacterArmBonesHolder::pinkyFinger1,  &CharacterArmBonesHolder::pinkyFinger2,
        &CharacterArmBonesHolder::pinkyFinger3,  &CharacterArmBonesHolder::thumbFinger1,
        &CharacterArmBonesHolder::thumbFinger2,  &CharacterArmBonesHolder::thumbFinger3,
    };

    HALVORAN_FIELDS(CharacterArmBonesHolder);
};

// The bones of both legs, from the hips down to the toes; filled by a character's rig and by
// a pair of shoes' own skeleton.
struct CharacterLegsBonesHolder {
    BoneRef hips;
    BoneRef leftTigh;
    BoneRef leftShin;
    BoneRef leftFoot;
    BoneRef leftToe;
    BoneRef rightTigh;
    BoneRef rightShin;
    BoneRef rightFoot;
    BoneRef rightToe;

    using Bone = BoneRef CharacterLegsBonesHolder::*;
    // Every bone in the order above, which is the order the shoes are fitted in.
    static constexpr std::array<Bone, 9> Bones{
        &CharacterLegsBonesHolder::hips,      &CharacterLegsBonesHolder::leftTigh,  &CharacterLegsBonesHolder::leftShin,
        &CharacterLegsBonesHolder::leftFoot,  &CharacterLegsBonesHolder::leftToe,   &CharacterLegsBonesHolder::rightTigh,
        &CharacterLegsBonesHolder::rightShin, &CharacterLegsBonesHolder::rightFoot, &CharacterLegsBonesHolder::rightToe,
    };

    HALVORAN_FIELDS(CharacterLegsBonesHolder);
};

// Where a character model takes its ball and its equipment: set on the character's template.
// Each hair part may be missing, as not every hair style has it.
struct CharacterAttachmentsHolder {
    BoneRef ballAttachmentPoint;
    BoneRef hatAttachmentPoint;
    BoneRef bangsHair;
    BoneRef ponytailHair;
    BoneRef bunHair;
    CharacterArmBonesHolder rightArmBones;
    CharacterLegsBonesHolder legsBones;

    HALVORAN_FIELDS(CharacterAttachmentsHolder);
};

// Where equipment and its bones sit once moved onto or off a character: at their parent, with
// no offset, no turn and no scale of their own.
void ResetLocal(::Engine::Transform& transform);
// Moves a bone under the parent and resets it; a bone or parent missing leaves all as it is,
// as rigs do not all have every bone.
void MoveUnder(const BoneRef& bone, const BoneRef& parent);

}  // namespace Game
