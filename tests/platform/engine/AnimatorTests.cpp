/*
 * Tests animator parameters, which can be set and read by name or by hash, and the history of
 * changes kept beside them. Each setter call updates the current value and appends an entry to
 * Sets, while reads leave the history alone. The fixture gives every test a fresh animator on its
 * own game object.
 */
#include "platform/engine/Animator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/EngineTest.h"

namespace {

using Engine::Animator;
using Engine::AnimatorParameterKind;
using Engine::AnimatorParameterSet;

class AnimatorTest : public EngineTests::EngineTest {
public:
    void SetUp() override {
        // The base fixture is set up before the animator is created.
        EngineTest::SetUp();
        animator = Engine::GameObject::Create("Bowler")->AddComponent<Animator>();
    }

    Engine::Ref<Animator> animator;
};

TEST_F(AnimatorTest, NamesAndTheirHashesReachTheSameParameters) {
    const int idle = Animator::StringToHash("Idle");
    EXPECT_EQ(Animator::StringToHash("Idle"), idle);
    // Hashing is case-sensitive, so a name in another case reaches another parameter.
    EXPECT_NE(Animator::StringToHash("idle"), idle);
    EXPECT_NE(Animator::StringToHash("idleAnimNo"), idle);
    EXPECT_EQ(Animator::NameOfHash(idle), "Idle");

    animator->SetInteger("idleAnimNo", 3);
    EXPECT_EQ(animator->GetInteger(Animator::StringToHash("idleAnimNo")), 3);
    animator->SetBool(idle, true);
    EXPECT_TRUE(animator->GetBool("Idle"));
    // A trigger and a flag of the same name are separate parameters.
    EXPECT_FALSE(animator->IsTriggerSet("Idle"));
}

TEST_F(AnimatorTest, ParametersNeverSetReadAsFalseAndZero) {
    EXPECT_FALSE(animator->GetBool("Idle"));
    EXPECT_EQ(animator->GetInteger("throwAnimNo"), 0);
    EXPECT_FALSE(animator->IsTriggerSet("ThrowBall"));
    EXPECT_TRUE(animator->Sets().empty());
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilItIsReset) {
    animator->SetTrigger("ThrowBall");
    // Running frames does not consume a trigger here; it takes ResetTrigger to clear it.
    Engine::PlayerLoop::RunFrames(3);
    EXPECT_TRUE(animator->IsTriggerSet("ThrowBall"));
    animator->ResetTrigger("ThrowBall");
    EXPECT_FALSE(animator->IsTriggerSet("ThrowBall"));
}

TEST_F(AnimatorTest, EveryChangeIsRecordedInTheOrderItCameWithItsName) {
    // Setting 0, which an unset integer already reads as, is still recorded.
    animator->SetInteger("pickUpAnimNo", 0);
    animator->SetTrigger("StartPickupBall");
    animator->SetBool("Idle", true);
    animator->SetInteger("pickUpAnimNo", 2);
    animator->ResetTrigger("StartPickupBall");
    animator->SetTrigger(12345);  // a hash no name made

    const auto hash = [](const char* name) { return Animator::StringToHash(name); };
    // Entries hold kind, hash, name and value. Flags and triggers are stored as 1 when set, a
    // reset trigger as 0, and a hash without a known name gets an empty one.
    const std::vector<AnimatorParameterSet> expected{
        {AnimatorParameterKind::Int, hash("pickUpAnimNo"), "pickUpAnimNo", 0},
        {AnimatorParameterKind::Trigger, hash("StartPickupBall"), "StartPickupBall", 1},
        {AnimatorParameterKind::Bool, hash("Idle"), "Idle", 1},
        {AnimatorParameterKind::Int, hash("pickUpAnimNo"), "pickUpAnimNo", 2},
        {AnimatorParameterKind::ResetTrigger, hash("StartPickupBall"), "StartPickupBall", 0},
        {AnimatorParameterKind::Trigger, 12345, "", 1},
    };
    EXPECT_EQ(animator->Sets(), expected);
    EXPECT_EQ(animator->GetInteger("pickUpAnimNo"), 2);

    // Clearing the history must not touch the parameters, so the last value, 2, is still readable.
    animator->ClearSets();
    EXPECT_TRUE(animator->Sets().empty());
    EXPECT_EQ(animator->GetInteger("pickUpAnimNo"), 2);
}

}  // namespace
