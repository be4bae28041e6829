#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Camera.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/Screen.h"
#include "support/CaseNames.h"

namespace {

using Engine::Camera;

struct ProjectionCase {
    std::string name;
    bool orthographic;
    glm::vec3 world;
    glm::vec3 screen;
};

// A 1000 x 500 screen; the camera sits at (0, 0, -10) looking along +z, with a vertical field of
// view of 90 degrees (half-height 1 at distance 1) or an orthographic half-height of 5.
class CameraProjectionTests : public EngineTests::EngineTest, public ::testing::WithParamInterface<ProjectionCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetResolution(1000, 500);
    }
};

TEST_P(CameraProjectionTests, WorldPointsLandOnTheScreen) {
    const ProjectionCase& c = GetParam();
    auto object = Engine::GameObject::Create("Camera");
    object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto camera = object->AddComponent<Camera>();
    camera->SetFieldOfView(90.0f);
    camera->SetOrthographic(c.orthographic);
    camera->SetOrthographicSize(5.0f);

    const glm::vec3 screen = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-2f);
    EXPECT_NEAR(screen.z, c.screen.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraProjectionTests,
    ::testing::Values(ProjectionCase{"PerspectiveCentre", false, {0, 0, 0}, {500, 250, 10}},
                      ProjectionCase{"PerspectiveTopRightCorner", false, {20, 10, 0}, {1000, 500, 10}},
                      ProjectionCase{"PerspectiveFartherIsNearerTheCentre", false, {20, 10, 10}, {750, 375, 20}},
                      ProjectionCase{"PerspectiveBehindIsMirrored", false, {20, 10, -20}, {0, 0, -10}},
                      ProjectionCase{"OrthographicKeepsSizeWithDistance", true, {5, 2.5f, 30}, {750, 375, 40}},
                      ProjectionCase{"OrthographicLowerLeft", true, {-10, -5, 0}, {0, 0, 10}}),
    TestSupport::NameField());

class CameraViewportTests : public EngineTests::EngineTest {};

TEST_F(CameraViewportTests, AViewportPointFollowsTheCameraTurn) {
    Engine::Screen::SetResolution(1000, 1000);
    auto object = Engine::GameObject::Create("Camera");
    object->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto camera = object->AddComponent<Camera>();
    camera->SetFieldOfView(90.0f);
    const glm::vec3 viewport = camera->WorldToViewportPoint({4.0f, 0.0f, 0.0f});
    EXPECT_NEAR(viewport.x, 0.5f, 1e-4f) << "turned right, the camera looks along +x";
    EXPECT_NEAR(viewport.y, 0.5f, 1e-4f);
    EXPECT_NEAR(viewport.z, 4.0f, 1e-4f);
}

}  // namespace
