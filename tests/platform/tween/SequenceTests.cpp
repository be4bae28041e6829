/*
 * Checks what a sequence does with the tweens, intervals and callbacks placed on its timeline:
 * order, loops, nesting, its own time scale, completing, killing and which changes it refuses. The
 * tests build a sequence on Value floats, step the player loop with Advance in quarter-second
 * frames and compare the floats with positions worked out by hand. Callbacks made by Note or At
 * push into the fixture's shared events list, so one comparison covers which callbacks ran, how
 * often and in what order. A sequence has to be built before the first Advance, because it is
 * closed to additions once it runs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ExceptionTypes.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenTest.h"

using namespace Engine::Tweening;
using Strings = std::vector<std::string>;

namespace {

class SequenceTests : public TweenTests::TweenTest {
protected:
    // The note with the frame's scaled time, so that order and timing show in one list.
    auto At(std::string text) {
        // The lambda keeps its own copy of the text and writes through the fixture, so it must not
        // outlive the test. Four characters of the time are enough for two decimals: "0.250000"
        // becomes "0.25".
        return [this, text = std::move(text)] {
            events.push_back(text + "@" + std::to_string(Engine::Time::ScaledTime()).substr(0, 4));
        };
    }
};

// The timeline is a 0 to 1, b 0 to 0.5, c 1 to 2, d 0.25 to 0.5, then a gap until 2.5 where "end"
// sits. Insert and InsertCallback take absolute times and leave the end of the timeline where it
// was.
TEST_F(SequenceTests, AppendsJoinsInsertsAndCallbacksRunInTimelineOrder) {
    Value a, b, c, d;
    Sequence s = NewSequence();
    s.Append(a.To(1.0f, 1.0f).OnComplete(At("a")))
        .Join(b.To(1.0f, 0.5f).OnComplete(At("b")))
        .Append(c.To(1.0f, 1.0f).OnComplete(At("c")))  // after the longer of the two before
        .Insert(0.25f, d.To(1.0f, 0.25f).OnComplete(At("d")))
        .AppendInterval(0.5f)
        .AppendCallback(At("end"))
        .InsertCallback(0.0f, At("start"));
    s.OnComplete(At("sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    Advance(0.75);
    EXPECT_FLOAT_EQ(c.value, 0.0f);
    // At 0.75 seconds c is still waiting for its start at 1, and waiting means that its setter is
    // not called at all, not that it is called with the old value.
    EXPECT_EQ(c.writes, 0);
    Advance(2.0);
    // The callback at time 0 reports 0.25 because it runs in the first frame. The tweens b and d
    // end in the same frame, and the sequence's own OnComplete comes after its last callback.
    EXPECT_EQ(events, (Strings{"start@0.25", "b@0.50", "d@0.50", "a@1.00", "c@2.00", "end@2.50", "sequence@2.50"}));
    EXPECT_FALSE(s.IsActive());
}

// The second tween must read its start when its turn comes, not when it is appended. From 1 to 3
// it is at 2 halfway through; with a start of 0 taken at build time it would be at 1.5.
TEST_F(SequenceTests, ALaterTweenOfTheSameValueStartsWhereTheEarlierEnded) {
    Value v;
    Sequence s = NewSequence();
    s.Append(v.To(1.0f, 1.0f).SetEase(Ease::Linear)).Append(v.To(3.0f, 1.0f).SetEase(Ease::Linear));
    Advance(1.5);
    EXPECT_FLOAT_EQ(v.value, 2.0f);
}

TEST_F(SequenceTests, ANestedSequenceRunsInsideItsParent) {
    Value v;
    Sequence inner = NewSequence();
    inner.AppendInterval(0.5f).Append(v.To(1.0f, 0.5f).SetEase(Ease::Linear)).AppendCallback(Note("inner"));
    Sequence outer = NewSequence();
    outer.Join(inner).AppendCallback(Note("outer"));
    // Once joined, the inner sequence no longer counts as a tween of its own. The inner tween
    // fills 0.5 to 1 of the parent's second, so at 0.75 it is halfway.
    EXPECT_EQ(ActiveCount(), 1);
    EXPECT_FLOAT_EQ(outer.FullDuration(), 1.0f);
    Advance(0.75);
    EXPECT_FLOAT_EQ(v.value, 0.5f);
    Advance(0.25);
    EXPECT_EQ(events, (Strings{"inner", "outer"}));
}

// Half a second at normal pace covers a quarter of the 2 second tween. At scale 2 the next half
// second covers one whole second, giving 0.75, and the remaining half second of timeline takes a
// single frame of 0.25.
TEST_F(SequenceTests, ARunningSequencesOwnTimeScaleHurriesWhatIsLeftOfIt) {
    Value v;
    Value other;
    Tween member = v.To(1.0f, 2.0f).SetEase(Ease::Linear);
    Sequence sequence = NewSequence();
    sequence.Append(member).AppendCallback(Note("done"));
    other.To(1.0f, 2.0f).SetEase(Ease::Linear);
    Advance(0.5);
    EXPECT_FLOAT_EQ(v.value, 0.25f);

    sequence.SetTimeScale(2.0f);
    EXPECT_FLOAT_EQ(sequence.TimeScale(), 2.0f);
    member.SetTimeScale(10.0f);
    EXPECT_FLOAT_EQ(member.TimeScale(), 1.0f) << "the sequence runs its members";
    Advance(0.5);
    EXPECT_FLOAT_EQ(v.value, 0.75f);
    EXPECT_FLOAT_EQ(other.value, 0.5f) << "other tweens keep their pace";
    Advance(0.25);
    EXPECT_EQ(events, (Strings{"done"}));
    EXPECT_FALSE(sequence.IsActive());
    // A handle whose sequence has ended reports the neutral scale 1, not the 2 that was set while
    // it ran.
    EXPECT_FLOAT_EQ(sequence.TimeScale(), 1.0f);
    EXPECT_THROW(other.To(0.0f, 1.0f).SetTimeScale(-1.0f), Halvoran::ArgumentOutOfRangeException);
}

struct SequenceLoopCase {
    std::string name;
    LoopType type;
    std::vector<float> expected;  // x at 0.5, 1.5, 2.5 and 3 seconds
    Strings events;
};

class SequenceLoopTests : public SequenceTests, public ::testing::WithParamInterface<SequenceLoopCase> {};

// One pass lasts a second and takes the value from 0 over 1 to 2, so the samples at the half
// seconds fall on the joint between the two tweens. Incremental adds 2 for each pass done: 1, 3, 5
// and finally 6.
TEST_P(SequenceLoopTests, EachLoopKindReplaysTheTimeline) {
    const auto& c = GetParam();
    Value v;
    Sequence s = NewSequence();
    s.InsertCallback(0.0f, Note("start"))
        .Append(v.To(1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(v.To(2.0f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(3, c.type);
    std::vector<float> seen;
    for (double at : {0.5, 1.5, 2.5, 3.0}) {
        // The sample times are absolute, so each step is the difference from the clock, which has
        // to start at zero for the test.
        Advance(at - Engine::Time::UnscaledTime());
        seen.push_back(v.value);
    }
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.expected[i], 1e-5f) << "sample " << i;
    EXPECT_EQ(events, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SequenceLoopTests,
    ::testing::Values(SequenceLoopCase{"Restart", LoopType::Restart, {1.0f, 1.0f, 1.0f, 2.0f}, {"start", "start", "start"}},
                      // Back and forth: the callback at 0 is passed again on the way back.
                      SequenceLoopCase{"Yoyo", LoopType::Yoyo, {1.0f, 1.0f, 1.0f, 2.0f}, {"start", "start"}},
                      SequenceLoopCase{"Incremental", LoopType::Incremental, {1.0f, 3.0f, 5.0f, 6.0f},
                                       {"start", "start", "start"}}),
    [](const auto& each) { return each.param.name; });

// Each pass turns the hand by -90 degrees in its first half and rests in the second. Three passes
// make -270, which shows that a pass adds to the rotation the last one reached.
TEST_F(SequenceTests, AnIncrementalSequenceOfAddedRotationsTicksOnFromWhereItStopped) {
    auto hand = NewTransform();
    Sequence s = NewSequence();
    s.Append(Rotate(hand, {0.0f, 0.0f, -90.0f}, 0.5f, RotateMode::LocalAxisAdd).SetEase(Ease::OutBounce))
        .AppendInterval(0.5f)
        .SetLoops(EndlessLoops, LoopType::Incremental);
    Advance(3.0);
    const glm::quat expected = glm::angleAxis(glm::radians(-270.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(hand->LocalRotation(), expected)), 1.0f, 1e-4f);
}

struct SequenceStopCase {
    std::string name;
    bool callbacks;
    Strings events;
};

class SequenceCompleteTests : public SequenceTests, public ::testing::WithParamInterface<SequenceStopCase> {};

// Completing halfway through the tween leaves "first" as it was, already run. With callbacks the
// rest follow in timeline order; without them the value still jumps to 1, but nothing more is
// noted. The extra second afterwards would expose a callback that ran twice.
TEST_P(SequenceCompleteTests, CompletingRunsTheCallbacksNotYetPassedOnce) {
    const auto& c = GetParam();
    Value v;
    Sequence s = NewSequence();
    s.AppendCallback(Note("first"))
        .Append(v.To(1.0f, 1.0f).OnComplete(Note("tween")))
        .AppendCallback(Note("last"))
        .OnComplete(Note("sequence"));
    Advance(0.5);
    s.Complete(c.callbacks);
    Advance(1.0);
    EXPECT_FLOAT_EQ(v.value, 1.0f);
    EXPECT_EQ(events, c.events);
}

INSTANTIATE_TEST_SUITE_P(Ways, SequenceCompleteTests,
                         ::testing::Values(SequenceStopCase{"WithCallbacks", true, {"first", "tween", "last", "sequence"}},
                                           SequenceStopCase{"WithoutCallbacks", false, {"first"}}),
                         [](const auto& each) { return each.param.name; });

TEST_F(SequenceTests, KillingASequenceStopsItsTweensWhereTheyAre) {
    Value v;
    Sequence s = NewSequence();
    Tween inner = v.To(1.0f, 1.0f).SetEase(Ease::Linear);
    s.Append(inner).AppendCallback(Note("last"));
    Advance(0.5);
    inner.Kill(true);  // the sequence owns it: nothing happens
    EXPECT_FLOAT_EQ(v.value, 0.5f);
    s.Kill();
    EXPECT_FALSE(inner.IsActive());
    Advance(1.0);
    EXPECT_FLOAT_EQ(v.value, 0.5f);
    EXPECT_TRUE(events.empty());
}

// Complete() lets callbacks run by default, yet called from inside the sequence's own callback it
// ends the sequence without reaching the later one.
TEST_F(SequenceTests, ACallbackThatCompletesItsOwnSequenceEndsIt) {
    Value v;
    Sequence s = NewSequence();
    s.AppendCallback([&] { s.Complete(); }).Append(v.To(1.0f, 1.0f)).AppendCallback(Note("never"));
    Advance(0.25);
    EXPECT_FALSE(s.IsActive());
    Advance(1.0);
    EXPECT_TRUE(events.empty());
}

// The target goes before the first frame, so its tween does not write once. Its place on the
// timeline remains: the joined tween runs its full second and the callback after both still comes.
TEST_F(SequenceTests, ADestroyedTargetInsideASequenceIsSkipped) {
    auto object = Engine::GameObject::Create("Icon");
    Value gone, kept;
    Sequence s = NewSequence();
    s.Append(gone.To(1.0f, 1.0f).SetTarget(object)).Join(kept.To(1.0f, 1.0f).SetEase(Ease::Linear));
    s.AppendCallback(Note("end"));
    Engine::Object::DestroyImmediate(object);
    Advance(1.0);
    EXPECT_EQ(gone.writes, 0);
    EXPECT_FLOAT_EQ(kept.value, 1.0f);
    EXPECT_EQ(events, Strings{"end"});
}

TEST_F(SequenceTests, ATweenReusingTheRecordOfAnEndedMemberIsNotPartOfTheSequence) {
    auto object = Engine::GameObject::Create("Icon");
    Value gone;
    Sequence s = NewSequence();
    s.Append(gone.To(1.0f, 1.0f).SetTarget(object)).AppendInterval(1.0f);
    Engine::Object::DestroyImmediate(object);
    Advance(0.25);  // the member ends and its record is freed
    Value fresh;
    Tween other = fresh.To(1.0f, 10.0f);
    // The sequence still lists the ended member. Killing it must not reach the tween that now
    // lives in that member's record.
    s.Kill();
    EXPECT_TRUE(other.IsActive());
}

// The three refusals differ: a tween already running and an endless one are bad arguments, while
// adding to a started sequence is an invalid operation. An endless member would leave no time at
// which the next one could start.
TEST_F(SequenceTests, ASequenceRefusesChangesOnceRunningAndTweensAlreadyRunning) {
    Value v;
    Tween running = v.To(1.0f, 1.0f);
    Sequence s = NewSequence();
    s.AppendInterval(1.0f);
    Advance(0.25);
    EXPECT_THROW(NewSequence().Append(running), Halvoran::ArgumentException);
    EXPECT_THROW(s.Append(v.To(2.0f, 1.0f)), Halvoran::InvalidOperationException);
    EXPECT_THROW(NewSequence().Append(v.To(1.0f, 1.0f).SetLoops(EndlessLoops)), Halvoran::ArgumentException);
}

}  // namespace
