/*
 * Checks how a release precision and a pull become lane splines: the visible line, the real path
 * with its sideways error, the pull line and the guides to a pin. The first fixture hands
 * ready-made points straight to the line controller. The second puts a bus, a balls controller and
 * the reactive system in front, so that an event is first turned into points and then reaches the
 * same line. It builds on the line, ball and configs of the first, whose setup must therefore run
 * before its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/gameplay/GameplayTrajectoryConfig.h"
#include "game/framework/injection/DIContainer.h"
#include "game/simulation/ball/BallRotator.h"
#include "game/simulation/ball/BallTestSupport.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"
#include "game/simulation/trajectory/GameUpdateTrajectoryReactiveSystem.h"
#include "game/simulation/trajectory/IThrowAimSource.h"
#include "game/simulation/trajectory/MaterialOffsetController.h"

namespace {

using Engine::Ref;
using Game::BowlingBallType;
using Game::GameBallTrajectoryController;
using Game::GameUpdateTrajectoryEvent;

// Collinear, evenly spaced points: the line runs straight, so the lane edge is met at a known t.
std::vector<glm::vec3> StraightLine(float endX) {
    // The middle point is halfway in both x and z (9.4 lies midway between 0.4 and 18.4), so x =
    // endX * t. With endX 4.8, the line reaches x 0.48 at t = 0.1.
    return {{0.0F, 0.01F, 0.4F}, {endX / 2.0F, 0.01F, 9.4F}, {endX, 0.01F, 18.4F}};
}

// Stands in for the gauge: a test sets precision to place the needle. The rotator stays empty
// until the system fixture assigns one.
class FakeHud final : public Game::IThrowAimSource {
public:
    float GetPrecisionFactor() const override { return precision; }
    Ref<Game::BallRotator> GetBallRotator() const override { return rotator; }
    float precision = 0.5F;
    Ref<Game::BallRotator> rotator;
};

// The shipped aiming-line template with the shipped tuning, over a ball built as its template
// builds it.
class AimingPathTest : public BallTests::BallTest {
protected:
    // The line gets its configs before Initialize. The ball gets fixed parameters; tests that need
    // its radius, range or power factor ask the ball for them, so the expectations follow the
    // ball.
    void SetUp() override {
        BallTest::SetUp();
        trajectoryConfig = Game::ReadConfigNode<Game::GameplayTrajectoryConfig>(config);
        ballsConfig = Game::ReadConfigNode<Game::GameplayBallsConfig>(config);
        const auto loaded = Engine::Templates::Load("Game/BowlingBallTrajectoryController");
        // A fatal assertion returns from this function at once, so the lines below can rely on a
        // loaded template.
        ASSERT_TRUE(loaded) << loaded.error;
        auto object = Engine::Templates::Instantiate(*loaded.value, nullptr);
        line = object->GetComponent<GameBallTrajectoryController>();
        ASSERT_TRUE(line);
        line->gameplayTrajectory = trajectoryConfig;
        line->gameplayParameters = parameters;
        line->ballsConfig = ballsConfig;
        line->Initialize(arena);
        line->SetActive(true);
        ball = MakeBall(BowlingBallType::HEAVY);
        Game::BallParametersData data;
        data.ballMass = 6.0F;
        data.trajectoryRange = 16.0F;
        data.accuracyTrajectoryRange = 2.0F;
        data.midPointHeightMod = 1.0F;
        data.sideSkewMod = 1.0F;
        ball->SetBallParameters(data);
    }

    // Keeps positions and drops the other point data, such as size, so that whole paths can be
    // compared with ==.
    std::vector<glm::vec3> Positions(const Ref<Engine::Spline>& spline) const {
        std::vector<glm::vec3> positions;
        for (const auto& point : spline->Points()) positions.push_back(point.position);
        return positions;
    }

    std::shared_ptr<Game::GameplayTrajectoryConfig> trajectoryConfig;
    std::shared_ptr<Game::GameplayBallsConfig> ballsConfig;
    Ref<GameBallTrajectoryController> line;
    Ref<Game::BowlingBallBase> ball;
    TestSupport::LogCapture log;
};

// Both splines come from the same points. The visible one keeps them exactly; the real one lies at
// the height of the ball's radius and is moved in x from its second point on. With d the distance
// from the perfect precision, the shift is m * d^e, zero inside the great band and larger by the
// bad add beyond 0.3. Early releases shift to positive x, late ones to negative x.
TEST_F(AimingPathTest, TheRealPathMovesSidewaysByTheImprecisionOfTheRelease) {
    // Shipped: perfect 0.5, great within 0.05, bad beyond 0.3, m 9, e 4, bad add 0.2.
    struct Case {
        const char* name;
        float precision;
        float shift;
    };
    // Precision 0.3 is 0.2 away from perfect: 9 * 0.2^4 = 0.0144, with nothing added since 0.2 is
    // not beyond 0.3. Precision 0 is 0.5 away: 9 * 0.5^4 = 0.5625, plus 0.2 gives 0.7625.
    const Case cases[] = {
        {"perfect", 0.5F, 0.0F},
        {"within great above", 0.54F, 0.0F},
        {"within great below", 0.46F, 0.0F},
        {"early, not bad", 0.3F, 9.0F * 0.2F * 0.2F * 0.2F * 0.2F},
        {"late, not bad", 0.75F, -9.0F * 0.25F * 0.25F * 0.25F * 0.25F},
        {"earliest, bad", 0.0F, 0.5625F + 0.2F},
        {"latest, bad", 1.0F, -(0.5625F + 0.2F)},
    };
    const auto points = StraightLine(0.0F);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        line->UpdateTrajectory(points, *ball, c.precision);
        const auto real = Positions(line->splineReal);
        const auto visible = Positions(line->splineVisual);
        ASSERT_EQ(real.size(), 3U);
        EXPECT_EQ(visible, points);
        // The start is not shifted: both paths leave from the same x, and the error shows further
        // down the lane.
        EXPECT_FLOAT_EQ(real[0].x, points[0].x);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(real[i].y, ball->GetRadius());
            EXPECT_FLOAT_EQ(real[i].z, points[i].z);
        }
        // The tolerance absorbs rounding between the products written out in the table and the
        // computed shift.
        EXPECT_NEAR(real[1].x, points[1].x + c.shift, 1e-6F);
        EXPECT_NEAR(real[2].x, points[2].x + c.shift, 1e-6F);
    }
}

// With the multiplier at 1000, a release 0.03 off perfect would shift by 1000 * 0.03^4 = 0.00081,
// enough to fail the comparison. The zero must therefore come from the great band and not from a
// tiny product.
TEST_F(AimingPathTest, APrecisionWithinGreatIsUnshiftedWhateverTheMultiplier) {
    trajectoryConfig->precisionFactorMult = 1000.0F;
    line->UpdateTrajectory(StraightLine(0.0F), *ball, 0.53F);
    for (const auto& point : line->splineReal->Points()) EXPECT_FLOAT_EQ(point.position.x, 0.0F);
}

// The three lines run in order on one controller, since the swap depends on the previous state. An
// end at 4.7 is still outside at sample 10 (0.522), so nothing may be swapped. An end at 0.2 stays
// inside all the way, which restores the full length and the default material.
TEST_F(AimingPathTest, ALineLeavingTheLaneIsClippedAtItsFirstOutsideSampleAndSwapsMaterialOnce) {
    const auto& offset = line->materialOffsetController;
    ASSERT_TRUE(offset->material);
    EXPECT_EQ(offset->material->ShaderName(), line->splineMatDefault->ShaderName());

    // x = 4.8 t: sample 9 (0.48) is inside the 0.5 edge, sample 10 (0.533) outside.
    line->UpdateTrajectory(StraightLine(4.8F), *ball, 0.5F);
    EXPECT_NEAR(line->splineRendererVisual->ClipTo(), 10.0 / 90.0, 1e-9);
    EXPECT_TRUE(line->hasSplineCrossedFloorBounds);
    // Kept as an object so that the next rebuild can be compared by identity; a shader name would
    // also match a fresh copy of the material.
    const auto crossed = offset->material;
    EXPECT_EQ(crossed->ShaderName(), line->splineMatCrossed->ShaderName());

    line->UpdateTrajectory(StraightLine(4.7F), *ball, 0.5F);
    EXPECT_EQ(offset->material, crossed) << "a rebuild still outside keeps the material";

    line->UpdateTrajectory(StraightLine(0.2F), *ball, 0.5F);
    EXPECT_DOUBLE_EQ(line->splineRendererVisual->ClipTo(), 1.0);
    EXPECT_FALSE(line->hasSplineCrossedFloorBounds);
    EXPECT_EQ(offset->material->ShaderName(), line->splineMatDefault->ShaderName());
}

// The order of the steps is part of the test, because the switch has hysteresis. Power 0.99 is
// normal on the way up, but stays over-power once 1.0 has been reached; 0.5 brings the normal line
// back. With one threshold for both directions, a pull held close to 1.0 could flip the material
// back and forth.
TEST_F(AimingPathTest, ThePullLineSwitchesToOverPowerAboveTheThresholdOnly) {
    struct Step {
        float power;
        bool overPower;
    };
    const Step steps[] = {{0.5F, false}, {0.99F, false}, {1.0F, true}, {0.99F, true}, {1.4F, true}, {0.5F, false}};
    const auto& pull = line->pullMaterialOffsetController;
    for (const auto& step : steps) {
        SCOPED_TRACE("power " + std::to_string(step.power));
        line->UpdatePullTrajectory({0.0F, 0.0F, 0.4F}, {0.0F, 0.1F, 0.3F}, step.power);
        EXPECT_EQ(line->pullSplineOP, step.overPower);
        const auto& expected = step.overPower ? line->splinePullMatOP : line->splinePullMat;
        EXPECT_EQ(pull->material->ShaderName(), expected->ShaderName());
        // The width grows linearly with power and stops at 1, so a power of 1.4 draws the same
        // width as 1.0.
        const float a = std::min(step.power, 1.0F);
        const auto& points = line->pullSplineVisual->Points();
        ASSERT_EQ(points.size(), 2U);
        EXPECT_FLOAT_EQ(points[0].size, line->pullWideMinMax.x + (line->pullWideMinMax.y - line->pullWideMinMax.x) * a);
        EXPECT_EQ(points[1].position, glm::vec3(0.0F, 0.1F, 0.3F));
    }
}

// The offset moves by direction * speed * time, here -2 per second in y. Hiding the visual line
// freezes it where it is: the value is held and not reset to zero.
TEST_F(AimingPathTest, TheMaterialScrollsOnlyWhileItsRendererIsOn) {
    auto offset = line->materialOffsetController;
    offset->offsetDir = {0.0F, -1.0F};
    offset->SetSpeed(2.0F);
    Frames(30);
    EXPECT_NEAR(offset->TextureOffset().y, -2.0F * 30.0F * static_cast<float>(BallTests::Step), 1e-4F);
    line->SetSplineVisualActive(false);
    const glm::vec2 stopped = offset->TextureOffset();
    Frames(10);
    EXPECT_EQ(offset->TextureOffset(), stopped);
}

// An ACCURACY ball gets two short guides in place of the long line: one from the start to the
// contact, one from the pin onward. The pin is a kinematic sphere, so it does not fall while
// frames run, and the contact point can be worked out by hand.
TEST_F(AimingPathTest, AFocusBallDrawsItsGuidesToTheFirstPinItWouldHitAndOnFromIt) {
    auto focus = MakeBall(BowlingBallType::ACCURACY);
    Game::BallParametersData data;
    data.ballMass = 6.0F;
    data.accuracyTrajectoryRange = 2.0F;
    focus->SetBallParameters(data);
    auto pin = Engine::GameObject::Create("Pin");
    pin->SetLayer(Game::PhysicsLayers::Pin);
    pin->GetTransform().SetPosition({0.05F, 0.2F, 10.0F});
    pin->AddComponent<Engine::SphereCollider>()->SetRadius(0.06F);
    pin->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    // Gives physics a step with the new pin in place before the line sweeps for it.
    Frames(1);

    line->UpdateTrajectory(StraightLine(0.0F), *focus, 0.5F);
    const float r = focus->GetRadius();
    // The swept sphere (r + 0.00345) touches the pin's sphere where the centres are their radii apart.
    const float reach = r + 0.00345F + 0.06F;
    // The sweep runs along x = 0 at height r, so the pin's centre is 0.05 to the side and 0.2 - r
    // above it. By Pythagoras, the distance left along z at contact is the root of reach squared
    // minus this sum. The ball comes from lower z, hence the subtraction from 10.
    const float across = 0.05F * 0.05F + (0.2F - r) * (0.2F - r);
    const float contactZ = 10.0F - std::sqrt(reach * reach - across);
    EXPECT_FALSE(line->splineRendVisual->Enabled()) << "the long line is hidden";
    EXPECT_TRUE(line->splineRendVisualAccuracyToPin->Enabled());
    const auto toPin = Positions(line->splineVisualAccuracyToPin);
    ASSERT_EQ(toPin.size(), 2U);
    EXPECT_EQ(toPin[0], glm::vec3(0.0F, r, 0.4F));
    // contactZ is where the sphere's centre is at contact. The guide stops one radius short of it,
    // while the circle sits on it.
    EXPECT_NEAR(toPin[1].z, contactZ - r, 2e-3F);
    ASSERT_TRUE(line->pointerCircle->ActiveSelf());
    EXPECT_NEAR(line->pointerCircle->GetTransform().Position().z, contactZ, 2e-3F);

    const auto fromPin = line->splineVisualAccuracyFromPin->Points();
    ASSERT_EQ(fromPin.size(), 2U);
    EXPECT_EQ(fromPin[0].position, glm::vec3(0.05F, r, 10.0F));
    // Onward from the pin, away from where the guide touched it.
    const glm::vec3 touched = line->pointerCircle->GetTransform().Position();
    // The direction is flattened to the lane by the zero y, then scaled to length 2, the
    // accuracyTrajectoryRange given to the ball above.
    const glm::vec3 onward = glm::normalize(glm::vec3(0.05F - touched.x, 0.0F, 10.0F - touched.z)) * 2.0F;
    EXPECT_NEAR(fromPin[1].position.x, 0.05F + onward.x, 1e-5F);
    EXPECT_NEAR(fromPin[1].position.z, 10.0F + onward.z, 1e-5F);
    EXPECT_FLOAT_EQ(fromPin[0].size, line->pointSize);

    // The guide pulses between its size and 0.1.
    Frames(45);
    EXPECT_NEAR(line->pointSize, 0.1F, 1e-3F);
    // The pulse reaches the guide already drawn, without another UpdateTrajectory.
    EXPECT_FLOAT_EQ(line->splineVisualAccuracyFromPin->Points()[0].size, line->pointSize);

    // With the pin out of play the next sweep finds nothing, so the rebuild has to take down the
    // circle and the from-pin guide that the previous one left visible.
    pin->SetActive(false);
    Frames(1);
    line->UpdateTrajectory(StraightLine(0.0F), *focus, 0.5F);
    EXPECT_FALSE(line->pointerCircle->ActiveSelf()) << "no pin ahead: no from-pin guide";
    EXPECT_FALSE(line->splineRendVisualAccuracyFromPin->Enabled());
}

// The reactive system over a balls controller holding the one ball, chosen.
class AimingPathSystemTest : public AimingPathTest {
protected:
    // Everything is registered under one match context before the controller or the system that
    // uses it is initialized. The ball is chosen during setup, so a test can fire an aim event
    // right away.
    void SetUp() override {
        AimingPathTest::SetUp();
        auto controllerObject = Engine::GameObject::Create("BowlingBallsController");
        balls = controllerObject->AddComponent<Game::BowlingBallsController>();
        balls->SetEnvironment({.gameplayParameters = parameters, .ballsConfig = ballsConfig, .tutorialProgressionService = nullptr});
        balls->Fill({ball});
        auto arenaHolder = std::make_shared<Game::LoadedArenaDataHolder>();
        arenaHolder->Data = arena;
        container.Register(arenaHolder, context());
        container.Register(stateData, context());
        container.Register(std::make_shared<Game::GameplayBallData>(), context());
        container.Register(bus->Shared(), context());
        balls->Initialize(container, context());
        balls->ChooseBall(0, false, true);
        ASSERT_TRUE(balls->IsBallChosen());

        auto rotatorObject = Engine::GameObject::Create("BallRotator");
        hud->rotator = rotatorObject->AddComponent<Game::BallRotator>();
        container.Register(Shared(line), context());
        container.Register(Shared(balls), context());
        // The cast registers the fake under the interface type; without it the entry would be
        // stored as FakeHud.
        container.Register(std::static_pointer_cast<Game::IThrowAimSource>(hud), context());
        system = std::make_unique<Game::GameUpdateTrajectoryReactiveSystem>(&bus->bus, &container, context());
        system->Initialize();
        // Assigned after Initialize, so these are the configs in effect at Execute. A test can
        // then change the mode or its shapes through trajectoryConfig.
        system->gameplayTrajectory = trajectoryConfig;
        system->ballsConfig = ballsConfig;
    }
    // The system is released before the context is cleared, and both happen before the base
    // fixture goes down.
    void TearDown() override {
        system.reset();
        container.ClearContext(context());
        AimingPathTest::TearDown();
    }

    Dalvo::DIContext context() const { return Dalvo::DIContext(&matchKey); }
    // Queues one event and does not run the system, so several events can share a pass. A path
    // that is not empty also marks the throw as forced.
    std::shared_ptr<GameUpdateTrajectoryEvent> Fire(float precision, std::vector<glm::vec3> forced = {}) {
        auto event = std::make_shared<GameUpdateTrajectoryEvent>();
        event->precisionFactor = precision;
        // Must come before the move in the next line, after which forced no longer tells whether a
        // path was given.
        event->forcedThrow = !forced.empty();
        event->forcedPos = std::move(forced);
        bus->bus.Fire(event);
        return event;
    }

    int matchKey = 0;
    Dalvo::ProjectDIContainer container;
    Ref<Game::BowlingBallsController> balls;
    std::shared_ptr<FakeHud> hud = std::make_shared<FakeHud>();
    std::unique_ptr<Game::GameUpdateTrajectoryReactiveSystem> system;
};

TEST_F(AimingPathSystemTest, ACentreThrowRunsStraightDownTheLaneToTheBallsRange) {
    Fire(0.5F);
    system->Execute();
    const auto visible = Positions(line->splineVisual);
    ASSERT_EQ(visible.size(), 3U);
    const glm::vec3 start = ball->WantedPos();
    // With a height mod of 1 and a power factor of 1, the divisor is 0.5 + 2 - 1 = 1.5, so a range
    // of 16 puts the middle point 10.67 down the lane. More power shrinks the divisor and moves
    // the point further away.
    const float middle = ball->TrajectoryRange() / (0.5F * ball->MidPointHeightMod() + 2.0F - ball->PowerFactor());
    const std::vector<glm::vec3> expected = {{start.x, 0.01F, start.z},
                                             {start.x, 0.01F, start.z + middle},
                                             {start.x, 0.01F, start.z + ball->TrajectoryRange()}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(visible[i].x, expected[i].x, 1e-5F) << i;
        EXPECT_NEAR(visible[i].z, expected[i].z, 1e-4F) << i;
        EXPECT_FLOAT_EQ(visible[i].y, expected[i].y) << i;
    }
    EXPECT_TRUE(stateData->CanCallToAction);
}

// The last precision is seen by its effect: 0.5 is perfect, so real and visible x agree. With the
// 0.0 or 1.0 of the earlier events, the later points would lie 0.7625 apart.
TEST_F(AimingPathSystemTest, ABatchOfEventsRebuildsOnceWithTheLastPrecision) {
    const std::vector<std::shared_ptr<GameUpdateTrajectoryEvent>> events = {Fire(0.0F), Fire(1.0F), Fire(0.5F)};
    system->Execute();
    for (const auto& event : events) EXPECT_TRUE(event->IsDestroyed);
    const auto real = Positions(line->splineReal);
    const auto visible = Positions(line->splineVisual);
    ASSERT_EQ(real.size(), visible.size());
    for (std::size_t i = 0; i < real.size(); ++i) EXPECT_FLOAT_EQ(real[i].x, visible[i].x) << i;
}

// The needle at 0 is the earliest release, so the end point must carry the full bad shift of
// 0.7625. A precision of -1 taken literally would give a far larger one.
TEST_F(AimingPathSystemTest, ANegativePrecisionTakesTheGaugesNeedle) {
    hud->precision = 0.0F;
    Fire(-1.0F);
    system->Execute();
    const auto real = Positions(line->splineReal);
    const auto visible = Positions(line->splineVisual);
    EXPECT_NEAR(real[2].x - visible[2].x, 0.5625F + 0.2F, 1e-5F);
}

// The forced points supply x and z; their heights (3, -1, 0, 7) give way to 0.01 on the visible
// line and the radius on the real one. The event's precision of 0.0 would normally shift the real
// path, yet both paths share the same x. Four points show that the count is not fixed at three.
TEST_F(AimingPathSystemTest, AForcedPathIsUsedPointForPointWithAPerfectRelease) {
    const std::vector<glm::vec3> forced = {{0.1F, 3.0F, 0.4F}, {0.15F, -1.0F, 6.0F}, {0.2F, 0.0F, 12.0F}, {0.1F, 7.0F, 18.0F}};
    Fire(0.0F, forced);
    system->Execute();
    const auto visible = Positions(line->splineVisual);
    const auto real = Positions(line->splineReal);
    ASSERT_EQ(visible.size(), 4U);
    ASSERT_EQ(real.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(visible[i], glm::vec3(forced[i].x, 0.01F, forced[i].z)) << i;
        EXPECT_EQ(real[i], glm::vec3(forced[i].x, ball->GetRadius(), forced[i].z)) << i;
    }
}

// A good path is built first, so there is something to preserve. The mode then points at a shape
// that has been erased: the event is still consumed, the error is logged once, and the visible
// line keeps its points.
TEST_F(AimingPathSystemTest, AModeWithoutItsShapeIsLoggedAndLeavesThePathStanding) {
    Fire(0.5F);
    system->Execute();
    const auto before = Positions(line->splineVisual);
    trajectoryConfig->GameplayMode = Game::GameplayModes::FLOATING_END_WITH_ROT;
    std::erase_if(trajectoryConfig->TrajectoryDatas,
                  [](const Game::TrajectoryData& data) { return data.gameplayMode == Game::GameplayModes::FLOATING_END_WITH_ROT; });
    auto event = Fire(0.0F);
    EXPECT_NO_THROW(system->Execute());
    EXPECT_TRUE(event->IsDestroyed);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "no trajectory data for mode: FLOATING_END_WITH_ROT, returning null"), 1);
    EXPECT_EQ(Positions(line->splineVisual), before);
}

}  // namespace
