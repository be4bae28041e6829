/*
 * Checks that shoes, gloves and hats are fitted onto a character and that shoes and gloves come
 * off again. Chain builds the character's skeleton and the item's from the same list of bone
 * slots; Connect then moves each item bone under the character bone of its slot and sets its local
 * transform, and Disconnect rebuilds the item's own hierarchy with neutral transforms.
 * ExpectFitted compares the outcome bone by bone. Hats work differently: they switch models and
 * hair objects on and off. The effects are immediate, so no frames are run.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/simulation/characters/CharacterAttachmentsHolder.h"
#include "game/simulation/characters/CharacterGloveHandler.h"
#include "game/simulation/characters/CharacterHatHandler.h"
#include "game/simulation/characters/CharacterShoesHandler.h"
#include "game/simulation/characters/CharacterTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace CharacterAttachmentsTests {

using Engine::Ref;
using Engine::Transform;
using Game::BoneRef;
using Game::CharacterArmBonesHolder;
using Game::CharacterLegsBonesHolder;

// glm::quat takes w first, so this is the quaternion of no rotation.
const glm::quat Identity{1.0F, 0.0F, 0.0F, 0.0F};

// Position 0.1 and scale 2 differ from every fit expected here, so a bone that was not touched
// cannot pass ExpectFitted. Both are set after parenting and are therefore relative to the parent;
// a null parent leaves the bone at the top level.
BoneRef MakeBone(const std::string& name, Transform* parent, const glm::vec3& position = glm::vec3(0.1F)) {
    auto object = Engine::GameObject::Create(name);
    if (parent) object->GetTransform().SetParent(parent, false);
    object->GetTransform().SetLocalPosition(position);
    object->GetTransform().SetLocalScale(glm::vec3(2.0F));
    return BoneRef::From(&object->GetTransform());
}

// Every bone of the holder, each a child of the one before, under root; the bone at `skip`
// (an index into Bones) is left missing.
template <typename Holder>
Holder Chain(const std::string& prefix, Transform& root, std::size_t skip = Holder::Bones.size()) {
    Holder holder;
    Transform* parent = &root;
    for (std::size_t i = 0; i < Holder::Bones.size(); ++i) {
        // The parent stays as it was, so the next bone hangs from the last one made: with skip 1,
        // bone 2 goes under bone 0. The skipped slot in the holder stays empty.
        if (i == skip) continue;
        holder.*Holder::Bones[i] = MakeBone(prefix + std::to_string(i), parent);
        parent = (holder.*Holder::Bones[i]).Get();
    }
    return holder;
}

void ExpectFitted(const BoneRef& bone, const BoneRef& parent, const glm::vec3& position, const glm::vec3& scale,
                  const char* what) {
    // Stops before a missing bone is dereferenced. A fatal failure leaves only this helper, so the
    // caller still checks its other bones.
    ASSERT_TRUE(bone) << what;
    EXPECT_EQ(bone->Parent(), parent.Get()) << what;
    // The comparisons are exact, which suits offsets that are stored or change sign but are not
    // otherwise computed.
    EXPECT_EQ(bone->LocalPosition(), position) << what;
    EXPECT_EQ(bone->LocalRotation(), Identity) << what;
    EXPECT_EQ(bone->LocalScale(), scale) << what;
}

class CharacterAttachmentsTest : public CharacterTests::CharacterTest {
protected:
    // Hands out a reference after the local handle is gone, so the object must be kept alive by
    // the scene.
    Transform& Root(const std::string& name) { return Engine::GameObject::Create(name)->GetTransform(); }
};

class ShoesTest : public CharacterAttachmentsTest {
protected:
    // A skip leaves that shoe bone out. The components of each male offset differ in size, so a
    // swapped axis or a wrong sign shows up. The female fit sets only its foot offset and keeps
    // the defaults for the rest.
    Ref<Game::CharacterShoesHandler> Shoes(std::size_t skip = CharacterLegsBonesHolder::Bones.size()) {
        auto& root = Root("Shoes");
        auto shoes = root.GetGameObject().AddComponent<Game::CharacterShoesHandler>();
        shoes->references.parent = BoneRef::From(&root);
        shoes->references.legsBones = Chain<CharacterLegsBonesHolder>("ShoeBone", root, skip);
        shoes->maleConfiguration.footPositionOffset = {1.0F, 2.0F, 3.0F};
        shoes->maleConfiguration.footScaleFactor = {1.5F, 1.5F, 1.5F};
        shoes->maleConfiguration.kneePositionOffset = {4.0F, 5.0F, 6.0F};
        shoes->femaleConfiguration.footPositionOffset = {0.0F, 0.0F, 7.0F};
        return shoes;
    }
};

TEST_F(ShoesTest, TheFootOffsetIsMirroredOntoTheRightLeg) {
    const CharacterLegsBonesHolder legs = Chain<CharacterLegsBonesHolder>("Leg", Root("Character"));
    const auto shoes = Shoes();
    shoes->Connect(legs, true);

    const auto& own = shoes->references.legsBones;
    const glm::vec3 foot(1.5F);
    ExpectFitted(own.hips, legs.hips, glm::vec3(0.0F), glm::vec3(1.0F), "hips");
    ExpectFitted(own.leftTigh, legs.leftTigh, glm::vec3(0.0F), glm::vec3(1.0F), "left thigh");
    ExpectFitted(own.rightTigh, legs.rightTigh, glm::vec3(0.0F), glm::vec3(1.0F), "right thigh");
    ExpectFitted(own.leftShin, legs.leftShin, {4.0F, 5.0F, 6.0F}, glm::vec3(1.0F), "left shin");
    // The mirror rule depends on the bone. The shin negates x and z, so (4, 5, 6) becomes (-4, 5,
    // -6), while the foot negates only z.
    ExpectFitted(own.rightShin, legs.rightShin, {-4.0F, 5.0F, -6.0F}, glm::vec3(1.0F), "right shin");
    ExpectFitted(own.leftFoot, legs.leftFoot, {1.0F, 2.0F, 3.0F}, foot, "left foot");
    ExpectFitted(own.leftToe, legs.leftToe, {1.0F, 2.0F, 3.0F}, foot, "left toe");
    ExpectFitted(own.rightFoot, legs.rightFoot, {1.0F, 2.0F, -3.0F}, foot, "right foot");
    // The right toe also swaps axes: (x, y, z) becomes (-z, -y, x), so (1, 2, 3) gives (-3, -2,
    // 1). The left toe takes the foot offset unchanged.
    ExpectFitted(own.rightToe, legs.rightToe, {-3.0F, -2.0F, 1.0F}, foot, "right toe");

    // A female body takes the other fit.
    shoes->Connect(legs, false);
    // Connecting again without Disconnect replaces the earlier fit: the scale is back at 1, not
    // the male 1.5, and the female z of 7 is mirrored to -7.
    ExpectFitted(own.rightFoot, legs.rightFoot, {0.0F, 0.0F, -7.0F}, glm::vec3(1.0F), "right foot, female");
}

TEST_F(ShoesTest, DisconnectPutsTheSkeletonBackTogether) {
    const CharacterLegsBonesHolder legs = Chain<CharacterLegsBonesHolder>("Leg", Root("Character"));
    const auto shoes = Shoes();
    shoes->Connect(legs, true);
    shoes->Disconnect();

    const auto& own = shoes->references.legsBones;
    const glm::vec3 zero(0.0F);
    const glm::vec3 one(1.0F);
    // The hips return to the item's own root. Each bone below returns to its anatomical parent, so
    // both thighs share the hips, and the male offsets and scales are gone.
    ExpectFitted(own.hips, shoes->references.parent, zero, one, "hips");
    ExpectFitted(own.leftTigh, own.hips, zero, one, "left thigh");
    ExpectFitted(own.rightTigh, own.hips, zero, one, "right thigh");
    ExpectFitted(own.leftShin, own.leftTigh, zero, one, "left shin");
    ExpectFitted(own.rightShin, own.rightTigh, zero, one, "right shin");
    ExpectFitted(own.leftFoot, own.leftShin, zero, one, "left foot");
    ExpectFitted(own.rightFoot, own.rightShin, zero, one, "right foot");
    ExpectFitted(own.leftToe, own.leftFoot, zero, one, "left toe");
    ExpectFitted(own.rightToe, own.rightFoot, zero, one, "right toe");
}

TEST_F(ShoesTest, ABoneMissingOnEitherSideIsLeftOut) {
    // The character has no right toe, the shoes no left thigh.
    const auto rightToe = static_cast<std::size_t>(8);
    // These are positions in the Bones list and must follow its order, since Chain skips by index.
    const auto leftTigh = static_cast<std::size_t>(1);
    const CharacterLegsBonesHolder legs = Chain<CharacterLegsBonesHolder>("Leg", Root("Character"), rightToe);
    const auto shoes = Shoes(leftTigh);
    const auto& own = shoes->references.legsBones;
    // Read before Connect, which would otherwise have had the chance to change it.
    Transform* toeParent = own.rightToe->Parent();

    ASSERT_NO_THROW(shoes->Connect(legs, true));
    EXPECT_EQ(own.rightToe->Parent(), toeParent);
    EXPECT_EQ(own.rightToe->LocalScale(), glm::vec3(2.0F)) << "a bone left out is not fitted either";
    ExpectFitted(own.rightFoot, legs.rightFoot, {1.0F, 2.0F, -3.0F}, glm::vec3(1.5F), "right foot");
    // The shin is fitted although the shoes have no thigh above it: each slot depends only on its
    // own pair of bones.
    ExpectFitted(own.leftShin, legs.leftShin, {4.0F, 5.0F, 6.0F}, glm::vec3(1.0F), "left shin");

    ASSERT_NO_THROW(shoes->Disconnect());
    ExpectFitted(own.hips, shoes->references.parent, glm::vec3(0.0F), glm::vec3(1.0F), "hips");
    ExpectFitted(own.rightFoot, own.rightShin, glm::vec3(0.0F), glm::vec3(1.0F), "right foot");
    // The toe that Connect passed over still takes part in Disconnect and ends under the right
    // foot.
    EXPECT_EQ(own.rightToe->Parent(), own.rightFoot.Get());
}

TEST_F(CharacterAttachmentsTest, AGloveWithoutUpperChestFitsTheOtherBonesAndHangsItsShoulderFromItsRoot) {
    const CharacterArmBonesHolder arm = Chain<CharacterArmBonesHolder>("Arm", Root("Character"));
    auto& root = Root("Glove");
    auto glove = root.GetGameObject().AddComponent<Game::CharacterGloveHandler>();
    glove->references.parent = BoneRef::From(&root);
    // Slot 0 is the upper chest, as the check below confirms. With it skipped, slot 1 hangs
    // directly from the glove's root.
    glove->references.armBones = Chain<CharacterArmBonesHolder>("GloveBone", root, 0);
    const auto& own = glove->references.armBones;
    ASSERT_FALSE(own.upperChest);

    ASSERT_NO_THROW(glove->Connect(arm));
    for (std::size_t i = 1; i < CharacterArmBonesHolder::Bones.size(); ++i) {
        // The entry is a pointer to member, so the same value picks the matching bone in the glove
        // and in the arm. Gloves have no offsets here, so each bone sits exactly on its
        // counterpart.
        const auto bone = CharacterArmBonesHolder::Bones[i];
        ExpectFitted(own.*bone, arm.*bone, glm::vec3(0.0F), glm::vec3(1.0F), ("bone " + std::to_string(i)).c_str());
    }

    glove->Disconnect();
    // With no upper chest to return to, the shoulder falls back to the glove's root.
    ExpectFitted(own.shoulder, glove->references.parent, glm::vec3(0.0F), glm::vec3(1.0F), "shoulder");
    ExpectFitted(own.arm, own.shoulder, glm::vec3(0.0F), glm::vec3(1.0F), "arm");
    ExpectFitted(own.hand, own.forearm, glm::vec3(0.0F), glm::vec3(1.0F), "hand");
    ExpectFitted(own.thumbFinger1, own.hand, glm::vec3(0.0F), glm::vec3(1.0F), "thumb 1");
    ExpectFitted(own.thumbFinger3, own.thumbFinger2, glm::vec3(0.0F), glm::vec3(1.0F), "thumb 3");
    // The middle finger starts at the hand, as the thumb does, and not at the finger before it.
    ExpectFitted(own.middleFinger1, own.hand, glm::vec3(0.0F), glm::vec3(1.0F), "middle 1");
}

TEST_F(CharacterAttachmentsTest, AHatWithoutHairFlagsBringsBackWhatTheLastOneHid) {
    auto& head = Root("Head");
    Game::CharacterAttachmentsHolder attachments;
    attachments.hatAttachmentPoint = MakeBone("HatPoint", &head);
    attachments.bangsHair = MakeBone("Bangs", &head);
    attachments.ponytailHair = MakeBone("Ponytail", &head);
    // This hair style has no bun.

    auto makeHat = [&](const std::string& name, bool hidesAll) {
        auto& root = Root(name);
        auto hat = root.GetGameObject().AddComponent<Game::CharacterHatHandler>();
        hat->maleHatModel = Engine::GameObject::Create(name + "Male");
        hat->femaleHatModel = Engine::GameObject::Create(name + "Female");
        // One flag value sets all three hair parts. The hood thus also asks to hide the bun this
        // character lacks, and Connect must pass over the empty slot.
        hat->disableBangsHair = hat->disablePonytailHair = hat->disableBunHair = hidesAll;
        return hat;
    };
    const auto hood = makeHat("Hood", true);
    // The second argument is true for a male body, so false shows the female model and hides the
    // male one.
    hood->Connect(attachments, false);
    EXPECT_FALSE(attachments.bangsHair->GetGameObject().ActiveSelf());
    EXPECT_FALSE(attachments.ponytailHair->GetGameObject().ActiveSelf());
    EXPECT_FALSE(hood->maleHatModel->ActiveSelf());
    EXPECT_TRUE(hood->femaleHatModel->ActiveSelf());

    const auto cap = makeHat("Cap", false);
    cap->femaleHatModel = nullptr;
    // The hood was not disconnected, so the hair returns only because Connect also switches parts
    // on when their flag is clear. The cap has no female model, and Connect must work without it.
    cap->Connect(attachments, true);
    EXPECT_TRUE(attachments.bangsHair->GetGameObject().ActiveSelf());
    EXPECT_TRUE(attachments.ponytailHair->GetGameObject().ActiveSelf());
    EXPECT_TRUE(cap->maleHatModel->ActiveSelf());
}

}  // namespace CharacterAttachmentsTests
