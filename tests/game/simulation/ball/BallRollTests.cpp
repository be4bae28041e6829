/*
 * Follows a thrown ball from the start of its path to rest. Throw sets the speed and starts the
 * ride; the body is carried along the path until the end of the path or the edge of the lane hands
 * it over to physics. On the way the ball reports lane contact, border crossings, the first pin
 * hit and the finish line as events, and the tests compare these in order. The later tests cover
 * the rolling sound and the crowd's reaction, whose slow motion has to be ended however the throw
 * goes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "audio/sources/CoreAudioSource.h"
#include "game/simulation/ball/BallTestSupport.h"

namespace BallTests {
namespace {

using Game::BallStates;
using Game::BowlingBallType;
using Game::GameUpdateBallStateEvent;

class BallRollTest : public BallTest {
protected:
    // The lane's surface, for rolls without the arena.
    static void Floor() {
        auto floor = Engine::GameObject::Create("Lane");
        // The box is 0.1 thick and centred at -0.05, so its top lies at height 0, and a ball
        // resting on it has its centre one radius up.
        floor->GetTransform().SetPosition({0.0F, -0.05F, 10.0F});
        floor->AddComponent<Engine::BoxCollider>()->SetSize({4.0F, 0.1F, 40.0F});
    }

    // Reduces the events to their states in the order raised, so a test can compare the whole
    // sequence and notice extra or missing ones.
    static std::vector<BallStates> States(const std::vector<std::shared_ptr<GameUpdateBallStateEvent>>& events) {
        std::vector<BallStates> states;
        for (const auto& event : events) states.push_back(event->newStates);
        return states;
    }

    // Runs frames until the ball leaves its path (at most the given count); false when it never did.
    bool RideToHandOver(const Ref<BowlingBallBase>& ball, int maxFrames, std::vector<glm::vec3>* positions = nullptr) {
        // Goes one frame at a time so that the caller can look at the ball in the very frame of
        // the hand-over.
        for (int i = 0; i < maxFrames; ++i) {
            Frames(1);
            // Recorded before the check, so the last entry is the position at the hand-over.
            if (positions) positions->push_back(ball->GetTransform().Position());
            if (!ball->ballSplineController->CanFollowSpline()) return true;
        }
        return false;
    }

    // The rack's pins, those nearest the lane's centre line kept standing and the rest hidden.
    void KeepStanding(std::size_t count) {
        auto pins = rack->GetAllPins();
        // A stable sort keeps the rack's own order among pins equally far from the centre, so the
        // same pins stay up in each run.
        std::ranges::stable_sort(pins, [](const auto& a, const auto& b) {
            return std::fabs(a->startingPos.x) < std::fabs(b->startingPos.x);
        });
        for (std::size_t i = count; i < pins.size(); ++i) pins[i]->SetActive(false);
        // A failed assertion leaves this helper but not the calling test, which goes on with its
        // next statement.
        ASSERT_EQ(rack->GetActivePins().size(), count);
    }

    float HeadPinZ() const {
        // Without a standing pin the start value 1e9 is returned, so callers need at least one.
        float z = 1e9F;
        for (const auto& pin : rack->GetActivePins()) z = std::min(z, pin->startingPos.z);
        return z;
    }
};

// The speed is the starting speed times power times (1 + over-power * multiplier), and at least
// 4.5. A start of 6 at half power would give 3 and is raised to 4.5.
TEST_F(BallRollTest, ThrowSpeedIsTheBallsSpeedTimesPowerWithAFloor) {
    const float overPowerMult = parameters->overPowerMult;
    struct Case {
        const char* name;
        float initialSpeed;
        float power;
        float overPower;
        float speed;
    };
    const Case cases[] = {
        {"full power", 6.0F, 1.0F, 0.0F, 6.0F},
        {"with over-power", 6.0F, 1.0F, 1.0F, 6.0F * (1.0F + overPowerMult)},
        {"weak throw rolls at the floor", 6.0F, 0.5F, 0.0F, 4.5F},
        {"exactly the floor", 4.5F, 1.0F, 0.0F, 4.5F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto ball = MakeBall(BowlingBallType::HEAVY);
        ball->SetInitialSpeed(c.initialSpeed);
        const auto states = bus->Record<GameUpdateBallStateEvent>();
        ball->Throw(MakePath({{0.0F, BallRadius, 0.4F}, {0.0F, BallRadius, 8.0F}, {0.0F, BallRadius, 16.0F}}), c.power,
                    c.overPower);
        // The ball and its follower both have to carry the limited speed, or the ride and the roll
        // after it would differ.
        EXPECT_NEAR(ball->ballSpeed, c.speed, 1e-5F);
        EXPECT_NEAR(follow->follower->FollowSpeed(), c.speed, 1e-5F);
        EXPECT_TRUE(ball->WasThrown());
        EXPECT_TRUE(ball->ballSplineController->CanFollowSpline());
        EXPECT_EQ(States(*states), std::vector<BallStates>{BallStates::ANIMATION});
        Restart();
    }
}

TEST_F(BallRollTest, HandOverGoesOnAtTheThrowSpeedAlongTheLastStepsTravel) {
    auto ball = MakeBall(BowlingBallType::HEAVY);
    // A bent path whose end comes part-way through a step.
    ball->Throw(MakePath({{0.0F, BallRadius, 0.4F}, {0.3F, BallRadius, 2.0F}, {-0.2F, BallRadius, 4.0F},
                          {0.2F, BallRadius, 5.3F}}),
                1.0F, 0.0F);
    // The starting position goes in first; with at least three entries there are two steps to
    // compare.
    std::vector<glm::vec3> positions{ball->GetTransform().Position()};
    ASSERT_TRUE(RideToHandOver(ball, 120, &positions));
    ASSERT_GE(positions.size(), 3U);
    // The last two entries span the step that ended the path, and the two before them a full step.
    const glm::vec3 lastStep = positions[positions.size() - 1] - positions[positions.size() - 2];
    const glm::vec3 wholeStep = positions[positions.size() - 2] - positions[positions.size() - 3];
    EXPECT_LT(glm::length(lastStep), glm::length(wholeStep) * 0.999F) << "the path should end part-way through a step";
    EXPECT_FALSE(ball->rb->IsKinematic());
    const glm::vec3 velocity = ball->rb->Velocity();
    // The last step was shorter than the others, so a velocity taken from its length would be too
    // small; the step gives the direction and the throw gives the speed of 6.
    EXPECT_NEAR(glm::length(velocity), 6.0F, 1e-4F);
    EXPECT_GT(glm::dot(glm::normalize(velocity), glm::normalize(lastStep)), 0.99999F);
}

// The ball starts above the path and sinks to it over the lerp time. Border states are raised once
// that gap counts as closed, and the closing itself raises one ground hit.
TEST_F(BallRollTest, LaneContactComesWhenTheHeightGapClosesAndStartsTheGutterStates) {
    struct Case {
        const char* name;
        float lerpTimeY;
        int groundHits;
        std::vector<BallStates> states;
    };
    // The limit 1/0.99 is about 1.01, so 1.0 and 0.5 lie below it and 1.1 above. At 6 units a
    // second a lerp time of 1 ends near z 6.4, before the path bends off the lane after z 7.
    const Case cases[] = {
        {"the shipped lerp time", 1.0F, 1, {BallStates::ANIMATION, BallStates::OUT_OF_BORDER}},
        {"a short lerp time", 0.5F, 1, {BallStates::ANIMATION, BallStates::OUT_OF_BORDER}},
        {"above 1/0.99 the gap never counts as closed", 1.1F, 0, {BallStates::ANIMATION}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Floor();
        parameters->ballLerpTimeY = c.lerpTimeY;
        auto ball = MakeBall(BowlingBallType::HEAVY);
        const auto states = bus->Record<GameUpdateBallStateEvent>();
        const auto groundHits = bus->Record<Game::GameBallGroundHitEvent>();
        // Thrown from above the path: the height closes over the lerp time.
        ball->GetTransform().SetPosition({0.0F, 0.6F, 0.4F});
        ball->Throw(MakePath({{0.0F, BallRadius, 0.4F}, {0.0F, BallRadius, 7.0F}, {0.9F, BallRadius, 12.0F},
                              {0.9F, BallRadius, 14.0F}}),
                    1.0F, 0.0F);
        Frames(240);
        EXPECT_EQ(static_cast<int>(groundHits->size()), c.groundHits);
        if (!groundHits->empty()) {
            EXPECT_EQ(groundHits->front()->type, BowlingBallType::HEAVY);
        }
        EXPECT_EQ(ball->hitGround, c.groundHits == 1);
        EXPECT_EQ(States(*states), c.states);
        // Leaving the lane changes the ground to the channel; without lane contact the ball keeps
        // the ground it had in the hand.
        EXPECT_EQ(ball->currentGround, c.groundHits == 1 ? "channel" : BowlingBallBase::HoldGround);
        EXPECT_FALSE(ball->ballSplineController->CanFollowSpline()) << "leaving the lane or the path's end hands over";
        Restart();
    }
}

TEST_F(BallRollTest, GutterBallReportsEachCrossingUntilTheFinishLine) {
    Floor();
    // Short lerp times let the ball touch the lane within the 30 frames below; without that
    // contact it would raise no border states.
    parameters->ballLerpTimeY = 0.2F;
    parameters->ballLerpTimeXZ = 0.2F;
    auto ball = MakeBall(BowlingBallType::HEAVY);
    ball->Throw(MakePath({{0.0F, BallRadius, 0.4F}, {0.0F, BallRadius, 6.0F}, {0.0F, BallRadius, 14.0F}}), 1.0F, 0.0F);
    Frames(30);
    ASSERT_TRUE(ball->hitGround);
    // This recording starts after the throw, so the throw's own animation state is not in it.
    const auto states = bus->Record<GameUpdateBallStateEvent>();
    // Only x is changed, and one frame lets the ball notice where it stands.
    auto at = [&](float x) {
        glm::vec3 position = ball->GetTransform().Position();
        position.x = x;
        ball->GetTransform().SetPosition(position);
        Frames(1);
    };
    const float border = arena.BorderDistance;
    // Off its path, the ball goes wherever it is put.
    ball->ballSplineController->OnTrajectoryEndReached(1.0);
    at(0.6F);
    EXPECT_EQ(ball->currentGround, "channel");
    EXPECT_TRUE(ball->outOfBorder);
    at(0.0F);
    EXPECT_EQ(ball->currentGround, "channel") << "back on the lane, the mark stays";
    at(-border);
    // The second frame at the same place adds no state, since a crossing is reported and not a
    // position.
    at(-border);
    ASSERT_EQ(States(*states),
              (std::vector<BallStates>{BallStates::OUT_OF_BORDER, BallStates::ANIMATION, BallStates::OUT_OF_BORDER}))
        << "exactly on the border counts as outside";
    EXPECT_FALSE(states->front()->alreadyHitPin);

    auto finish = Engine::GameObject::Create("Finish");
    finish->SetTag(BowlingBallBase::SlideFinishTag);
    auto trigger = finish->AddComponent<Engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    // Set by hand in place of a real pin contact, to see that the finish event carries it.
    ball->hitPins = true;
    ball->OnTriggerEnter(*trigger);
    // Entering the trigger again must not report the line again: three crossings and one finish
    // make four events.
    ball->OnTriggerEnter(*trigger);
    ASSERT_EQ(states->size(), 4U);
    EXPECT_EQ(states->back()->newStates, BallStates::FINISH_LINE);
    EXPECT_TRUE(states->back()->alreadyHitPin);
    at(0.0F);
    at(0.7F);
    EXPECT_EQ(states->size(), 4U) << "no border state after the finish line";
    ball->rb->SetVelocity({0.0F, 0.0F, 3.0F});
    EXPECT_TRUE(ball->HasStopped()) << "past the finish line the ball counts as stopped while it moves";
}

TEST_F(BallRollTest, BallThatLeavesTheLaneBeforeTouchingItRaisesNoGutterState) {
    Floor();
    parameters->ballLerpTimeY = 1.0F;
    auto ball = MakeBall(BowlingBallType::HEAVY);
    const auto states = bus->Record<GameUpdateBallStateEvent>();
    // Starts above the path height so that there is a gap to close.
    ball->GetTransform().SetPosition({0.0F, 0.6F, 0.4F});
    // Off the lane within a fraction of a second, long before the height gap closes.
    ball->Throw(MakePath({{0.0F, BallRadius, 0.4F}, {0.9F, BallRadius, 1.5F}, {0.9F, BallRadius, 14.0F}}), 1.0F, 0.0F);
    Frames(30);
    EXPECT_FALSE(ball->hitGround);
    EXPECT_FALSE(ball->outOfBorder);
    EXPECT_EQ(States(*states), std::vector<BallStates>{BallStates::ANIMATION});
}

// The stop test goes through the ball's stages in order: in the hand, on the path, rolling, and
// slow. The first two give false whatever the body's velocity is, because the ball does not move
// by physics there.
TEST_F(BallRollTest, StopTestWaitsForTheThrowAndTheEndOfThePath) {
    Floor();
    auto ball = MakeBall(BowlingBallType::HEAVY);
    EXPECT_FALSE(ball->HasStopped()) << "a ball not thrown never counts as stopped";
    ball->Throw(MakePath({{0.0F, BallRadius, 0.4F}, {0.0F, BallRadius, 2.0F}}), 1.0F, 0.0F);
    EXPECT_FALSE(ball->HasStopped()) << "riding the path";
    ASSERT_TRUE(RideToHandOver(ball, 60));
    EXPECT_FALSE(ball->HasStopped()) << "rolling";
    // A speed of 0.009 is not zero but slow enough to count as stopped.
    ball->rb->SetVelocity({0.0F, 0.0F, 0.009F});
    EXPECT_TRUE(ball->HasStopped());
}

// A kinematic body is carried along the path: its own velocity says nothing of the ride (at the
// first step it is still the hand's rest), so the held rolling sound must not take the ball for
// one at rest.
TEST_F(BallRollTest, TheRollingSoundGoesOnWhileTheBallRidesItsPath) {
    Floor();
    auto ball = MakeBall(BowlingBallType::HEAVY, /*withSounds=*/true);
    ASSERT_TRUE(ball->ballAudioController);
    ball->Throw(MakePath({{0.0F, BallRadius, 0.4F}, {0.0F, BallRadius, 12.0F}}), 1.0F, 0.0F);
    // Without an audio service here, a source of its own stands for the loop the ball holds.
    ball->ballAudioController->rollinSource = Halvoran::Audio::CoreAudioSource::Create({});
    int frames = 0;
    // The ride of about 11.6 units at 6 a second takes nearly two seconds; the limit of 240 keeps
    // the loop from running on if the path never ended.
    for (; frames < 240 && ball->ballSplineController->CanFollowSpline(); ++frames) {
        Frames(1);
        ASSERT_NE(ball->ballAudioController->rollinSource, nullptr) << "stopped at frame " << frames;
    }
    // Guards against a ride so short that the loop would prove nothing.
    EXPECT_GT(frames, 10);
    EXPECT_FALSE(ball->ballSplineController->CanFollowSpline()) << "the ride should end at the path's end";
}

