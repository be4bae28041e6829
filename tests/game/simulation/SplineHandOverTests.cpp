/*
 * Checks the moment when a ball carried along a spline becomes a free physics body. Within a step
 * the follower moves first, the ball's fixed update drags the body after it, and then the end
 * notice arrives, before that frame's Update overwrites the remembered model position. That order
 * lets the difference between the two positions be the last step's travel, which gives the
 * direction of the free roll. The tests compare this travel with the recorded body positions and
 * check that a trigger at the path's end is heard before the notice.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"

namespace SplineHandOverTests {

namespace {

constexpr double Step = 1.0 / 60.0;

// The thrown ball as the simulation drives it: a kinematic body dragged to the follower in every
// fixed step, its model's position written down every frame, and at the follower's end notice
// handed to physics along model − last frame's model position.
class RidingBall final : public Engine::Behaviour, public Engine::ITriggerHandler {
public:
    Engine::Ref<Engine::SplineFollower> follower;
    Engine::Ref<Engine::Rigidbody> body;
    Engine::Ref<Engine::Transform> model;
    float speed = 0.0f;

    // True until the end notice; it stops both the dragging and the recording, so the record's
    // length is the number of steps ridden.
    bool riding = true;
    glm::vec3 lastPos{0.0f};
    glm::vec3 handOverTravel{0.0f};
    std::vector<glm::vec3> ridden;  // body position after each step's move
    std::vector<std::string> heard;

    void Ride() {
        // The handler keeps a bare pointer to this ball, so the ball has to be alive whenever the
        // follower raises its end.
        follower->EndReached() += [this](double) { HandOver(); };
    }

    void OnTriggerEnter(Engine::Collider&) override { heard.emplace_back("finish trigger"); }
    void OnTriggerExit(Engine::Collider&) override {}

protected:
    void FixedUpdate() override {
        if (!riding) return;
        body->MovePosition(follower->GetTransform().Position());
        ridden.push_back(GetTransform().Position());
    }
    // Written after the fixed steps of the frame, so during the next frame's steps it still holds
    // the previous frame's position. If it were written earlier, the travel at the hand-over would
    // come out as zero.
    void Update() override { lastPos = model->Position(); }

private:
    void HandOver() {
        // A repeated notice changes nothing, because the first one has already cleared the flag.
        if (!riding) return;
        heard.emplace_back("end");
        riding = false;
        handOverTravel = model->Position() - lastPos;
        const float length = glm::length(handOverTravel);
        // A travel of almost zero has no usable direction; the zero vector leaves the ball at rest
        // instead of dividing by zero.
        const glm::vec3 direction = length > 1e-5f ? handOverTravel / length : glm::vec3(0.0f);
        // The body is made dynamic before it gets its velocity, so the speed goes to a body that
        // physics already moves.
        body->SetIsKinematic(false);
        body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
        body->SetVelocity(direction * speed);
    }
};

class SplineHandOverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(Step);
        Engine::Time::SetFixedDeltaTime(static_cast<float>(Step));
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    // A bent path down the lane; the speed makes the last step a little more than half a step,
    // so a hand-over that used any other step's travel would show.
    void Build(bool withFinishTrigger) {
        auto path = Engine::GameObject::Create("Path");
        spline = path->AddComponent<Engine::Spline>();
        spline->SetPoints({Engine::SplinePoint({0, 0.108f, 0}), Engine::SplinePoint({0.3f, 0.108f, 2}),
                           Engine::SplinePoint({-0.2f, 0.108f, 4}), Engine::SplinePoint({0.4f, 0.108f, 5})});
        // The path takes 16.6 steps: 16 whole ones and a last one of 0.6. A length of 5.3, for
        // example, gives a step of about 0.319 and a speed of about 19.2 units a second.
        stepLength = static_cast<float>(spline->Length() / 16.6);
        const float speed = stepLength / static_cast<float>(Step);

        auto followerObject = Engine::GameObject::Create("SplineFollower");
        auto follower = followerObject->AddComponent<Engine::SplineFollower>();
        follower->SetSpline(spline);
        follower->SetFollowSpeed(speed);
        // The follower has to stand at the path's start here, since the ball takes its own
        // starting position from it below.
        follower->SetPercent(0.0);

        auto root = Engine::GameObject::Create("Ball");
        root->GetTransform().SetPosition(follower->GetTransform().Position());
        root->AddComponent<Engine::SphereCollider>()->SetRadius(0.108f);
        auto body = root->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
        // Without gravity the freed ball keeps a straight line, so its travel can be compared with
        // the hand-over direction.
        body->SetUseGravity(false);
        body->SetMass(6.0f);
        auto model = Engine::GameObject::Create("Model");
        // The model sits on the root without an offset of its own, so its position follows the
        // body's.
        model->GetTransform().SetParent(&root->GetTransform(), false);

        ball = root->AddComponent<RidingBall>();
        ball->follower = follower;
        ball->body = body;
        ball->model = Engine::Ref<Engine::Transform>::From(&model->GetTransform());
        ball->speed = speed;
        ball->Ride();

        if (withFinishTrigger) {
            auto finish = Engine::GameObject::Create("Finish");
            finish->GetTransform().SetPosition(spline->EvaluatePosition(1.0));
            auto box = finish->AddComponent<Engine::BoxCollider>();
            // The box reaches 0.01 ahead of the path's end and the ball's radius is 0.108, so they
            // first touch when the centre is about 0.118 short of the end along z. That falls
            // within the last, shortened step.
            box->SetSize({1.0f, 1.0f, 0.02f});
            box->SetIsTrigger(true);
        }
        follower->SetFollowing(true);
    }

    Engine::Ref<Engine::Spline> spline;
    Engine::Ref<RidingBall> ball;
    float stepLength = 0.0f;
};

TEST_F(SplineHandOverTest, HandOverDirectionIsTheLastStepsTravel) {
    Build(false);
    Engine::PlayerLoop::RunFrames(30);
    ASSERT_FALSE(ball->riding) << "the path has ended";
    // 16.6 steps round up to 17 records, even though 30 frames were run.
    ASSERT_EQ(ball->ridden.size(), 17u);

    const glm::vec3 end = spline->EvaluatePosition(1.0);
    const glm::vec3 lastStep = ball->ridden[16] - ball->ridden[15];
    EXPECT_NEAR(glm::length(ball->ridden[16] - end), 0.0f, 1e-5f) << "the body reached the end before the notice";
    EXPECT_NEAR(ball->handOverTravel.x, lastStep.x, 1e-5f);
    EXPECT_NEAR(ball->handOverTravel.y, lastStep.y, 1e-5f);
    EXPECT_NEAR(ball->handOverTravel.z, lastStep.z, 1e-5f);
    // A short step, not a whole one: the travel of the very step that ended the path.
    EXPECT_NEAR(glm::length(lastStep), 0.6f * stepLength, 0.05f * stepLength);
    const glm::vec3 wholeStep = ball->ridden[15] - ball->ridden[14];
    EXPECT_NEAR(glm::length(wholeStep), stepLength, 1e-3f * stepLength);
}

TEST_F(SplineHandOverTest, HandedOverBallGoesOnAtItsSpeedAlongThatDirection) {
    Build(false);
    // Exactly the frames of the ride, so that the position taken next is the one at the hand-over.
    Engine::PlayerLoop::RunFrames(17);
    ASSERT_FALSE(ball->riding);
    const glm::vec3 direction = glm::normalize(ball->handOverTravel);
    const glm::vec3 before = ball->GetTransform().Position();
    Engine::PlayerLoop::RunFrames(3);
    const glm::vec3 moved = ball->GetTransform().Position() - before;
    EXPECT_NEAR(glm::length(moved), 3.0f * stepLength, 1e-3f);
    EXPECT_GT(glm::dot(glm::normalize(moved), direction), 0.99999f);
}

TEST_F(SplineHandOverTest, ContactOnTheLastStretchIsHeardBeforeTheEnd) {
    Build(true);
    // Three frames more than the ride needs; comparing the whole list also shows that neither
    // notice came twice.
    Engine::PlayerLoop::RunFrames(20);
    EXPECT_EQ(ball->heard, (std::vector<std::string>{"finish trigger", "end"}));
}

}  // namespace

}  // namespace SplineHandOverTests
