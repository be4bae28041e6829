/*
 * Checks how a camera turns world points into screen and viewport points and turns screen points
 * back into rays. The parameterised tests take a named case, set up a camera with fixed numbers
 * and compare the result within a small tolerance, and the ray test also sends a point of the ray
 * back through the forward projection. The fixtures set the screen resolution after the base
 * set-up has reset the world, since aspect and pixel positions follow from it. The last tests give
 * the camera a part of the screen and check that the mappings and the ray follow that part.
 */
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
    // The x and y are pixels counted from the lower left corner, and z is the depth along the
    // camera's view direction in world units, negative behind the camera.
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

// Depth is the world z plus 10, because the camera stands at z -10. In perspective the half-height
// equals the depth and the half-width is twice that at an aspect of 2. The point (20, 10, 10) has
// depth 20, so it lies at 20/40 and 10/20 of the way out, which gives 500 + 250 = 750 and 250 +
// 125 = 375.
TEST_P(CameraProjectionTests, WorldPointsLandOnTheScreen) {
    const ProjectionCase& c = GetParam();
    auto object = Engine::GameObject::Create("Camera");
    object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto camera = object->AddComponent<Camera>();
    camera->SetFieldOfView(90.0f);
    // The field of view and the orthographic size are both set in either mode, so a case that
    // picks up the wrong one lands on other pixels.
    camera->SetOrthographic(c.orthographic);
    camera->SetOrthographicSize(5.0f);

    const glm::vec3 screen = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-2f);
    EXPECT_NEAR(screen.z, c.screen.z, 1e-4f);
}

// Behind the camera the division by a negative depth flips both axes: (20, 10, -20) has depth -10,
// so x is 20 / -20 = -1 and y is 10 / -10 = -1, the lower left corner. In orthographic cases the
// half-width is 10 whatever the depth, so x = 5 gives 750 even at depth 40.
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
    // A quarter turn about +y carries the forward axis from +z to +x, so the point (4, 0, 0) lies
    // straight ahead at depth 4. A camera that ignored its rotation would see it at depth 0.
    object->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto camera = object->AddComponent<Camera>();
    camera->SetFieldOfView(90.0f);
    const glm::vec3 viewport = camera->WorldToViewportPoint({4.0f, 0.0f, 0.0f});
    EXPECT_NEAR(viewport.x, 0.5f, 1e-4f) << "turned right, the camera looks along +x";
    EXPECT_NEAR(viewport.y, 0.5f, 1e-4f);
    EXPECT_NEAR(viewport.z, 4.0f, 1e-4f);
}

struct RayCase {
    std::string name;
    bool orthographic;
    glm::vec2 screen;
    glm::vec3 origin;
    // The test normalises this before comparing, so a case can give whole numbers such as (1, -1,
    // 2).
    glm::vec3 through;  // along the ray, any length
};

// The camera of CameraProjectionTests moved to (1, 2, 3) and turned right (it looks along +x and
// its right is -z), near plane 0.3: a screen corner's ray leaves the near plane at (±2, ±1, 1)
// × 0.3 in the camera's own axes.
class CameraRayTests : public EngineTests::EngineTest, public ::testing::WithParamInterface<RayCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetResolution(1000, 500);
    }
};

// For the lower left pixel the camera's own axes give (-2, -1, 1) × 0.3 = (-0.6, -0.3, 0.3).
// Forward is +x and right is -z, so the origin is (1 + 0.3, 2 - 0.3, 3 + 0.6) = (1.3, 1.7, 3.6),
// and the direction is the same offset without the 0.3.
TEST_P(CameraRayTests, ScreenPointsCastRaysFromTheNearPlane) {
    const RayCase& c = GetParam();
    auto object = Engine::GameObject::Create("Camera");
    object->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    object->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto camera = object->AddComponent<Camera>();
    camera->SetFieldOfView(90.0f);
    camera->SetNearClipPlane(0.3f);
    camera->SetOrthographic(c.orthographic);
    camera->SetOrthographicSize(5.0f);

    const Engine::Ray ray = camera->ScreenPointToRay(glm::vec3(c.screen, 0.0f));
    const glm::vec3 direction = glm::normalize(c.through);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(ray.origin[axis], c.origin[axis], 1e-4f) << "origin axis " << axis;
        EXPECT_NEAR(ray.direction[axis], direction[axis], 1e-4f) << "direction axis " << axis;
    }
    // The distance 7 is arbitrary: whichever point of the ray is projected, it has to return to
    // the pixel the ray came from. This ties the two directions of the mapping together without a
    // second table of numbers.
    const glm::vec3 back = camera->WorldToScreenPoint(ray.GetPoint(7.0f));
    EXPECT_NEAR(back.x, c.screen.x, 1e-2f) << "a point along the ray lands where the ray was cast";
    EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
}