TEST_F(BallRollTest, OnlyTheFirstPinContactOfAThrowIsReported) {
    StandRack();
    auto ball = MakeBall(BowlingBallType::HEAVY);
    const auto hits = bus->Record<Game::GameBallHitPinEvent>();
    // The path ends at z 12, ahead of the pins, so the ball meets them as a free body with its own
    // velocity.
    ball->Throw(MakePath({{0.0F, BallRadius, 0.4F}, {0.0F, BallRadius, 6.0F}, {0.0F, BallRadius, 12.0F}}), 1.0F, 0.0F);
    Frames(300);
    // The ball goes through the rack and may touch several pins, yet a single event is raised.
    ASSERT_EQ(hits->size(), 1U);
    const auto& hit = *hits->front();
    EXPECT_EQ(hit.ball, ball);
    ASSERT_TRUE(hit.hitPin);
    EXPECT_NE(std::ranges::find(rack->GetAllPins(), hit.hitPin), rack->GetAllPins().end());
    EXPECT_GT(hit.velocity.z, 1.0F);
    EXPECT_GT(hit.hitPos.z, 15.0F);
    EXPECT_TRUE(ball->hitPins);
    EXPECT_TRUE(rack->AnyPinDisposable()) << "the ball went through the rack";

    ball->ResetBallModel();
    EXPECT_FALSE(ball->hitPins) << "the model reset readies the next throw's report";
}

