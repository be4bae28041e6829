/*
 * Feeds the follow controller small hand-made paths and checks the ride and the shape queries. A
 * path first places the object at its start, then waits until following is enabled, and from there
 * the player loop moves it until the end listener is called. Feeding another path swaps the
 * listener, so the order Feed, EnableFollowing, RunFrames matters in each ride.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "game/simulation/SimulationTypes.h"
#include "game/simulation/TemplateTypesTest.h"
#include "game/simulation/camera/SplineFollowController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/spline/Spline.h"

namespace {

using Game::SplineFollowController;

constexpr double Step = 1.0 / 60.0;

// The shipped follower template over the simulation's types, and paths made in code.
class SplineFollowControllerTest : public SimulationTests::TemplateTypesTest<&Game::RegisterSimulationTypes> {
protected:
    void SetUp() override {
        TemplateTypesTest::SetUp();
        // Frame time and fixed step get the same length, so a frame count converts directly to
        // ride time: 30 frames are half a second.
        Engine::PlayerLoop::SetFrameTime(Step);
        Engine::Time::SetFixedDeltaTime(static_cast<float>(Step));
        auto loaded = Engine::Templates::Load("Game/SplineFollowController");
        ASSERT_TRUE(loaded) << loaded.error;
        object = Engine::Templates::Instantiate(*loaded.value);
        controller = object->GetComponent<SplineFollowController>();
        ASSERT_TRUE(controller && controller->follower);
    }
    void TearDown() override {
        // The frame time goes back to its default so that a later test in the same process does
        // not inherit this step.
        Engine::PlayerLoop::SetFrameTime(Engine::PlayerLoop::DefaultFrameTime);
        TemplateTypesTest::TearDown();
    }

    static Engine::Ref<Engine::Spline> Path(const std::vector<glm::vec3>& positions) {
        auto spline = Engine::GameObject::Create("Path")->AddComponent<Engine::Spline>();
        std::vector<Engine::SplinePoint> points;
        for (const auto& position : positions) {
            Engine::SplinePoint point;
            point.position = position;
            points.push_back(point);
        }
        // An empty list is passed on as it is, which gives a spline without points for the empty
        // path case.
        spline->SetPoints(points);
        return spline;
    }

    Engine::Ref<Engine::GameObject> object;
    Engine::Ref<SplineFollowController> controller;
};

TEST_F(SplineFollowControllerTest, AFedPathIsRiddenToItsEndAndHeardOnce) {
    const auto path = Path({{0.0F, 0.1F, 0.0F}, {0.2F, 0.1F, 4.0F}, {0.0F, 0.1F, 8.0F}});
    std::vector<double> heard;
    // Well away from the path, so that the placement by Feed shows.
    object->GetTransform().SetPosition({3.0F, 3.0F, 3.0F});
    controller->Feed(path, 8.0F, [&heard](double percent) { heard.push_back(percent); });
    EXPECT_EQ(object->GetTransform().Position(), controller->GetInitialPointPosition()) << "placed at the start";
    Engine::PlayerLoop::RunFrames(10);
    EXPECT_EQ(controller->GetPercent(), 0.0) << "it waits to be enabled";

    controller->EnableFollowing(true);
    // Half a second at 8 units a second covers 4 units of a path slightly longer than 8, so the
    // percent is near one half.
    Engine::PlayerLoop::RunFrames(30);
    EXPECT_GT(controller->GetPercent(), 0.4);
    EXPECT_LT(controller->GetPercent(), 0.6);
    // These frames bring the ride to 1.5 seconds where about one is enough; the surplus would
    // reveal a second end notice.
    Engine::PlayerLoop::RunFrames(60);
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_DOUBLE_EQ(heard[0], 1.0);
    EXPECT_NEAR(glm::length(object->GetTransform().Position() - controller->GetEndPointPosition()), 0.0F, 1e-4F);

    // The next throw's path replaces this one's listener.
    std::vector<double> second;
    controller->Feed(Path({{0.0F, 0.1F, 0.0F}, {0.0F, 0.1F, 1.0F}}), 10.0F,
                     [&second](double percent) { second.push_back(percent); });
    controller->EnableFollowing(true);
    // One unit at 10 a second takes about 6 frames, so 20 leave room for the end.
    Engine::PlayerLoop::RunFrames(20);
    EXPECT_EQ(heard.size(), 1U);
    EXPECT_EQ(second.size(), 1U);

    controller->ResetState();
    EXPECT_EQ(controller->GetPercent(), 0.0);
    EXPECT_FALSE(controller->follower->IsFollowing());
}

TEST_F(SplineFollowControllerTest, ThePathsShapeIsReadFromItsPoints) {
    controller->Feed(Path({{0.1F, 0.0F, 0.0F}, {0.35F, 0.0F, 9.0F}, {-0.2F, 0.0F, 18.0F}}), 5.0F, {});
    // The sideways distance is from the first point to the middle one, 0.35 - 0.1 = 0.25; measured
    // from the last point it would be 0.55.
    EXPECT_NEAR(controller->GetMidPointPosDif(), 0.25F, 1e-5F);
    EXPECT_NEAR(controller->GetPointPosition(0.5).z, 9.0F, 1e-4F) << "the middle control point is at half";
    const glm::vec3 direction = controller->GetApproximateFinalDirection();
    EXPECT_NEAR(glm::length(direction), 1.0F, 1e-5F);
    EXPECT_FLOAT_EQ(direction.y, 0.0F);
    EXPECT_LT(direction.x, 0.0F);
    EXPECT_GT(direction.z, 0.0F);

    // Without any horizontal travel there is nothing to normalise, so the answer has to be a zero
    // vector and not NaN.
    controller->Feed(Path({{0.0F, 0.0F, 5.0F}, {0.0F, 1.5F, 5.0F}, {0.0F, 3.0F, 5.0F}}), 5.0F, {});
    EXPECT_EQ(controller->GetApproximateFinalDirection(), glm::vec3(0.0F)) << "a path that ends going straight up";
    controller->Feed(Path({}), 5.0F, {});
    EXPECT_EQ(controller->GetApproximateFinalDirection(), glm::vec3(0.0F)) << "an empty path";
}

}  // namespace
