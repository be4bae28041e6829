// The engine's physics step against bare Bullet on the same scene: a lane, ten pins as hulls with
// their centre of mass raised, and a 6 kg ball rolled into them; 300 steps of 1/60 s each.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "RatioReporter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/physics/Physics.h"
#include "support/PinProfile.h"

namespace {

// Times 299 steps of one bowling throw on two builds of the same scene. EngineStep makes it from
// game objects and components, while BareBulletStep uses BareScene, which sets margins, thresholds
// and frictions directly on Bullet. Both build the scene anew for each iteration with the clock
// paused, and spend the first step there too. PinSpots and PinPoints feed both sides, but masses,
// sizes and speeds are written out in each, so a change to one must be made in the other or the
// ratio compares different work.
constexpr int Steps = 300;
constexpr float Step = 1.0f / 60.0f;
constexpr float BallRadius = 0.108f;
// The engine's default material meets every contact with friction 0.6; Bullet multiplies the
// two sides' frictions, so each object here takes the square root of it.
const float SideFriction = std::sqrt(0.6f);

using TestSupport::PinPoints;

// Row r holds r + 1 pins, centred on x = 0 by taking off half the row's width, so four rows give 1
// + 2 + 3 + 4 = 10. The last row has x = -0.4575, -0.1525, 0.1525 and 0.4575 at z = 17.792.
std::vector<glm::vec3> PinSpots() {
    std::vector<glm::vec3> spots;
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i <= row; ++i)
            spots.emplace_back((static_cast<float>(i) - row * 0.5f) * 0.305f, 0.0f, 17.0f + row * 0.264f);
    return spots;
}

void EngineStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Engine::PlayerLoop::Reset();
        auto lane = Engine::GameObject::Create("Lane");
        // The box is 0.1 high and centred at -0.05, so its top lies at y = 0, where the pins
        // stand. Along z it reaches from -3 to 19, past the last row.
        lane->GetTransform().SetPosition({0.0f, -0.05f, 8.0f});
        lane->AddComponent<Engine::BoxCollider>()->SetSize({1.06f, 0.1f, 22.0f});
        for (const glm::vec3& spot : PinSpots()) {
            auto pin = Engine::GameObject::Create("Pin");
            pin->GetTransform().SetPosition(spot);
            pin->AddComponent<Engine::ConvexHullCollider>()->SetPoints(PinPoints());
            auto body = pin->AddComponent<Engine::Rigidbody>();
            body->SetMass(1.5f);
            body->SetCenterOfMass({0.0f, 0.15f, 0.0f});
            body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
        }
        auto ball = Engine::GameObject::Create("Ball");
        ball->GetTransform().SetPosition({0.05f, BallRadius, 0.0f});
        ball->AddComponent<Engine::SphereCollider>()->SetRadius(BallRadius);
        auto body = ball->AddComponent<Engine::Rigidbody>();
        body->SetMass(6.0f);
        body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
        body->SetVelocity({0.0f, 0.0f, 8.0f});
        Engine::Physics::Simulate(Step);  // builds the bodies outside the timing
        state.ResumeTiming();
        // Counts from 1 because the untimed step above was the first of the 300.
        for (int i = 1; i < Steps; ++i) Engine::Physics::Simulate(Step);
        benchmark::DoNotOptimize(ball->GetTransform().Position());
    }
    Engine::PlayerLoop::Reset();
}
BENCHMARK(EngineStep)->Unit(benchmark::kMillisecond);

