/*
 * Lists the bone fields for reflection and supplies the two helpers that re-hang bones. MoveUnder
 * changes a bone's parent and then calls ResetLocal, so the bone lands exactly on that parent. The
 * glove and shoes handlers build their skeletons back up with it, and the glove is also put on
 * through it.
 */
#include "game/simulation/characters/CharacterAttachmentsHolder.h"

namespace Game {

void CharacterArmBonesHolder::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<CharacterArmBonesHolder>& fields) {
    HALVORAN_FIELD(upperChest);
    HALVORAN_FIELD(shoulder);
    HALVORAN_FIELD(arm);
    HALVORAN_FIELD(forearm);
    HALVORAN_FIELD(hand);
    HALVORAN_FIELD(middleFinger1);
    HALVORAN_FIELD(middleFinger2);
    HALVORAN_FIELD(middleFinger3);
    HALVORAN_FIELD(ringFinger1);
    HALVORAN_FIELD(ringFinger2);
    HALVORAN_FIELD(ringFinger3);
    HALVORAN_FIELD(indexFinger1);
    HALVORAN_FIELD(indexFinger2);
    HALVORAN_FIELD(indexFinger3);
    HALVORAN_FIELD(pinkyFinger1);
    HALVORAN_FIELD(pinkyFinger2);
    HALVORAN_FIELD(pinkyFinger3);
    HALVORAN_FIELD(thumbFinger1);
    HALVORAN_FIELD(thumbFinger2);
    HALVORAN_FIELD(thumbFinger3);
}

void CharacterLegsBonesHolder::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<CharacterLegsBonesHolder>& fields) {
    HALVORAN_FIELD(hips);
    HALVORAN_FIELD(leftTigh);
    HALVORAN_FIELD(leftShin);
    HALVORAN_FIELD(leftFoot);
    HALVORAN_FIELD(leftToe);
    HALVORAN_FIELD(rightTigh);
    HALVORAN_FIELD(rightShin);
    HALVORAN_FIELD(rightFoot);
    HALVORAN_FIELD(rightToe);
}

void CharacterAttachmentsHolder::HalvoranDescribeFields(
    Halvoran::Reflection::FieldListBuilder<CharacterAttachmentsHolder>& fields) {
    HALVORAN_FIELD(ballAttachmentPoint);
    HALVORAN_FIELD(hatAttachmentPoint);
    HALVORAN_FIELD(bangsHair);
    HALVORAN_FIELD(ponytailHair);
    HALVORAN_FIELD(bunHair);
    HALVORAN_FIELD(rightArmBones);
    HALVORAN_FIELD(legsBones);
}

void ResetLocal(::Engine::Transform& transform) {
    transform.SetLocalPosition(glm::vec3(0.0F));
    // The quaternion constructor takes w first, so 1, 0, 0, 0 is the identity rotation.
    transform.SetLocalRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    transform.SetLocalScale(glm::vec3(1.0F));
}

void MoveUnder(const BoneRef& bone, const BoneRef& parent) {
    // Both are tested before anything changes, so a bone is never detached without a new parent to
    // go to.
    if (!bone || !parent) return;
    bone->SetParent(parent.Get(), false);
    // Local values count from the parent, so the reset follows the re-parenting; whatever local
    // pose the bone had before is overwritten.
    ResetLocal(*bone);
}

}  // namespace Game
