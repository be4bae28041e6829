/*
 * Checks the whole picture: the 3D world with the canvases over it, at the current screen size,
 * and what is left when no drawing context can be had. The fixture sets up a camera, a light and a
 * red box, and the tests add a blue panel where they need one. They then draw the screen and read
 * single pixels back. Refusing the context is state shared by the process, so it must be undone
 * before the next test sets up.
 */
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "RenderTest.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/RectFixtures.h"

namespace {

using Engine::Color;
using Engine::Render::ScreenRenderer;

using namespace RenderTests::Colors;

class ScreenRendererTest : public RenderTests::RenderTest {
protected:
    // The box's front face is at z = -0.5, turned straight to both camera and light, so it shows
    // plain Red.
    void SetUp() override {
        RenderTest::SetUp();
        camera = MakeCamera("Camera", {0.0f, 0.0f, -5.0f}, Grey);
        MakeLight(glm::vec3(0.0f));
        MakeShape("Box", glm::vec3(0.0f), Red);
    }

    // A root canvas with a blue panel over the screen's lower-left quarter.
    static Engine::Ref<Engine::UI::Canvas> MakePanel(Engine::UI::RenderMode mode) {
        auto canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
        canvas->SetRenderMode(mode);
        // On the 160 by 120 screen the panel is 80 by 60, so its upper right corner falls on the
        // screen's centre.
        auto& panel = TestSupport::AddRect("Panel", &canvas->GetTransform(), glm::vec2(0.0f), glm::vec2(0.0f),
                                           glm::vec2(0.0f), {Width / 2.0f, Height / 2.0f});
        panel.GetGameObject().AddComponent<Engine::UI::Image>()->SetColor(Blue);
        return canvas;
    }

    Engine::Ref<Engine::Camera> camera;
};

class ScreenRendererCanvasTest : public ScreenRendererTest,
                                 public ::testing::WithParamInterface<Engine::UI::RenderMode> {};

TEST_P(ScreenRendererCanvasTest, TheCanvasesDrawOverTheWorld) {
    MakePanel(GetParam());
    // The box's centre is under the panel's corner: the box shows beside the panel.
    const glm::vec2 centre(camera->WorldToScreenPoint({0.0f, 0.0f, -0.5f}));

    const auto image = ScreenRenderer::DrawScreen();

    // Two pixels either way from (80, 60) lands at (78, 58) on the panel and at (82, 62) on the
    // box.
    EXPECT_TRUE(Near(ColorAt(image, centre - glm::vec2(2.0f)), Blue));
    EXPECT_TRUE(Near(ColorAt(image, centre + glm::vec2(2.0f)), Red));
    EXPECT_TRUE(Near(ColorAt(image, {Width - 2.0f, Height - 2.0f}), Grey));
    EXPECT_TRUE(Near(ColorAt(image, {2.0f, 2.0f}), Blue));
}

INSTANTIATE_TEST_SUITE_P(Modes, ScreenRendererCanvasTest,
                         ::testing::Values(Engine::UI::RenderMode::ScreenSpaceOverlay,
                                           Engine::UI::RenderMode::ScreenSpaceCamera),
                         [](const auto& mode) {
                             return mode.param == Engine::UI::RenderMode::ScreenSpaceOverlay ? "Overlay" : "Camera";
                         });

TEST_F(ScreenRendererTest, ThePictureFollowsTheScreenSize) {
    Engine::Screen::SetResolution(90, 200);

    const auto image = ScreenRenderer::DrawScreen();

    ASSERT_EQ(image.width, 90);
    ASSERT_EQ(image.height, 200);
    EXPECT_TRUE(Near(ColorAt(image, *camera, {0.0f, 0.0f, -0.5f}), Red));
    // Row 199 counted from the bottom is the top row of the new height, so this also fails if the
    // old size is still used.
    EXPECT_TRUE(Near(ColorAt(image, {1.0f, 199.0f}), Grey));
}

// Refusing the context stands in for a machine where OSMesa cannot make one.
class ScreenRendererFallbackTest : public ScreenRendererTest {
protected:
    void TearDown() override {
        // This comes before the base TearDown, which asks IsAvailable before it draws the picture
        // of a failed test. Left refused, the next fixture's SetUp would fail its own check as
        // well.
        ScreenRenderer::SetRefusedForTesting(false);
        ScreenRendererTest::TearDown();
    }
};

TEST_F(ScreenRendererFallbackTest, WithoutAContextThePicturesShowTheCanvasesAloneAndSaySoOnce) {
    MakePanel(Engine::UI::RenderMode::ScreenSpaceOverlay);
    // The refusal must follow SetUp, which asserts that the context is available.
    ScreenRenderer::SetRefusedForTesting(true);

    EXPECT_FALSE(ScreenRenderer::IsAvailable());
    const auto screen = ScreenRenderer::DrawScreen();
    const auto world = ScreenRenderer::DrawWorld();

    EXPECT_TRUE(Near(ColorAt(screen, {2.0f, 2.0f}), Blue));
    EXPECT_TRUE(Near(ColorAt(screen, *camera, {0.0f, 0.0f, -0.5f}), Black));
    EXPECT_TRUE(Near(ColorAt(world, {2.0f, 2.0f}), Black));
    EXPECT_EQ(world.width, Width);
    // Two pictures were drawn while refused, yet the warning is logged once.
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "The 3D world cannot be drawn"), 1);

    // Lifting the refusal brings the world back within the same run, so a refusal must not be
    // remembered for good.
    ScreenRenderer::SetRefusedForTesting(false);
    EXPECT_TRUE(ScreenRenderer::IsAvailable());
    EXPECT_TRUE(Near(ColorAt(ScreenRenderer::DrawWorld(), *camera, {0.0f, 0.0f, -0.5f}), Red));
}

}  // namespace
