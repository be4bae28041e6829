/*
 * Checks how rigid bodies move, collide, sleep and take forces, from single contacts up to a whole
 * rack of pins. A test builds its scene with the fixture's Object, Box, Sphere and Body helpers,
 * advances it with Steps, then reads poses and velocities back. Step is 1/60 s, so 60 steps make
 * one second. Many scenes switch gravity off so that the effect under test is the main thing
 * moving the body.
 */
#include <bit>
#include <cstdint>

#include "PhysicsTestSupport.h"

namespace PhysicsTests {
namespace {

using Engine::CollisionDetectionMode;
using Engine::PhysicsMaterial;

// Two materials and the one their contact should use, averaged field by field. DeckAndPin gives
// (0.0 + 0.5) / 2 = 0.25, (0.2 + 0.6) / 2 = 0.4 and (0.2 + 0.4) / 2 = 0.3.
struct CombineCase {
    std::string name;
    PhysicsMaterial a;
    PhysicsMaterial b;
    PhysicsMaterial combined;
};

class CombineTest : public ::testing::TestWithParam<CombineCase> {};

TEST_P(CombineTest, AContactTakesTheAverageOfBothSides) {
    const auto& c = GetParam();
    EXPECT_EQ(Engine::CombineMaterials(c.a, c.b), c.combined);
    // The result must not depend on which side comes first.
    EXPECT_EQ(Engine::CombineMaterials(c.b, c.a), c.combined);
}

INSTANTIATE_TEST_SUITE_P(Materials, CombineTest,
                         ::testing::Values(CombineCase{"Equal", {0.5f, 0.4f, 0.2f}, {0.5f, 0.4f, 0.2f}, {0.5f, 0.4f, 0.2f}},
                                           CombineCase{"DeckAndPin", {0.0f, 0.2f, 0.2f}, {0.5f, 0.6f, 0.4f}, {0.25f, 0.4f, 0.3f}},
                                           CombineCase{"BouncyOnDead", {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.5f}}),
                         [](const auto& param) { return param.param.name; });

// The highest upward speed of a ball of bounciness 1 dropped onto a floor of bounciness 1.
float ReboundSpeed(PhysicsTest& test, float impactSpeed, std::function<void(int)> steps,
                   std::function<Engine::Ref<Engine::GameObject>(const std::string&, const glm::vec3&)> object) {
    (void)test;
    auto floor = object("Floor", {0.0f, -0.5f, 0.0f});
    auto box = floor->AddComponent<Engine::BoxCollider>();
    box->SetMaterial({1.0f, 0.0f, 0.0f});
    auto ball = object("Ball", {0.0f, 0.3f, 0.0f});
    auto sphere = ball->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(0.1f);
    sphere->SetMaterial({1.0f, 0.0f, 0.0f});
    auto body = ball->AddComponent<Engine::Rigidbody>();
    // Without gravity the ball arrives at the speed it was given, so impactSpeed really is the
    // speed of the impact.
    body->SetUseGravity(false);
    body->SetVelocity({0.0f, -impactSpeed, 0.0f});
    // Starts at zero, so a ball that never moves upwards gives 0. Reading after every step catches
    // the rebound whenever it comes within the 60 steps.
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        highest = std::max(highest, body->Velocity().y);
    }
    return highest;
}

TEST_F(PhysicsTest, ContactsBounceOnlyAboveTwoMetresPerSecond) {
    auto steps = [this](int n) { Steps(n); };
    auto object = [this](const std::string& name, const glm::vec3& at) { return Object(name, at); };
    EXPECT_LT(ReboundSpeed(*this, 1.5f, steps, object), 0.1f);
    // The second run puts a floor and a ball in the same places, so those of the first must be
    // gone. Both materials have bounciness 1 in either run, which leaves the impact speed as the
    // one difference: 1.5 m/s must give almost no rebound, 4 m/s most of its speed back.
    Engine::PlayerLoop::Reset();
    EXPECT_GT(ReboundSpeed(*this, 4.0f, steps, object), 3.0f);
}

TEST_F(PhysicsTest, AKinematicBodyPushesADynamicOne) {
    auto pusher = Object("Pusher", {0.0f, 0.0f, 0.0f});
    Box(*pusher, {0.2f, 0.2f, 0.2f});
    auto kinematic = Body(*pusher);
    kinematic->SetIsKinematic(true);
    auto crate = Object("Crate", {0.3f, 0.0f, 0.0f});
    Box(*crate, {0.2f, 0.2f, 0.2f});
    auto body = Body(*crate);
    body->SetUseGravity(false);
    for (int i = 1; i <= 60; ++i) {
        // The pusher advances 0.02 m a step, which is 1.2 m/s. The facing sides start 0.1 m apart,
        // so it reaches the crate after about five steps and pushes it from then on.
        kinematic->MovePosition({i * 0.02f, 0.0f, 0.0f});
        // A kinematic move shows at once.
        EXPECT_EQ(pusher->GetTransform().Position().x, i * 0.02f);
        Steps(1);
    }
    // The pusher ends at 1.2 m. Two half widths of 0.1 m put the crate at least 0.2 m further on;
    // 0.19 leaves 0.01 m for overlap between the two.
    EXPECT_GT(crate->GetTransform().Position().x, 1.2f + 0.19f);
    EXPECT_GT(body->Velocity().x, 0.5f);
}

// Picks the obstacle: a pin-shaped hull with a body of its own, or a thin box that can't move.
struct TunnelCase {
    std::string name;
    bool hull;
};

class TunnelTest : public PhysicsTest, public ::testing::WithParamInterface<TunnelCase> {
public:
};

TEST_P(TunnelTest, AFastBallDoesNotPassThroughAThinObstacle) {
    // 14 m/s is 0.23 m a step, more than the ball's diameter and far more than the obstacle.
    auto ball = Object("Ball", {0.0f, 0.0f, -1.0f});
    Sphere(*ball, 0.108f);
    auto body = Body(*ball, 6.0f);
    body->SetUseGravity(false);
    body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    body->SetVelocity({0.0f, 0.0f, 14.0f});
    // Lowered by 0.15 m so that the ball, flying at height 0, meets the pin well above its base;
    // the 1 m box still covers that height.
    auto obstacle = Object("Obstacle", {0.0f, -0.15f, 0.0f});
    if (GetParam().hull) {
        obstacle->AddComponent<Engine::ConvexHullCollider>()->SetPoints(PinPoints());
        Body(*obstacle, 1.5f)->SetUseGravity(false);
    } else {
        Box(*obstacle, {1.0f, 1.0f, 0.01f});
    }
    // Unhindered, the ball would fly 14 * 20 / 60 = 4.67 m and end near z = 3.67, far behind the
    // obstacle.
    Steps(20);
    bool met = false;
    for (const Heard& heard : journal->heard) met |= heard.receiver == "Ball" && heard.what == "enter";
    EXPECT_TRUE(met);
    // The fixed box must keep the ball on its near side. The pin may give way, so there the proof
    // is that the pin itself was driven forward.
    if (!GetParam().hull) EXPECT_LT(ball->GetTransform().Position().z, 0.0f);
    else EXPECT_GT(obstacle->GetTransform().Position().z, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, TunnelTest, ::testing::Values(TunnelCase{"ThinBox", false}, TunnelCase{"PinHull", true}),
                         [](const auto& param) { return param.param.name; });

TEST_F(PhysicsTest, WritingADynamicBodysTransformTeleportsIt) {
    auto ball = Object("Ball", {0.0f, 0.0f, 0.0f});
    Sphere(*ball, 0.1f);
    auto body = Body(*ball);
    body->SetUseGravity(false);
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(3);
    // The written position replaces the simulated one, and the 0.05 m travelled so far is lost.
    // The velocity is kept, so the next step moves the ball 1/60 m from its new place.
    ball->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(ball->GetTransform().Position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(ball->GetTransform().Position().x, Step, 1e-5f);
    EXPECT_EQ(body->Velocity(), glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(PhysicsTest, ForcesActOverTheNextStepAndImpulsesAtOnce) {
    auto ball = Object("Ball", {0.0f, 0.0f, 0.0f});
    Sphere(*ball, 0.1f);
    auto body = Body(*ball, 2.0f);
    body->SetUseGravity(false);
    // A plain force acts through time and mass: 60 N for 1/60 s on 2 kg adds 0.5 m/s. The second
    // step adds nothing more.
    body->AddForce({60.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(body->Velocity().x, 60.0f * Step / 2.0f, 1e-5f);
    Steps(1);
    EXPECT_NEAR(body->Velocity().x, 0.5f, 1e-5f);  // the force lasted one step
    // An impulse is divided by the mass, 4 / 2 = 2 m/s, while a velocity change ignores it and
    // adds the full 3 m/s.
    body->AddForce({0.0f, 4.0f, 0.0f}, Engine::ForceMode::Impulse);
    body->AddForce({0.0f, 0.0f, 3.0f}, Engine::ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(body->Velocity().y, 2.0f, 1e-5f);
    EXPECT_NEAR(body->Velocity().z, 3.0f, 1e-5f);
}

TEST_F(PhysicsTest, ABodyAtRestSleepsAfterASecond) {
    auto floor = Object("Floor", {0.0f, -0.5f, 0.0f});
    Box(*floor, {2.0f, 1.0f, 2.0f});
    // The crate's underside starts exactly at the floor's top, y = 0, so there is no fall to wait
    // out. It must still be awake after 0.5 s and asleep after 2 s.
    auto crate = Object("Crate", {0.0f, 0.1f, 0.0f});
    Box(*crate, {0.2f, 0.2f, 0.2f});
    auto body = Body(*crate);
    Steps(30);
    EXPECT_FALSE(body->IsSleeping());
    Steps(90);
    EXPECT_TRUE(body->IsSleeping());
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(PhysicsTest, AnInactiveObjectsBodyLeavesTheWorldAndReadsZeroVelocity) {
    auto ball = Object("Ball", {0.0f, 0.0f, 0.0f});
    Sphere(*ball, 0.1f);
    auto body = Body(*ball);
    body->SetUseGravity(false);
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(1);
    ball->SetActive(false);
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
    Engine::RaycastHit hit;
    EXPECT_FALSE(Engine::Physics::Raycast({-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit));
    // Taken after one step of movement, so it differs from the starting point. The object must
    // stay here while inactive, and also in the first step after it is switched on: the old 1 m/s
    // does not come back.
    const glm::vec3 before = ball->GetTransform().Position();
    Steps(10);
    EXPECT_EQ(ball->GetTransform().Position(), before);
    ball->SetActive(true);
    Steps(1);
    EXPECT_EQ(ball->GetTransform().Position(), before);
    // The same ray that missed the inactive ball finds it again once a step has run.
    EXPECT_TRUE(Engine::Physics::Raycast({-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit));
}

TEST_F(PhysicsTest, TheCentreOfMassComesFromTheCollidersAtUniformDensityUnlessSet) {
    auto dumbbell = Object("Dumbbell", {0.0f, 0.0f, 0.0f});
    auto big = Sphere(*dumbbell, 0.2f);
    big->SetCenter({-1.0f, 0.0f, 0.0f});
    // The child has a collider but no body, so its sphere counts towards the dumbbell's mass. The
    // radii 0.2 and 0.1 give volumes in the ratio 8 : 1, and the centre lies at x = -7/9.
    auto small = Engine::GameObject::Create("Small");
    small->GetTransform().SetParent(&dumbbell->GetTransform(), false);
    small->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    Sphere(*small, 0.1f);
    auto body = Body(*dumbbell);
    body->SetUseGravity(false);
    Steps(1);
    // Volumes 8 : 1.
    EXPECT_NEAR(body->CenterOfMass().x, (8.0f * -1.0f + 1.0f) / 9.0f, 1e-5f);
    body->SetCenterOfMass({0.0f, 0.15f, 0.0f});
    EXPECT_EQ(body->CenterOfMass(), glm::vec3(0.0f, 0.15f, 0.0f));
    // Spinning about the set centre leaves it in place.
    body->SetAngularVelocity({0.0f, 0.0f, 3.0f});
    // Twenty steps at 3 rad/s turn the body by about 1 rad. Turning about the object's origin
    // instead would carry the centre some 0.13 m sideways, far beyond the tolerance.
    Steps(20);
    const glm::vec3 centre = dumbbell->GetTransform().TransformPoint(body->CenterOfMass());
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.15f, 1e-4f);
}

TEST_F(PhysicsTest, TheFrameLoopStepsPhysicsAfterTheFixedUpdates) {
    Engine::PlayerLoop::SetFrameTime(Step);
    auto ball = Object("Ball", {0.0f, 10.0f, 0.0f});
    Sphere(*ball, 0.1f);
    Body(*ball);
    Engine::PlayerLoop::RunFrames(60);
    // The steps are read back instead of taken to be 60, so the expected height fits however many
    // fixed steps the frames held. For a full second the fall is 4.905 m; the tolerance leaves
    // room for the gap between stepwise integration and the exact formula.
    const auto steps = Engine::PlayerLoop::FixedStepCount();
    const float seconds = static_cast<float>(steps) * Step;
    EXPECT_NEAR(ball->GetTransform().Position().y, 10.0f - 0.5f * 9.81f * seconds * seconds, 0.1f);
}

TEST_F(PhysicsTest, BadValuesAreRefused) {
    auto ball = Object("Ball", {0.0f, 0.0f, 0.0f});
    EXPECT_THROW(Body(*ball, 0.0f), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(Sphere(*ball, -1.0f), Halvoran::ArgumentOutOfRangeException);
    auto hull = ball->AddComponent<Engine::ConvexHullCollider>();
    // All four points have z = 0: a flat square encloses no volume and can't form a hull.
    EXPECT_THROW(hull->SetPoints({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}), Halvoran::ArgumentException);
    EXPECT_THROW(Engine::Physics::IgnoreLayerCollision(32, 0), Halvoran::ArgumentOutOfRangeException);
}

// Every pose as bits, after a ball rolled into three pins on a deck.
std::vector<std::uint32_t> RunRack(PhysicsTest& test, std::function<void(int)> steps,
                                   std::function<Engine::Ref<Engine::GameObject>(const std::string&, const glm::vec3&)> object) {
    (void)test;
    // The deck's top lies at y = 0, where the pins stand, and it reaches from z = -1 to 5.
    auto deck = object("Deck", {0.0f, -0.05f, 2.0f});
    deck->AddComponent<Engine::BoxCollider>()->SetSize({1.0f, 0.1f, 6.0f});
    std::vector<Engine::Ref<Engine::GameObject>> moving;
    const glm::vec3 spots[] = {{0.0f, 0.0f, 3.0f}, {-0.15f, 0.0f, 3.26f}, {0.15f, 0.0f, 3.26f}};
    for (const glm::vec3& spot : spots) {
        auto pin = object("Pin", spot);
        pin->AddComponent<Engine::ConvexHullCollider>()->SetPoints(PinPoints());
        auto body = pin->AddComponent<Engine::Rigidbody>();
        body->SetMass(1.5f);
        body->SetCenterOfMass({0.0f, 0.15f, 0.0f});
        body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        moving.push_back(pin);
    }
    // Set 0.05 m off the middle, so the ball strikes the front pin off centre and the rack does
    // not fall symmetrically.
    auto ball = object("Ball", {0.05f, 0.108f, 0.0f});
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.108f);
    auto body = ball->AddComponent<Engine::Rigidbody>();
    body->SetMass(6.0f);
    body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    body->SetVelocity({0.0f, 0.0f, 8.0f});
    moving.push_back(ball);
    steps(120);
    // Seven words for each object, position before rotation, with the pins first and the ball
    // last: 28 in all. Comparing bits lets no rounding difference through and tells 0.0 from -0.0.
    std::vector<std::uint32_t> bits;
    for (auto& item : moving) {
        const glm::vec3 p = item->GetTransform().Position();
        const glm::quat q = item->GetTransform().Rotation();
        for (float value : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) bits.push_back(std::bit_cast<std::uint32_t>(value));
    }
    return bits;
}

TEST_F(PhysicsTest, AScriptedSceneRunTwiceEndsInTheSamePosesBitForBit) {
    auto steps = [this](int n) { Steps(n); };
    auto object = [this](const std::string& name, const glm::vec3& at) { return Object(name, at); };
    const auto first = RunRack(*this, steps, object);
    // The second run must start from the same state as the first; anything left over could change
    // the result.
    Engine::PlayerLoop::Reset();
    const auto second = RunRack(*this, steps, object);
    // The scene holds several contacts at once, so a change in the order they are solved in could
    // show up here.
    EXPECT_EQ(first, second);
    // The pins were hit: the scene is not trivially at rest.
    EXPECT_NE(first[2], std::bit_cast<std::uint32_t>(3.0f));
}

}  // namespace
}  // namespace PhysicsTests
