/*
 * Checks what ends the routines started on a component: disabling it does not, while deactivating
 * its object, even through a parent, or destroying it does. The tests start Endless on an Owner,
 * run frames and read the step counter, whose first increment happens inside StartRoutine. The
 * player loop is global, so it is reset around each test.
 */
#include "framework/routines/RoutineBehaviour.h"

#include <gtest/gtest.h>

#include "framework/routines/Routine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "support/LogCapture.h"

namespace {

using Halvoran::NextFrame;
using Halvoran::Routine;

class Owner : public Halvoran::RoutineBehaviour {};

// Has no end of its own and writes to the caller's counter by reference, so that counter must
// outlive the last step.
Routine Endless(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame{};
    }
}

class RoutineBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        if (!Engine::PlayerLoop::IsStarted()) Engine::PlayerLoop::Start();
        object = Engine::GameObject::Create("owner");
        owner = object->AddComponent<Owner>();
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    Engine::Ref<Engine::GameObject> object;
    Engine::Ref<Owner> owner;
    TestSupport::LogCapture log;
    int steps = 0;
};

TEST_F(RoutineBehaviourTest, RoutinesKeepRunningWhileOnlyTheComponentIsOff) {
    const Routine routine = owner->StartRoutine(Endless(steps));
    owner->SetEnabled(false);
    Engine::PlayerLoop::RunFrames(2);
    // One step inside StartRoutine and one in each of the two frames.
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(routine.IsRunning());
}

TEST_F(RoutineBehaviourTest, DeactivatingTheObjectEndsItsRoutines) {
    auto child = Engine::GameObject::Create("child");
    child->GetTransform().SetParent(&object->GetTransform(), false);
    auto inner = child->AddComponent<Owner>();
    int innerSteps = 0;
    const Routine routine = inner->StartRoutine(Endless(innerSteps));
    object->SetActive(false);
    Engine::PlayerLoop::RunFrames(2);
    // The step from StartRoutine alone: the parent's deactivation reached the child before a frame
    // ran.
    EXPECT_EQ(innerSteps, 1);
    EXPECT_TRUE(routine.IsStopped());
    EXPECT_FALSE(inner->StartRoutine(Endless(innerSteps)));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Coroutine couldn't be started because the game object 'child' is inactive!"),
              1);
}

TEST_F(RoutineBehaviourTest, DestroyingTheComponentEndsItsRoutines) {
    const Routine routine = owner->StartRoutine(Endless(steps));
    Engine::Object::Destroy(owner);
    Engine::PlayerLoop::RunFrames(3);
    EXPECT_TRUE(routine.IsStopped());
    // One step comes from the start; the bound allows another in the frame where the destruction
    // takes effect.
    EXPECT_LE(steps, 2);
}

}  // namespace