// An accuracy ball arms the reaction with a full rack too, while a fast ball needs six standing
// pins or fewer. Once the match has used its slow motion, neither does.
TEST_F(BallRollTest, CrowdReactionArmsOnlyForAccuracyBallsAndFastBallsFacingFewPins) {
    struct Case {
        const char* name;
        BowlingBallType type;
        std::size_t standing;
        int slowMotionsUsed;
        bool armed;
    };
    const Case cases[] = {
        {"heavy ball never", BowlingBallType::HEAVY, 3, 0, false},
        {"accuracy ball", BowlingBallType::ACCURACY, 10, 0, true},
        {"fast ball facing a full rack", BowlingBallType::FAST, 10, 0, false},
        {"fast ball facing seven pins", BowlingBallType::FAST, 7, 0, false},
        {"fast ball facing six pins", BowlingBallType::FAST, 6, 0, true},
        {"the match already used its slow motion", BowlingBallType::ACCURACY, 10, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandRack();
        KeepStanding(c.standing);
        // Set before the throw, because the throw is where the decision is made.
        stateData->slowMoApplied = c.slowMotionsUsed;
        auto ball = MakeBall(c.type, /*withSounds=*/true);
        // Switched on beforehand, so the cases that must not arm show that Throw turns it off.
        ball->ballAudioController->useReactionSFX = true;
        ball->Throw(MakePath({{0.0F, BallRadius, 0.4F}, {0.0F, BallRadius, 8.0F}, {0.0F, BallRadius, 16.0F}}), 1.0F,
                    0.0F);
        EXPECT_EQ(ball->ballAudioController->useReactionSFX, c.armed);
        EXPECT_EQ(ball->ballAudioController->playCrowdCreationStart, c.armed);
        if (c.armed) {
            const float headZ = HeadPinZ();
            // The reaction starts ahead of the head pin by 1.8 times the speed times the
            // multiplier, so a faster ball starts it earlier. At speed 6 that is 10.8 times the
            // multiplier.
            EXPECT_NEAR(ball->crowdReactionStartZ, headZ - 1.8F * ball->ballSpeed * parameters->crowdReactionMult, 1e-4F);
            // The last pin that can be hit stands at the head pin or behind it.
            EXPECT_GE(ball->lastPossibleHitPinZ, headZ);
        }
        Restart();
    }
}

// A slow motion that was started has to be matched by one event that brings the time scale back,
// or the match would stay slow.
TEST_F(BallRollTest, SlowMotionOfTheCrowdReactionAlwaysEnds) {
    // How the reaction's slow motion ends: by the pin contact, or, when that never comes, by the
    // turn's reset or the ball coming to rest.
    enum class End { PinContact, Reset, Rest };
    struct Case {
        const char* name;
        End end;
    };
    const Case cases[] = {{"at the first pin contact", End::PinContact},
                          {"at the reset of a ball that never got there", End::Reset},
                          {"when the ball comes to rest short of the pins", End::Rest}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandRack();
        auto ball = MakeBall(BowlingBallType::ACCURACY, /*withSounds=*/true);
        const auto slowMotions = bus->Record<Game::GameSlowMotionEvent>();
        ball->Throw(MakePath({{0.0F, BallRadius, 0.4F}, {0.0F, BallRadius, 8.0F}, {0.0F, BallRadius, 16.0F}}), 1.0F,
                    0.0F);
        ASSERT_TRUE(ball->ballAudioController->useReactionSFX);
        // Stops in the frame of the first slow motion event, so the ball has not reached the pins
        // and each ending can still be played out.
        for (int i = 0; i < 300 && slowMotions->empty(); ++i) Frames(1);
        ASSERT_EQ(slowMotions->size(), 1U) << "the crowd's woo slows the match";
        EXPECT_FLOAT_EQ(slowMotions->front()->targetTimeScale, parameters->startTargetValue);
        EXPECT_EQ(slowMotions->front()->ease, Engine::Tweening::Ease::InQuad);
        EXPECT_GT(ball->GetTransform().Position().z, ball->crowdReactionStartZ);

        switch (c.end) {
            case End::PinContact:
                Frames(240);
                EXPECT_TRUE(ball->hitPins);
                break;
            case End::Reset:
                ball->ResetState();
                ball->ResetBallModel();
                break;
            case End::Rest:
                // Ending the path comes first, because a ball on its path does not count as
                // stopped.
                ball->ballSplineController->OnTrajectoryEndReached(1.0);
                // A kinematic body with zero velocity stays where it is, so the next frames find
                // the ball at rest short of the pins.
                ball->rb->SetIsKinematic(true);
                ball->rb->SetVelocity(glm::vec3(0.0F));
                Frames(2);
                break;
        }
        ASSERT_EQ(slowMotions->size(), 2U);
        EXPECT_FLOAT_EQ(slowMotions->back()->targetTimeScale, parameters->endTargetValue);
        EXPECT_FLOAT_EQ(slowMotions->back()->duration, parameters->endDuration);
        EXPECT_EQ(slowMotions->back()->ease, Engine::Tweening::Ease::OutQuad);
        // The reset comes after the slow motion has ended, which is when a second ending could
        // slip in; the count must stay at two.
        ball->ResetBallModel();
        Frames(2);
        EXPECT_EQ(slowMotions->size(), 2U) << "an ended slow motion is not ended twice";
        Restart();
    }
}

}  // namespace
}  // namespace BallTests