// Orthographic rays are parallel, so the pixel moves the origin and leaves the direction alone.
// The upper right corner is 5 up and 10 to the right, and with right being -z the origin becomes y
// = 2 + 5 = 7 and z = 3 - 10 = -7.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraRayTests,
    ::testing::Values(RayCase{"PerspectiveCentre", false, {500, 250}, {1.3f, 2.0f, 3.0f}, {1, 0, 0}},
                      RayCase{"PerspectiveLowerLeft", false, {0, 0}, {1.3f, 1.7f, 3.6f}, {1, -1, 2}},
                      RayCase{"PerspectiveUpperRight", false, {1000, 500}, {1.3f, 2.3f, 2.4f}, {1, 1, -2}},
                      RayCase{"PerspectiveLowerRight", false, {1000, 0}, {1.3f, 1.7f, 2.4f}, {1, -1, -2}},
                      RayCase{"PerspectiveQuarterUp", false, {500, 375}, {1.3f, 2.15f, 3.0f}, {2, 1, 0}},
                      RayCase{"OrthographicCentre", true, {500, 250}, {1.3f, 2.0f, 3.0f}, {1, 0, 0}},
                      RayCase{"OrthographicUpperRight", true, {1000, 500}, {1.3f, 7.0f, -7.0f}, {1, 0, 0}}),
    TestSupport::NameField());

// A camera at the origin looking along +z (90 degrees) that draws into the lower right quarter
// of a 1000 x 500 screen.
class CameraViewportRectTests : public EngineTests::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetResolution(1000, 500);
        camera = Engine::GameObject::Create("Camera")->AddComponent<Camera>();
        camera->SetFieldOfView(90.0f);
        // The rectangle is x, y, width and height as fractions of the screen, measured from the
        // lower left.
        camera->SetViewportRect({0.5f, 0.0f, 0.5f, 0.5f});
    }

    Engine::Ref<Camera> camera;
};

// Half of 1000 x 500 starting at x 0.5 is a 500 x 250 area at (500, 0), so the aspect stays 2. At
// depth 10 the half-extents are 20 and 10, which puts (20, 10, 10) on the area's upper right
// corner, (1000, 250). Conversions between viewport and screen carry z through unchanged.
TEST_F(CameraViewportRectTests, TheViewMapsIntoItsPartOfTheScreen) {
    EXPECT_EQ(camera->PixelRect(), (Engine::Rect{500.0f, 0.0f, 500.0f, 250.0f}));
    EXPECT_EQ(camera->PixelWidth(), 500);
    EXPECT_EQ(camera->PixelHeight(), 250);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);

    const glm::vec3 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 10.0f});
    EXPECT_NEAR(centre.x, 750.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 125.0f, 1e-3f);
    const glm::vec3 corner = camera->WorldToScreenPoint({20.0f, 10.0f, 10.0f});
    EXPECT_NEAR(corner.x, 1000.0f, 1e-2f);
    EXPECT_NEAR(corner.y, 250.0f, 1e-2f);

    EXPECT_EQ(camera->ViewportToScreenPoint({0.0f, 0.0f, 3.0f}), glm::vec3(500.0f, 0.0f, 3.0f));
    EXPECT_EQ(camera->ViewportToScreenPoint({1.0f, 1.0f, 0.0f}), glm::vec3(1000.0f, 250.0f, 0.0f));
    EXPECT_EQ(camera->ScreenToViewportPoint({750.0f, 125.0f, 2.0f}), glm::vec3(0.5f, 0.5f, 2.0f));

    const Engine::Ray ray = camera->ScreenPointToRay({750.0f, 125.0f, 0.0f});
    EXPECT_NEAR(ray.direction.x, 0.0f, 1e-5f) << "the middle of the viewport looks straight ahead";
    EXPECT_NEAR(ray.direction.y, 0.0f, 1e-5f);
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5f);
}

struct ViewportCutCase {
    std::string name;
    Engine::Rect asked;
    Engine::Rect kept;
};

// The camera comes from the inherited set-up; the case then replaces its rectangle.
class CameraViewportCutTests : public CameraViewportRectTests, public ::testing::WithParamInterface<ViewportCutCase> {};

TEST_P(CameraViewportCutTests, ARectReachingPastTheScreenIsCutToIt) {
    camera->SetViewportRect(GetParam().asked);
    const Engine::Rect kept = camera->ViewportRect();
    EXPECT_NEAR(kept.x, GetParam().kept.x, 1e-6f);
    EXPECT_NEAR(kept.y, GetParam().kept.y, 1e-6f);
    EXPECT_NEAR(kept.width, GetParam().kept.width, 1e-6f);
    EXPECT_NEAR(kept.height, GetParam().kept.height, 1e-6f);
}

// Cutting works on the edges: x from 0.8 to 1.3 ends at 1, leaving width 0.2, and y from -0.2 to
// 0.3 starts at 0, leaving height 0.3. A rectangle wholly to the right collapses onto the edge at
// x = 1 with width 0, and a negative width becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraViewportCutTests,
    ::testing::Values(ViewportCutCase{"Inside", {0.1f, 0.2f, 0.3f, 0.4f}, {0.1f, 0.2f, 0.3f, 0.4f}},
                      ViewportCutCase{"PastTheRightAndBelow", {0.8f, -0.2f, 0.5f, 0.5f}, {0.8f, 0.0f, 0.2f, 0.3f}},
                      ViewportCutCase{"WhollyOffTheScreen", {1.5f, 0.2f, 0.5f, 0.5f}, {1.0f, 0.2f, 0.0f, 0.5f}},
                      ViewportCutCase{"NegativeSize", {0.5f, 0.5f, -0.2f, 0.2f}, {0.5f, 0.5f, 0.0f, 0.2f}}),
    TestSupport::NameField());

}  // namespace
