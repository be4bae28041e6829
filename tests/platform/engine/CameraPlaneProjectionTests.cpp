#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/Screen.h"
#include "support/CaseNames.h"

namespace {

using Engine::Camera;

struct PlaneCase {
    std::string name;
    glm::vec3 world;
    // -1, 0 or 1: where x lands against the screen (left of it, on its centre, right of it).
    int side;
};

// A 1000 x 500 screen; a perspective camera at the origin looking along +z. Points in its own
// plane have no true projection; they still land somewhere definite, on their own side.
class CameraPlaneProjectionTests : public EngineTests::EngineTest, public ::testing::WithParamInterface<PlaneCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetResolution(1000, 500);
    }
};

TEST_P(CameraPlaneProjectionTests, APointInTheCameraPlaneLandsFinitelyOnItsSide) {
    const PlaneCase& c = GetParam();
    auto camera = Engine::GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetFieldOfView(90.0f);
    const glm::vec3 screen = camera->WorldToScreenPoint(c.world);
    ASSERT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y)) << screen.x << ", " << screen.y;
    if (c.side == 0) {
        EXPECT_FLOAT_EQ(screen.x, 500.0f);
    } else if (c.side > 0) {
        EXPECT_GT(screen.x, 1000.0f);
    } else {
        EXPECT_LT(screen.x, 0.0f);
    }
    EXPECT_FLOAT_EQ(screen.z, c.world.z);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraPlaneProjectionTests,
    ::testing::Values(PlaneCase{"TheCameraItself", {0.0f, 0.0f, 0.0f}, 0},
                      PlaneCase{"RightInThePlane", {2.0f, 0.0f, 0.0f}, 1},
                      PlaneCase{"LeftInThePlane", {-2.0f, 0.0f, 0.0f}, -1},
                      // Just behind the plane, mirrored as every point behind the camera is.
                      PlaneCase{"RightJustBehind", {2.0f, 0.0f, -1e-7f}, -1}),
    TestSupport::NameField());

}  // namespace
