/*
 * Checks single tweens from start to end: moves, scales, rotations, delays, loops, time scales,
 * callbacks, and the ways to stop them by handle, target or id. Tweens are started on a transform
 * or on a Value that counts its writes, then Advance runs quarter-second frames and the result is
 * compared with a value worked out by hand. Nearly all of those values rely on linear easing, so
 * that the share of time passed is the share of the way. Tables of cases cover rotation modes,
 * loop kinds and ways to stop, where one test body serves several settings.
 */
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "base/ExceptionTypes.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenTest.h"

using namespace Engine::Tweening;
using Engine::Space;

namespace {

class TweenRunTests : public TweenTests::TweenTest {};

TEST_F(TweenRunTests, AMoveReachesItsEndAndThenEnds) {
    auto t = NewTransform();
    t->SetPosition({1.0f, 2.0f, 3.0f});
    Tween move = Move(t, {5.0f, 2.0f, -1.0f}, 1.0f).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(move.FullDuration(), 1.0f);

    Advance(0.25);
    // After a quarter of the time x has gone from 1 to 2 on its way to 5, and z from 3 to 2 on its
    // way to -1.
    EXPECT_NEAR(t->Position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(t->Position().z, 2.0f, 1e-5f);
    Advance(0.75);
    EXPECT_NEAR(glm::distance(t->Position(), glm::vec3(5.0f, 2.0f, -1.0f)), 0.0f, 1e-5f);
    EXPECT_FALSE(move.IsActive());
    // An ended tween has to leave the active set too, not only report itself as inactive.
    EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(TweenRunTests, LocalAndOneAxisTweensLeaveTheOtherValuesAlone) {
    auto parent = NewTransform("Parent");
    parent->SetPosition({10.0f, 0.0f, 0.0f});
    auto t = NewTransform("Child");
    t->SetParent(parent.Get(), false);
    t->SetLocalScale({2.0f, 2.0f, 2.0f});

    // The target is in the parent's space, so halfway the local y is 2 while the world x stays at
    // the parent's 10. The scale tween writes y alone: from 2 to 0 it is at 1 with x and z still
    // 2.
    Move(t, {0.0f, 4.0f, 0.0f}, 1.0f, Space::Self).SetEase(Ease::Linear);
    ScaleAxis(t, Axis::Y, 0.0f, 1.0f).SetEase(Ease::Linear);
    Advance(0.5);
    EXPECT_NEAR(t->LocalPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(t->Position().x, 10.0f, 1e-5f);
    EXPECT_EQ(t->LocalScale(), glm::vec3(2.0f, 1.0f, 2.0f));

    // It runs beside the second half of the local move on the same transform, and both end at one
    // second. The x of 20 shows that the later tween's axis stands, and the y of 4 that it did not
    // disturb the move's.
    MoveAxis(t, Axis::X, 20.0f, 0.5f).SetEase(Ease::Linear);  // world x
    Advance(0.5);
    EXPECT_NEAR(t->Position().x, 20.0f, 1e-4f);
    EXPECT_NEAR(t->LocalPosition().y, 4.0f, 1e-5f);
}

// The delay ends at 0.5 seconds, when the value is already 6. Half a second later the tween is
// halfway from 6 to 10, at 8; a start taken when the tween was made would give 5.
TEST_F(TweenRunTests, ADelayedTweenTakesItsStartWhenTheDelayEnds) {
    Value v;
    v.To(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Advance(0.25);
    EXPECT_EQ(v.writes, 0);
    v.value = 6.0f;  // moved by someone else while the tween waits
    Advance(0.75);
    EXPECT_FLOAT_EQ(v.value, 8.0f);
}

struct RotationCase {
    std::string name;
    RotateMode mode;
    glm::vec3 degrees;
    int loops;
    LoopType loopType;
    double sampleAt;
    glm::vec3 expectedAxis;  // the rotation at the sample, as an angle about this axis...
    float expectedDegrees;   // ...of this many degrees
};

class RotationTests : public TweenTests::TweenTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RotationTests, TurnsTheWayItsModeSays) {
    const auto& c = GetParam();
    auto t = NewTransform();
    Rotate(t, c.degrees, 1.0f, c.mode).SetEase(Ease::Linear).SetLoops(c.loops, c.loopType);
    Advance(c.sampleAt);
    const glm::quat expected = glm::angleAxis(glm::radians(c.expectedDegrees), c.expectedAxis);
    // The absolute value accepts both signs of a quaternion, which describe the same rotation. A
    // result near 1 means that the two rotations agree.
    EXPECT_NEAR(std::abs(glm::dot(t->LocalRotation(), expected)), 1.0f, 1e-4f);
}

// Halfway along the short way to 270, which is -90, the angle is -45. A full 360 degrees ends
// where it began, so only the samples on the way, 180 at half and 90 at a quarter, show that it
// turned. Adding -90 a loop gives -225 after two and a half loops.
INSTANTIATE_TEST_SUITE_P(
    Modes, RotationTests,
    ::testing::Values(
        // 270 degrees the short way is a quarter turn back.
        RotationCase{"ShortestGoesBackToTwoSeventy", RotateMode::Shortest, {0, 270, 0}, 1, LoopType::Restart, 0.5,
                     {0, 1, 0}, -45.0f},
        RotationCase{"BeyondThreeSixtyTurnsAllTheWay", RotateMode::Beyond360, {0, 360, 0}, 1, LoopType::Restart, 0.5,
                     {0, 1, 0}, 180.0f},
        RotationCase{"BeyondThreeSixtyQuarterOfATurn", RotateMode::Beyond360, {0, 360, 0}, 1, LoopType::Restart,
                     0.25, {0, 1, 0}, 90.0f},
        RotationCase{"LocalAxisAddKeepsTurningIncrementally", RotateMode::LocalAxisAdd, {0, 0, -90}, EndlessLoops,
                     LoopType::Incremental, 2.5, {0, 0, 1}, -225.0f}),
    [](const auto& each) { return each.param.name; });

struct LoopCase {
    std::string name;
    LoopType type;
    std::vector<float> expected;  // at 0.5, 1.25, 1.5, 2.5 and 3 seconds
};

class LoopTests : public TweenTests::TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// Restart and Yoyo agree at every half second, so the sample at 1.25 tells them apart: 0.25 going
// forward again, 0.75 on the way back. Three is an odd count, so Yoyo ends at 1, not at 0.
TEST_P(LoopTests, ThreeLoopsOfOneSecondFromZeroToOne) {
    const auto& c = GetParam();
    Value v;
    int completions = 0;
    Tween tween = v.To(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(tween.FullDuration(), 3.0f);
    std::vector<float> seen;
    for (double at : {0.5, 1.25, 1.5, 2.5, 3.0}) {
        // The table gives absolute times; the clock's reading turns them into steps, which relies
        // on the test starting at time zero.
        Advance(at - Engine::Time::UnscaledTime());
        seen.push_back(v.value);
    }
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.expected[i], 1e-5f) << "sample " << i;
    // OnComplete belongs to the whole tween and runs once after the last loop, not at the end of
    // each.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoopTests,
                         ::testing::Values(LoopCase{"Restart", LoopType::Restart, {0.5f, 0.25f, 0.5f, 0.5f, 1.0f}},
                                           LoopCase{"Yoyo", LoopType::Yoyo, {0.5f, 0.75f, 0.5f, 0.5f, 1.0f}},
                                           LoopCase{"Incremental", LoopType::Incremental,
                                                    {0.5f, 1.25f, 1.5f, 2.5f, 3.0f}}),
                         [](const auto& each) { return each.param.name; });

TEST_F(TweenRunTests, EndlessLoopsNeverEndByThemselves) {
    Value v;
    Tween tween = v.To(1.0f, 0.5f).SetLoops(EndlessLoops, LoopType::Yoyo);
    EXPECT_TRUE(std::isinf(tween.FullDuration()));
    // Twenty seconds are forty loops of half a second.
    Advance(20.0);
    EXPECT_TRUE(tween.IsActive());
}

// Advance counts frames, so it moves on even while scaled time stands still. Only the tween and
// the delayed call that ignore the time scale progress; the scaled one stays at its start.
TEST_F(TweenRunTests, UnscaledTweensKeepMovingAtTimeScaleZero) {
    Engine::Time::SetTimeScale(0.0f);
    Value scaled;
    Value unscaled;
    scaled.To(1.0f, 1.0f).SetEase(Ease::Linear);
    unscaled.To(1.0f, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
    bool called = false;
    DelayedCall(0.5f, [&] { called = true; }).SetIgnoreTimeScale();
    Advance(0.5);
    EXPECT_FLOAT_EQ(scaled.value, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
    EXPECT_TRUE(called);
}

TEST_F(TweenRunTests, TheTweensOwnTimeScaleSlowsScaledAndUnscaledAlike) {
    // This is the tween library's scale, not the engine's clock. It applies to tweens that ignore
    // the engine's time scale as well, so a second of frames is half a second for both.
    SetTimeScale(0.5f);
    Value scaled;
    Value unscaled;
    scaled.To(1.0f, 1.0f).SetEase(Ease::Linear);
    unscaled.To(1.0f, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
    Advance(1.0);
    EXPECT_FLOAT_EQ(scaled.value, 0.5f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
    EXPECT_THROW(SetTimeScale(-1.0f), Halvoran::ArgumentOutOfRangeException);
}

TEST_F(TweenRunTests, ADelayedCallRunsOnceAfterItsDelay) {
    int runs = 0;
    DelayedCall(0.75f, [&] { ++runs; });
    Advance(0.5);
    EXPECT_EQ(runs, 0);
    // The call falls due at 0.75; the frames up to 1.5 seconds would show a second run.
    Advance(1.0);
    EXPECT_EQ(runs, 1);
}

// The four ways differ in two answers: whether the value jumps to the end and whether OnComplete
// runs.
enum class Stop { Kill, KillCompleting, Complete, CompleteWithoutCallbacks };

struct StopCase {
    std::string name;
    Stop stop;
    float value;  // where a 0 to 1 linear tween is left, stopped a quarter of the way
    bool completed;
};

class StopTests : public TweenTests::TweenTest, public ::testing::WithParamInterface<StopCase> {};

// The tween is stopped at 0.25. The second of frames after that would carry a tween that was still
// running on to 1, so the plain kill is told apart by its value. Kill(true) has to match
// Complete(), while Complete(false) reaches the end value silently.
TEST_P(StopTests, KillLeavesTheValueAndCompleteJumpsToTheEnd) {
    const auto& c = GetParam();
    Value v;
    bool completed = false;
    Tween tween = v.To(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Advance(0.25);
    switch (c.stop) {
        case Stop::Kill: tween.Kill(); break;
        case Stop::KillCompleting: tween.Kill(true); break;
        case Stop::Complete: tween.Complete(); break;
        case Stop::CompleteWithoutCallbacks: tween.Complete(false); break;
    }
    EXPECT_FALSE(tween.IsActive());
    Advance(1.0);
    EXPECT_FLOAT_EQ(v.value, c.value);
    EXPECT_EQ(completed, c.completed);
}

INSTANTIATE_TEST_SUITE_P(Ways, StopTests,
                         ::testing::Values(StopCase{"Kill", Stop::Kill, 0.25f, false},
                                           StopCase{"KillCompleting", Stop::KillCompleting, 1.0f, true},
                                           StopCase{"Complete", Stop::Complete, 1.0f, true},
                                           StopCase{"CompleteWithoutCallbacks", Stop::CompleteWithoutCallbacks, 1.0f,
                                                    false}),
                         [](const auto& each) { return each.param.name; });

TEST_F(TweenRunTests, KillByTargetAndByIdEndOnlyTheirTweens) {
    auto group = Engine::GameObject::Create("Group");
    auto other = Engine::GameObject::Create("Other");
    Value a, b, c;
    bool aCompleted = false;
    a.To(1.0f, 1.0f).SetTarget(group).OnComplete([&] { aCompleted = true; });
    b.To(1.0f, 1.0f).SetTarget(other).SetId("fade");
    c.To(1.0f, 1.0f);
    Advance(0.25);

    // The kill functions return how many tweens they ended. Passing true completes them first, so
    // a jumps to 1 and its callback runs.
    EXPECT_EQ(KillByTarget(*group, true), 1);
    EXPECT_TRUE(aCompleted);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_EQ(KillById("fade"), 1);
    // The id no longer finds anything, because its only tween has already ended.
    EXPECT_EQ(KillById("fade"), 0);
    EXPECT_EQ(ActiveCount(), 1);
    const float bStopped = b.value;
    Advance(0.25);
    EXPECT_FLOAT_EQ(b.value, bStopped);
    // The tweens b and c had the same settings and were level until b was killed, so c must now be
    // ahead by one frame.
    EXPECT_GT(c.value, bStopped);
}

// After 1.5 seconds the value is 1.5, in the middle of the second loop. Completing goes to that
// loop's end, 2, since an endless tween has no last loop to jump to.
TEST_F(TweenRunTests, AnEndlessLoopCompletesAtTheEndOfItsCurrentLoop) {
    Value v;
    Tween tween = v.To(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(EndlessLoops, LoopType::Incremental);
    Advance(1.5);
    tween.Complete();
    EXPECT_FLOAT_EQ(v.value, 2.0f);
}

TEST_F(TweenRunTests, ADestroyedTargetEndsItsTweensWithoutBeingTouched) {
    auto object = Engine::GameObject::Create("Icon");
    auto t = Engine::Ref<Engine::Transform>::From(&object->GetTransform());
    Value v;
    bool completed = false;
    // No target is set here: a move is bound to its transform by itself, whereas the plain value
    // tween below needs SetTarget to follow the object.
    Tween move = Move(t, {1.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { completed = true; });
    Tween fade = v.To(1.0f, 1.0f).SetTarget(object);
    Advance(0.25);
    const int writes = v.writes;

    Engine::Object::Destroy(object);  // carried out at the end of this frame
    Advance(0.25);
    Advance(1.0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    // Ending because the target is gone does not count as completing.
    EXPECT_FALSE(completed);
    EXPECT_LE(v.writes, writes + 1);  // at most the frame in which the destruction was still pending
    EXPECT_TRUE(log.Messages().empty());  // nothing thrown and logged by the frame
}

TEST_F(TweenRunTests, ACallbackMayKillAndStartTweens) {
    Value v;
    Tween first;
    Tween second;
    // The handles are captured by reference because first is only assigned after the lambda is
    // made. That is early enough, since the callback does not run before a frame does. The kill
    // from inside hits the very tween that is calling.
    first = DelayedCall(0.25f, [&] {
        first.Kill();
        second = v.To(1.0f, 0.5f);
    });
    Advance(0.25);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    Advance(0.5);
    EXPECT_FLOAT_EQ(v.value, 1.0f);
}

TEST_F(TweenRunTests, AHandleToAnEndedTweenDoesNothing) {
    Value v;
    Tween tween = v.To(1.0f, 0.25f);
    Advance(0.25);
    ASSERT_FALSE(tween.IsActive());
    Tween next = v.To(5.0f, 1.0f);  // may take the ended tween's place
    tween.Kill();
    tween.Complete();
    EXPECT_TRUE(next.IsActive());
    // A handle that never had a tween answers like one whose tween has ended.
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenRunTests, BadSettingsAreRefused) {
    Value v;
    Tween tween = v.To(1.0f, 1.0f);
    EXPECT_THROW(tween.SetLoops(0), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(tween.SetDelay(-1.0f), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(Move(nullptr, {}, 1.0f), Halvoran::ArgumentNullException);
}

}  // namespace
