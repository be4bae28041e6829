/*
 * Checks that the matrices built for drawing put a world point on the same pixel as the camera's
 * own WorldToScreenPoint. The parameterised test sets up a camera from a case, builds points along
 * its axes, and projects them both ways. The depths are compared too, and the points must stay
 * within the clip range. The matrices and pixel rectangle are read after the camera is fully set
 * up, since they depend on its settings.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/engine/Camera.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/CameraMatrices.h"
#include "support/CaseNames.h"

namespace {

struct CameraCase {
    std::string name;
    glm::vec3 position;
    glm::vec3 degrees;
    bool orthographic = false;
    float fieldOfView = 60.0f;
    Engine::Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec3 scale{1.0f};

    // GoogleTest finds this through argument-dependent lookup and prints the case's name in
    // failure messages instead of its raw bytes.
    friend void PrintTo(const CameraCase& camera, std::ostream* out) { *out << camera.name; }
};

class CameraMatricesTest : public EngineTests::EngineTest, public ::testing::WithParamInterface<CameraCase> {};

// The drawing and the engine's screen points must agree to the pixel, or the game's touches
// (which go through WorldToScreenPoint) would land beside what the picture shows.
TEST_P(CameraMatricesTest, ClipSpaceLandsOnTheEnginesScreenPoint) {
    const CameraCase& param = GetParam();
    Engine::Screen::SetResolution(1080, 2340);
    auto object = Engine::GameObject::Create("Camera");
    object->GetTransform().SetPosition(param.position);
    object->GetTransform().SetRotation(Engine::EulerRotation(param.degrees));
    object->GetTransform().SetLocalScale(param.scale);
    auto camera = object->AddComponent<Engine::Camera>();
    camera->SetOrthographic(param.orthographic);
    camera->SetOrthographicSize(3.0f);
    camera->SetFieldOfView(param.fieldOfView);
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(200.0f);
    camera->SetViewportRect(param.viewport);
    const auto matrices = Engine::Render::CameraMatrices::Of(*camera);
    const Engine::Rect pixels = camera->PixelRect();

    const glm::vec3 forward = object->GetTransform().Forward();
    const glm::vec3 right = object->GetTransform().Right();
    const glm::vec3 up = object->GetTransform().Up();
    for (const float distance : {0.5f, 3.0f, 40.0f, 150.0f}) {
        for (const glm::vec2 offset : {glm::vec2(0.0f), glm::vec2(0.3f, -0.2f), glm::vec2(-0.45f, 0.4f)}) {
            // In perspective the sideways offset grows with distance, so it keeps one direction
            // from the eye: 0.3 is 0.9 units at distance 3 and 12 units at 40. An orthographic
            // view does not shrink with distance, so there the offset is a constant share of the
            // orthographic size 3 set above.
            const float reach = param.orthographic ? 3.0f : distance;
            const glm::vec3 world = param.position + forward * distance + (right * offset.x + up * offset.y) * reach;
            const glm::vec4 clip = matrices.ViewProjection() * glm::vec4(world, 1.0f);
            const glm::vec3 ndc = glm::vec3(clip) / clip.w;
            // Maps -1..1 onto the camera's pixel rectangle, origin included. For x = 540 and width
            // = 540, an ndc.x of 0 gives 540 + 0.5 * 540 = 810.
            const glm::vec2 drawn(pixels.x + (ndc.x + 1.0f) * 0.5f * pixels.width,
                                  pixels.y + (ndc.y + 1.0f) * 0.5f * pixels.height);
            const glm::vec3 expected = camera->WorldToScreenPoint(world);
            EXPECT_NEAR(drawn.x, expected.x, 0.05f) << "at distance " << distance;
            EXPECT_NEAR(drawn.y, expected.y, 0.05f) << "at distance " << distance;
            EXPECT_NEAR(matrices.Depth(world), expected.z, 1e-3f);
            // Inside the clip planes, inside OpenGL's depth range.
            EXPECT_GT(ndc.z, -1.0f);
            EXPECT_LT(ndc.z, 1.0f);
        }
    }
}

// Fields left out of a case keep their defaults. The scaled camera expects the same points as an
// unscaled one, because the test builds them without the scale.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraMatricesTest,
    ::testing::Values(CameraCase{"looking down the lane", {0.0f, 1.2f, -2.0f}, {12.0f, 0.0f, 0.0f}},
                      CameraCase{"turned every way", {3.0f, -1.0f, 7.0f}, {-20.0f, 135.0f, 15.0f}},
                      CameraCase{"narrow field", {0.0f, 0.0f, 0.0f}, {0.0f, 30.0f, 0.0f}, false, 25.0f},
                      CameraCase{"right half of the screen", {0.0f, 2.0f, 0.0f}, {5.0f, -10.0f, 0.0f}, false, 60.0f,
                                 {0.5f, 0.1f, 0.5f, 0.6f}},
                      CameraCase{"scaled camera", {1.0f, 1.0f, 1.0f}, {0.0f, 45.0f, 0.0f}, false, 60.0f,
                                 {0.0f, 0.0f, 1.0f, 1.0f}, {2.0f, 0.5f, 3.0f}},
                      CameraCase{"orthographic", {0.0f, 5.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, true}),
    TestSupport::NameField{});

}  // namespace
