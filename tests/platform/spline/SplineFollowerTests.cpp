/*
 * Runs a spline follower through the real player loop, one fixed step per frame, and checks where
 * it stands and when it announces the end. The fixture builds paths and followers and owns a
 * shared log, to which end notices, probe callbacks and frame hooks append, so the order of
 * entries proves the order of phases. Numbers rest on a follower covering 0.1 units a step: a path
 * 0.25 long is at 0.1, then 0.2, and arrives on the third step. The tests cover timing of the
 * notice, placing again, the states that hold a follower still, and refused input.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Event.h"
#include "base/ExceptionTypes.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "support/LogCapture.h"

namespace {

using Engine::PlayerLoop;
using Engine::Spline;
using Engine::SplineFollower;
using Engine::SplinePoint;

constexpr double Step = 1.0 / 60.0;
// 0.1 units in each step of 1/60 s.
constexpr float Speed = 6.0f;

// Runs its callback in every FixedUpdate.
class Probe : public Engine::Behaviour {
public:
    // May stay empty: FixedUpdate tests it first, because calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> onFixedUpdate;

protected:
    void FixedUpdate() override {
        if (onFixedUpdate) onFixedUpdate();
    }
};

// Frame time and fixed step are set to the same length, so at normal time scale RunFrames(n) gives
// n fixed steps. The step counts in the tests depend on that equality.
class SplineFollowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerLoop::Reset();
        PlayerLoop::SetFrameTime(Step);
        Engine::Time::SetFixedDeltaTime(static_cast<float>(Step));
    }
    void TearDown() override {
        // Hook callbacks write into the fixture's log, so their subscriptions are dropped here,
        // while the log still exists; the fixture's members are destroyed only after TearDown.
        hooks.clear();
        PlayerLoop::Reset();
    }

    // A straight path down z, its points a unit apart (the last one closer when length is not
    // whole), so that distance along it is z.
    Engine::Ref<Spline> StraightPath(double length) {
        std::vector<SplinePoint> points;
        // The strict comparison with a double keeps a whole length from getting its last point
        // twice: 3.0 gives z = 0, 1, 2 and then the end at 3, while 0.25 gives just 0 and 0.25.
        for (int z = 0; z < length; ++z) points.emplace_back(glm::vec3(0, 0, z), 0.1f);
        points.emplace_back(glm::vec3(0, 0, static_cast<float>(length)), 0.1f);
        auto spline = Engine::GameObject::Create("Path")->AddComponent<Spline>();
        spline->SetPoints(points);
        return spline;
    }

    // The follower is placed at percent 0 after it has its spline, so it stands on the path's
    // first point before any frame runs. Its end handler captures the fixture and logs "end" with
    // the percent; every test that counts log entries relies on this handler.
    Engine::Ref<SplineFollower> Follower(const Engine::Ref<Spline>& spline, bool following = true) {
        auto follower = Engine::GameObject::Create("Follower")->AddComponent<SplineFollower>();
        follower->SetSpline(spline);
        follower->SetFollowSpeed(Speed);
        follower->SetPercent(0.0);
        follower->SetFollowing(following);
        follower->EndReached() += [this](double percent) { log.push_back("end " + std::to_string(percent)); };
        return follower;
    }

    // The callback usually captures a test's locals by reference, so those locals must live until
    // the last RunFrames of that test.
    Engine::Ref<Probe> AddProbe(std::function<void()> onFixedUpdate) {
        auto probe = Engine::GameObject::Create("Probe")->AddComponent<Probe>();
        probe->onFixedUpdate = std::move(onFixedUpdate);
        return probe;
    }

    std::vector<std::string> log;
    // Keeps frame hooks subscribed beyond the statement that makes them, until TearDown clears the
    // list.
    std::vector<Halvoran::ScopedSubscription> hooks;
    TestSupport::LogCapture engineLog;
};

// Six points make five segments of 20 percent each, though the first three are 0.5 long and the
// last two are 2 long. A follower that advanced by percent would speed up at z = 1.5; twenty steps
// of 0.1 must instead reach distance 2.0, inside the first long segment.
TEST_F(SplineFollowerTest, MovesOneStepOfCurveLengthBeforeEachFixedUpdate) {
    // Points of uneven spans: equal steps in distance are not equal steps in percent.
    auto spline = Engine::GameObject::Create("Path")->AddComponent<Spline>();
    spline->SetPoints({SplinePoint({0, 0, 0}), SplinePoint({0, 0, 0.5f}), SplinePoint({0, 0, 1}),
                       SplinePoint({0, 0, 1.5f}), SplinePoint({0, 0, 3.5f}), SplinePoint({0, 0, 5.5f})});
    auto follower = Follower(spline);
    std::vector<float> seen;
    AddProbe([&] { seen.push_back(follower->GetTransform().Position().z); });

    PlayerLoop::RunFrames(20);

    ASSERT_EQ(seen.size(), 20u);
    // The probe reads the position inside FixedUpdate. The first reading is already 0.1, not 0,
    // which shows that the move came before the callbacks of the same step.
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], 0.1f * static_cast<float>(i + 1), 1e-4f) << "step " << i + 1;
    EXPECT_NEAR(spline->DistanceAt(follower->Percent()), 2.0, 1e-4);
}

// Arrival happens in step 3, but the notice must follow that step's "physics" entry, so that
// handlers see a step that is complete. Steps 4 to 6 add no second notice although the follower
// still stands at the end.
TEST_F(SplineFollowerTest, EndNoticeComesOnceAfterTheStepHasBeenSimulated) {
    auto follower = Follower(StraightPath(0.25));
    int step = 0;
    AddProbe([&] { log.push_back("fixed " + std::to_string(++step)); });
    // Where the physics steps and reports its contacts.
    hooks.push_back(PlayerLoop::SubscribeFrameHook(Engine::FramePhase::AfterFixedStep, [&] { log.push_back("physics"); }));

    PlayerLoop::RunFrames(6);

    const std::vector<std::string> expected{"fixed 1", "physics", "fixed 2", "physics", "fixed 3", "physics",
                                            "end " + std::to_string(1.0), "fixed 4", "physics", "fixed 5",
                                            "physics", "fixed 6", "physics"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(follower->GetTransform().Position(), glm::vec3(0, 0, 0.25f)) << "it stays at the end";
    EXPECT_DOUBLE_EQ(follower->Percent(), 1.0);
}

// A notice is sent once per ride, and SetPercent starts a new ride. Four frames are one more than
// the 0.25 path needs, so a repeated notice would show up in the count.
TEST_F(SplineFollowerTest, PlacingAgainMakesTheEndReachableAgain) {
    auto follower = Follower(StraightPath(0.25));
    PlayerLoop::RunFrames(4);
    ASSERT_EQ(log.size(), 1u);

    follower->SetPercent(0.0);
    EXPECT_EQ(follower->GetTransform().Position(), glm::vec3(0.0f)) << "placed at once";
    PlayerLoop::RunFrames(4);
    EXPECT_EQ(log.size(), 2u);

    // A new path counts as a new ride too.
    follower->SetSpline(StraightPath(0.15));
    // Puts the follower at the start of the new path, 0.15 long, which it finishes in the second
    // step: 0.1, then the remaining 0.05.
    follower->SetPercent(0.0);
    PlayerLoop::RunFrames(4);
    EXPECT_EQ(log.size(), 3u);
}

// In step 3 the follower has already moved to the end when the probe puts it back to 0, and the
// notice is still waiting for the step to finish. The placing must cancel it, or a handler would
// hear of an end the follower has left. Steps 4 to 6 then make a full ride with one notice.
TEST_F(SplineFollowerTest, PlacingDuringTheArrivingStepDropsItsNotice) {
    auto follower = Follower(StraightPath(0.25));
    int step = 0;
    AddProbe([&] {
        if (++step == 3) follower->SetPercent(0.0);
    });
    PlayerLoop::RunFrames(3);
    EXPECT_TRUE(log.empty());
    PlayerLoop::RunFrames(3);
    EXPECT_EQ(log.size(), 1u) << "the ride after the placing ends as usual";
}

// One way to keep a follower from moving. The change is applied after the follower has been set up
// and placed, so each case starts from one that would otherwise run.
struct StillCase {
    std::string name;
    std::function<void(SplineFollower&)> prepare;
};

class SplineFollowerStillTest : public SplineFollowerTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(SplineFollowerStillTest, DoesNotMove) {
    auto follower = Follower(StraightPath(0.25));
    GetParam().prepare(*follower);
    // Five steps are enough for a moving follower to finish the 0.25 path, so a case that failed
    // to stop it would change both the position and the log.
    PlayerLoop::RunFrames(5);
    EXPECT_EQ(follower->GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplineFollowerStillTest,
    ::testing::Values(StillCase{"NotFollowing", [](SplineFollower& f) { f.SetFollowing(false); }},
                      StillCase{"Disabled", [](SplineFollower& f) { f.SetEnabled(false); }},
                      StillCase{"ObjectInactive", [](SplineFollower& f) { f.GetGameObject().SetActive(false); }},
                      StillCase{"WithoutSpline", [](SplineFollower& f) { f.SetSpline(nullptr); }},
                      StillCase{"AtZeroSpeed", [](SplineFollower& f) { f.SetFollowSpeed(0.0f); }}),
    [](const auto& each) { return each.param.name; });

// At half time scale ten frames hold only five fixed steps, and each still covers the full 0.1,
// giving 0.5. Shrinking the step length as well would give 0.25.
TEST_F(SplineFollowerTest, SlowMotionLeavesStepsOutNotLength) {
    auto follower = Follower(StraightPath(3.0));
    Engine::Time::SetTimeScale(0.5f);
    PlayerLoop::RunFrames(10);
    EXPECT_EQ(PlayerLoop::FixedStepCount(), 5);
    EXPECT_NEAR(follower->GetTransform().Position().z, 0.5f, 1e-4f);
}

// With no length to cover, the first step already counts as arrival at percent 1. The second frame
// shows that the notice is not repeated.
TEST_F(SplineFollowerTest, SinglePointPathEndsAtTheFirstStep) {
    auto spline = Engine::GameObject::Create("Path")->AddComponent<Spline>();
    spline->SetPoints({SplinePoint({1, 2, 3})});
    auto follower = Follower(spline);
    PlayerLoop::RunFrames(2);
    EXPECT_EQ(log, std::vector<std::string>{"end " + std::to_string(1.0)});
    EXPECT_EQ(follower->GetTransform().Position(), glm::vec3(1, 2, 3));
}

TEST_F(SplineFollowerTest, ThrowingHandlerIsLoggedAndOthersStillHear) {
    auto first = Follower(StraightPath(0.25));
    auto second = Follower(StraightPath(0.25));
    // Added after the logging handler from the helper, so the first follower has two handlers. The
    // expected two log entries are one from each follower: the exception neither leaves RunFrames
    // nor stops the second follower's notice.
    first->EndReached() += [](double) { throw Halvoran::InvalidOperationException("broken handler"); };
    PlayerLoop::RunFrames(3);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(engineLog.Contains("broken handler"));
}

TEST_F(SplineFollowerTest, RefusesBadSpeedsAndPercents) {
    auto follower = Follower(StraightPath(1.0));
    EXPECT_THROW(follower->SetFollowSpeed(-1.0f), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(follower->SetFollowSpeed(INFINITY), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(follower->SetPercent(std::nan("")), Halvoran::ArgumentOutOfRangeException);
    // A finite percent beyond the range is clamped, unlike NaN, which is refused.
    follower->SetPercent(3.0);
    EXPECT_DOUBLE_EQ(follower->Percent(), 1.0);
}

}  // namespace
