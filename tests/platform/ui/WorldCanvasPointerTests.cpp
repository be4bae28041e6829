#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "support/CaseNames.h"
#include "UiTest.h"

namespace {

using namespace Engine::UI;
using glm::vec2;

struct PointerCase {
    std::string name;
    vec2 screen;
    bool hits;
};

// A 1000 x 500 screen and a camera at (0, 0, -10) looking along +z with 90 degrees of view: 25
// pixels a world unit at the origin, where a world-space canvas holds a 2 x 2 image, which the
// camera shows at pixels 475 to 525 across and 225 to 275 up.
class WorldCanvasPointerTests : public UiTests::UiTest, public ::testing::WithParamInterface<PointerCase> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::Screen::SetResolution(1000, 500);
        auto cameraObject = Engine::GameObject::Create("Camera");
        cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetFieldOfView(90.0f);

        auto object = Engine::GameObject::Create("WorldCanvas");
        canvas = object->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::WorldSpace);
        canvas->SetWorldCamera(camera);
        // Placed in the scene, not fitted to the screen as it was while it started as an overlay.
        canvas->GetRectTransform()->SetPosition(glm::vec3(0.0f));
        canvas->GetRectTransform()->SetLocalScale(glm::vec3(1.0f));
        canvas->GetRectTransform()->SetSizeDelta({2.0f, 2.0f});
        raycaster = object->AddComponent<GraphicRaycaster>();
        AddRect("Sign", canvas->GetRectTransform(), vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f))
            .GetGameObject()
            .AddComponent<Image>();
    }

    std::vector<std::string> Hits(vec2 screen) const {
        PointerEventData data;
        data.position = screen;
        std::vector<RaycastResult> results;
        raycaster->Raycast(data, results);
        std::vector<std::string> names;
        for (const auto& hit : results) names.push_back(hit.gameObject->Name());
        return names;
    }

    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Canvas> canvas;
    Engine::Ref<GraphicRaycaster> raycaster;
};

TEST_P(WorldCanvasPointerTests, ThePointerReachesTheCanvasAlongItsCamerasRay) {
    const PointerCase& c = GetParam();
    EXPECT_EQ(Hits(c.screen), c.hits ? std::vector<std::string>{"Sign"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldCanvasPointerTests,
                         ::testing::Values(PointerCase{"Centre", {500.0f, 250.0f}, true},
                                           PointerCase{"NearTheUpperRightCorner", {524.0f, 274.0f}, true},
                                           PointerCase{"JustRightOfTheImage", {527.0f, 250.0f}, false},
                                           // The image's own coordinates taken as pixels.
                                           PointerCase{"TheScreensLowerLeft", {0.5f, 0.5f}, false}),
                         TestSupport::NameField());

TEST_F(WorldCanvasPointerTests, WithoutACameraOrBehindItTheCanvasIsNotHit) {
    camera->GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    EXPECT_TRUE(Hits({500.0f, 250.0f}).empty()) << "the camera looks away from the canvas";
    camera->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    canvas->SetWorldCamera({});
    EXPECT_TRUE(Hits({500.0f, 250.0f}).empty());
}

}  // namespace