// The same scene written straight against Bullet, as a game without the engine would.
struct BareScene {
    // The world keeps pointers to these first four members, so they are declared before it and
    // destroyed after it. Shapes and objects come last, so the bodies go first, then the shapes
    // they point to, then the world.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    BareScene() {
        world.setGravity({0.0f, -9.81f, 0.0f});
        world.getSolverInfo().m_restitutionVelocityThreshold = 2.0f;
        // The engine's solver settings, so both sides do the same work: twenty passes (pins on
        // their narrow feet need them to come to rest) and no random order.
        world.getSolverInfo().m_numIterations = 20;
        world.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
        // The engine's sleep time: bodies at rest for a second stop costing anything.
        gDeactivationTime = 1.0f;
        // Bullet takes half extents: 0.53, 0.05 and 11 make the same 1.06 x 0.1 x 22 box as the
        // engine's lane.
        auto laneShape = std::make_unique<btBoxShape>(btVector3(0.53f, 0.05f, 11.0f));
        laneShape->setMargin(0.004f);
        auto lane = std::make_unique<btCollisionObject>();
        lane->setCollisionShape(laneShape.get());
        lane->setWorldTransform(btTransform(btQuaternion::getIdentity(), {0.0f, -0.05f, 8.0f}));
        lane->setFriction(SideFriction);
        world.addCollisionObject(lane.get());
        shapes.push_back(std::move(laneShape));
        objects.push_back(std::move(lane));

        auto hull = std::make_unique<btConvexHullShape>();
        // Bullet puts a body's origin at its centre of mass, so the points go down by 0.15 and
        // each pin starts 0.15 up: a point at height 0 becomes -0.15 in the hull and 0 again in
        // the world. The false puts off the bounds update, which recalcLocalAabb then does once.
        for (const glm::vec3& point : PinPoints()) hull->addPoint({point.x, point.y - 0.15f, point.z}, false);
        hull->recalcLocalAabb();
        hull->setMargin(0.004f);
        for (const glm::vec3& spot : PinSpots()) {
            btVector3 inertia;
            // Without this the inertia handed to the body would be unset; Bullet does not work it
            // out from the shape by itself.
            hull->calculateLocalInertia(1.5f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.5f, nullptr, hull.get(), inertia);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), {spot.x, 0.15f, spot.z});
            info.m_linearSleepingThreshold = 0.05f;
            info.m_angularSleepingThreshold = 0.1f;
            info.m_friction = SideFriction;
            auto pin = std::make_unique<btRigidBody>(info);
            pin->setCcdSweptSphereRadius(0.058f);
            pin->setCcdMotionThreshold(0.032f);
            world.addRigidBody(pin.get());
            objects.push_back(std::move(pin));
        }
        shapes.push_back(std::move(hull));

        auto sphere = std::make_unique<btSphereShape>(BallRadius);
        btVector3 inertia;
        sphere->calculateLocalInertia(6.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(6.0f, nullptr, sphere.get(), inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), {0.05f, BallRadius, 0.0f});
        info.m_friction = SideFriction;
        auto ball = std::make_unique<btRigidBody>(info);
        ball->setCcdSweptSphereRadius(BallRadius * 0.9f);
        // Bullet sweeps a body only when one step moves it further than this threshold. At 8 m/s a
        // step covers 0.133 m against a threshold of 0.054 m, so the ball starts out swept.
        ball->setCcdMotionThreshold(BallRadius * 0.5f);
        ball->setLinearVelocity({0.0f, 0.0f, 8.0f});
        world.addRigidBody(ball.get());
        shapes.push_back(std::move(sphere));
        // The ball must stay the last object added, since BareBulletStep reads its position
        // through objects.back().
        objects.push_back(std::move(ball));
    }

    // Takes the objects out while they still exist. The world holds plain pointers to them and is
    // destroyed after them, so its own clean-up would otherwise reach freed bodies.
    ~BareScene() {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) world.removeCollisionObject(it->get());
    }
};

void BareBulletStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<BareScene>();
        // With zero sub-steps Bullet advances by exactly the time given, one solver step per call,
        // with no accumulating or interpolating.
        scene->world.stepSimulation(Step, 0, Step);
        state.ResumeTiming();
        for (int i = 1; i < Steps; ++i) scene->world.stepSimulation(Step, 0, Step);
        benchmark::DoNotOptimize(scene->objects.back()->getWorldTransform().getOrigin());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BareBulletStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatios(argc, argv, {{"EngineStep", "BareBulletStep"}});
}
