/*
 * Hangs the shoes' leg bones on a character's legs with an offset and scale per body type, and
 * later rebuilds the shoes' own skeleton. Connect works in two passes, first re-parenting and
 * noting which bones went over, then fitting just those from a table. Disconnect uses MoveUnder,
 * whose reset also clears the fitted offsets and scales.
 */
#include "game/simulation/characters/CharacterShoesHandler.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Game {

void CharacterShoesReferences::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<CharacterShoesReferences>& fields) {
    HALVORAN_FIELD(parent);
    HALVORAN_FIELD(legsBones);
}

void CharacterShoesConfiguration::HalvoranDescribeFields(
    Halvoran::Reflection::FieldListBuilder<CharacterShoesConfiguration>& fields) {
    HALVORAN_FIELD(footScaleFactor);
    HALVORAN_FIELD(footPositionOffset);
    HALVORAN_FIELD(kneeScaleFactor);
    HALVORAN_FIELD(kneePositionOffset);
}

void CharacterShoesHandler::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<CharacterShoesHandler>& fields) {
    HALVORAN_FIELD(references);
    HALVORAN_FIELD(maleConfiguration);
    HALVORAN_FIELD(femaleConfiguration);
}

void CharacterShoesHandler::Connect(const CharacterLegsBonesHolder& characterLegs, bool isMaleCharacter) {
    using Legs = CharacterLegsBonesHolder;
    const CharacterShoesConfiguration& c = isMaleCharacter ? maleConfiguration : femaleConfiguration;
    auto& bones = references.legsBones;
    // Every bone goes over before any is fitted, so that the fit of one never moves with the
    // re-parenting of another.
    std::vector<Legs::Bone> moved;
    for (const auto bone : Legs::Bones) {
        const BoneRef& own = bones.*bone;
        const BoneRef& target = characterLegs.*bone;
        // A skipped bone is not recorded in moved, so the second pass leaves its transform alone
        // too.
        if (!own || !target) continue;
        own->SetParent(target.Get(), false);
        moved.push_back(bone);
    }
    // With an offset of (0.1, 0.2, 0.3) for both knee and foot, the right shin gets (-0.1, 0.2,
    // -0.3), the right foot (0.1, 0.2, -0.3) and the right toe (-0.3, -0.2, 0.1).
    const glm::vec3& k = c.kneePositionOffset;
    const glm::vec3& f = c.footPositionOffset;
    struct Fit {
        Legs::Bone bone;
        glm::vec3 scale;
        glm::vec3 position;
    };
    // The right shin and foot mirror the left one's offsets across the body; the right toe's
    // bone is turned against the others in the rig, so its offset comes in its own axes.
    const std::array<Fit, 9> fits{{
        {&Legs::hips, glm::vec3(1.0F), glm::vec3(0.0F)},
        {&Legs::leftTigh, glm::vec3(1.0F), glm::vec3(0.0F)},
        {&Legs::rightTigh, glm::vec3(1.0F), glm::vec3(0.0F)},
        {&Legs::leftShin, c.kneeScaleFactor, k},
        {&Legs::rightShin, c.kneeScaleFactor, {-k.x, k.y, -k.z}},
        {&Legs::leftFoot, c.footScaleFactor, f},
        {&Legs::leftToe, c.footScaleFactor, f},
        {&Legs::rightFoot, c.footScaleFactor, {f.x, f.y, -f.z}},
        {&Legs::rightToe, c.footScaleFactor, {-f.z, -f.y, f.x}},
    }};
    for (const Fit& fit : fits) {
        // This also guards the dereference below, since only bones found non-null were recorded.
        if (std::find(moved.begin(), moved.end(), fit.bone) == moved.end()) continue;
        ::Engine::Transform& bone = *(bones.*fit.bone);
        // Position, rotation and scale are all set outright, not added to, so connecting again
        // gives the same fit.
        bone.SetLocalPosition(fit.position);
        bone.SetLocalRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
        bone.SetLocalScale(fit.scale);
    }
}

void CharacterShoesHandler::Disconnect() {
    auto& bones = references.legsBones;
    // The chain goes back from the hips down, each leg separately: thigh under hips, shin under
    // thigh, foot under shin, toe under foot.
    MoveUnder(bones.hips, references.parent);
    MoveUnder(bones.leftTigh, bones.hips);
    MoveUnder(bones.rightTigh, bones.hips);
    MoveUnder(bones.leftShin, bones.leftTigh);
    MoveUnder(bones.rightShin, bones.rightTigh);
    MoveUnder(bones.leftFoot, bones.leftShin);
    MoveUnder(bones.rightFoot, bones.rightShin);
    MoveUnder(bones.leftToe, bones.leftFoot);
    MoveUnder(bones.rightToe, bones.rightFoot);
}

}  // namespace Game
