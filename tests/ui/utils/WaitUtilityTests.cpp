/*
 * Checks callbacks delayed by game time and a component that spins its object. Both suites build
 * on one fixture, which fixes the frame time and creates an object with a script to host the
 * waiting routines. A test starts a wait or sets up a spinner, runs frames by hand and then checks
 * counters or the rotation. Time scale and frame time are global, so the fixture puts them back
 * afterwards.
 */
#include "ui/utils/WaitUtility.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "framework/routines/RoutineBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "support/LogCapture.h"
#include "ui/utils/RotatingComponent.h"

namespace {

using Halvoran::UI::Utils::RotatingComponent;
using Halvoran::UI::Utils::WaitUtility;

// Adds nothing to its base; it gives the tests a component of their own on which to run routines.
class Script : public Halvoran::RoutineBehaviour {};

// Frames of a tenth of a second, so that waits end on known frames.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(0.1);
        Engine::Time::SetTimeScale(1.0F);
        if (!Engine::PlayerLoop::IsStarted()) Engine::PlayerLoop::Start();
        object = Engine::GameObject::Create("script");
        script = object->AddComponent<Script>();
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0F);
        Engine::PlayerLoop::SetFrameTime(Engine::PlayerLoop::DefaultFrameTime);
        Engine::PlayerLoop::Reset();
    }

    // Frames run until the counter moves; -1 when it has not within the limit.
    static int FramesUntil(const int& counter, int limit = 50) {
        // The counter is compared with its value on entry, not with zero, so one that has already
        // moved can be waited on again.
        const int before = counter;
        for (int frames = 1; frames <= limit; ++frames) {
            Engine::PlayerLoop::RunFrame();
            if (counter != before) return frames;
        }
        return -1;
    }

    Engine::Ref<Engine::GameObject> object;
    Engine::Ref<Script> script;
};

using WaitUtilityTest = FrameTest;

TEST_F(WaitUtilityTest, CallsBackOnceAfterTheDelay) {
    int calls = 0;
    // 0.45 s falls between the fourth frame (0.4 s) and the fifth (0.5 s), so small rounding
    // errors in the summed frame times can't change the expected count.
    WaitUtility::WaitForSecondsGlobal(*script, 0.45F, [&calls] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(FramesUntil(calls), 5);
    Engine::PlayerLoop::RunFrames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(script->RunningRoutineCount(), 0U);
}

TEST_F(WaitUtilityTest, WaitsOfTheSameDurationEachCountTheirOwnTime) {
    int first = 0;
    int second = 0;
    WaitUtility::WaitForSecondsGlobal(*script, 0.45F, [&first] { ++first; });
    Engine::PlayerLoop::RunFrames(3);
    WaitUtility::WaitForSecondsGlobal(*script, 0.45F, [&second] { ++second; });
    // The first wait has used 3 of its 5 frames, so 2 remain. The second began at frame 3 and ends
    // at frame 8, which is 3 frames after the first.
    EXPECT_EQ(FramesUntil(first), 2);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(FramesUntil(second), 3);
}

TEST_F(WaitUtilityTest, GameTimeHoldsTheWaitWhilePaused) {
    int calls = 0;
    WaitUtility::WaitForSecondsGlobal(*script, 0.25F, [&calls] { ++calls; });
    Engine::Time::SetTimeScale(0.0F);
    // Twenty frames are 2 s of real time, far beyond the 0.25 s delay, so only the zero time scale
    // can hold the callback back.
    Engine::PlayerLoop::RunFrames(20);
    EXPECT_EQ(calls, 0);
    Engine::Time::SetTimeScale(1.0F);
    EXPECT_NE(FramesUntil(calls), -1);
}

TEST_F(WaitUtilityTest, EndsWithoutCallingBackWhenItsObjectGoesAway) {
    int calls = 0;
    WaitUtility::WaitForSecondsGlobal(*script, 0.2F, [&calls] { ++calls; });
    object->SetActive(false);
    Engine::PlayerLoop::RunFrames(10);
    EXPECT_EQ(calls, 0);

    // An inactive object starts nothing; an empty callback is allowed.
    TestSupport::LogCapture log;
    WaitUtility::WaitForSecondsGlobal(*script, 0.2F, [&calls] { ++calls; });
    EXPECT_EQ(script->RunningRoutineCount(), 0U);
    object->SetActive(true);
    WaitUtility::WaitForSecondsGlobal(*script, 0.2F, {});
    Engine::PlayerLoop::RunFrames(10);
    // Still zero after reactivation: the wait that was cut off does not resume, and the one
    // requested while inactive was never queued.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(script->RunningRoutineCount(), 0U);
}

struct RotationCase {
    const char* name;
    RotatingComponent::Axis axis;
    bool isScaledTime;
    float timeScale;
    glm::vec3 direction;
    float degrees;
};

// FrameTest already derives from the gtest base class, so the parameters come through
// WithParamInterface; TestWithParam would bring in that base a second time.
class RotatingComponentTest : public FrameTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RotatingComponentTest, TurnsAboutItsAxisBySpeedTimesFrameTime) {
    const RotationCase& rotation = GetParam();
    auto spinner = Engine::GameObject::Create("spinner");
    auto rotating = spinner->AddComponent<RotatingComponent>();
    rotating->axis = rotation.axis;
    rotating->isScaledTime = rotation.isScaledTime;
    // At scale 0.5 the five frames hold 0.25 s of game time, so 90 degrees per second gives 22.5.
    // The unscaled case still reaches 45 at scale 0.
    Engine::Time::SetTimeScale(rotation.timeScale);
    Engine::PlayerLoop::RunFrames(5);

    const glm::quat expected = glm::angleAxis(glm::radians(rotation.degrees), rotation.direction);
    const glm::quat actual = spinner->GetTransform().LocalRotation();
    // A quaternion and its negative are the same rotation, so a dot product of 1 or -1 means a
    // match.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0F, 1e-5F)
        << "angle " << glm::degrees(glm::angle(actual)) << " about (" << glm::axis(actual).x << ", "
        << glm::axis(actual).y << ", " << glm::axis(actual).z << ")";
}

// Five frames of 0.1 s at the default 90 degrees per second: 45 degrees of game time.
INSTANTIATE_TEST_SUITE_P(
    Axes, RotatingComponentTest,
    ::testing::Values(RotationCase{"DefaultZ", RotatingComponent::Axis::Z, true, 1.0F, {0, 0, 1}, 45.0F},
                      RotationCase{"AboutX", RotatingComponent::Axis::X, true, 1.0F, {1, 0, 0}, 45.0F},
                      RotationCase{"AboutY", RotatingComponent::Axis::Y, true, 1.0F, {0, 1, 0}, 45.0F},
                      RotationCase{"ScaledTimeSlowsIt", RotatingComponent::Axis::Z, true, 0.5F, {0, 0, 1}, 22.5F},
                      RotationCase{"RealTimeIgnoresTheScale", RotatingComponent::Axis::Z, false, 0.0F, {0, 0, 1}, 45.0F}),
    [](const ::testing::TestParamInfo<RotationCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace
