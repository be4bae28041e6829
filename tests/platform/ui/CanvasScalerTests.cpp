/*
 * Checks how a canvas scaler turns a screen size into a scale factor, and how canvases use it for
 * their rectangle and sorting. The factor is first tested alone through ScaleFactorFor, which
 * takes the screen as an argument. The canvas tests then go through the engine's screen, where the
 * rectangle is in canvas units and its world corners are in screen pixels.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "UiTest.h"

namespace {

using Engine::UI::Canvas;
using Engine::UI::CanvasScaler;
using Mode = CanvasScaler::ScreenMatchMode;
using glm::vec2;
using glm::vec3;

struct ScaleCase {
    std::string name;
    Mode mode;
    float match;
    vec2 screen;
    float scale;  // for a 1080 x 1920 reference
};

class ScalerFactorTests : public UiTests::UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScalerFactorTests, FitsTheReferenceResolutionToTheScreen) {
    const auto& c = GetParam();
    auto scaler = Engine::GameObject::Create("Canvas")->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    scaler->SetScreenMatchMode(c.mode);
    scaler->SetMatchWidthOrHeight(c.match);

    EXPECT_FLOAT_EQ(scaler->ScaleFactorFor(c.screen), c.scale);
}

// A screen of 2340 against the reference height of 1920 gives 1.21875. The blend of a width ratio
// 2 and a height ratio 1 is the square root of 2; a plain average would be 1.5. For the landscape
// screen Expand picks the smaller of 2.1667 and 0.5625, so that the whole reference fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScalerFactorTests,
    ::testing::Values(ScaleCase{"TallPhoneMatchingWidth", Mode::MatchWidthOrHeight, 0.0f, {1080, 2340}, 1.0f},
                      ScaleCase{"TallPhoneMatchingHeight", Mode::MatchWidthOrHeight, 1.0f, {1080, 2340}, 1.21875f},
                      ScaleCase{"HalfWayBlendIsGeometric", Mode::MatchWidthOrHeight, 0.5f, {2160, 1920}, 1.41421356f},
                      ScaleCase{"SmallScreenMatchingWidth", Mode::MatchWidthOrHeight, 0.0f, {540, 960}, 0.5f},
                      ScaleCase{"LandscapeMatchingWidth", Mode::MatchWidthOrHeight, 0.0f, {2340, 1080}, 2.1666667f},
                      ScaleCase{"ExpandTakesTheSmallerRatio", Mode::Expand, 0.0f, {2340, 1080}, 0.5625f},
                      ScaleCase{"ShrinkTakesTheLargerRatio", Mode::Shrink, 0.0f, {1080, 2340}, 1.21875f}),
    [](const auto& each) { return each.param.name; });

class CanvasTests : public UiTests::UiTest {
protected:
    // The match mode is left at its default, so these tests also rely on that default being the
    // one that uses the match value.
    static Engine::Ref<Canvas> MakeCanvas(float match) {
        auto object = Engine::GameObject::Create("Canvas");
        auto canvas = object->AddComponent<Canvas>();
        auto scaler = object->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080.0f, 1920.0f});
        scaler->SetMatchWidthOrHeight(match);
        return canvas;
    }
};

// Matching height on a 1080 x 2340 screen makes the canvas 1920 units high and about 886 wide.
// Multiplied by the factor, the corners are back at the screen's own size; corner 0 is the lower
// left and corner 2 the upper right.
TEST_F(CanvasTests, ARootCanvasCoversTheScreenInScreenPixels) {
    auto canvas = MakeCanvas(1.0f);
    auto* rect = canvas->GetRectTransform();
    ASSERT_NE(rect, nullptr);

    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.21875f);
    EXPECT_FLOAT_EQ(rect->GetRect().width, 1080.0f / 1.21875f);
    EXPECT_FLOAT_EQ(rect->GetRect().height, 1920.0f);
    const auto corners = rect->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 0.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 1080.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 2340.0f, 1e-3f);
}

TEST_F(CanvasTests, FollowsAScreenChangeWhenTheUiLaysOut) {
    auto canvas = MakeCanvas(0.0f);
    Engine::Screen::SetResolution(540, 1170);
    // The new resolution is taken up by the frame's layout. Half the reference width gives a
    // factor of 0.5, so 540 x 1170 pixels are still 1080 x 2340 units.
    Engine::PlayerLoop::RunFrame();

    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(canvas->GetRectTransform()->GetRect().Size(), vec2(1080.0f, 2340.0f));
    EXPECT_EQ(canvas->GetRectTransform()->GetWorldCorners()[2], vec3(540.0f, 1170.0f, 0.0f));
}

TEST_F(CanvasTests, ANestedCanvasSortsWithItsRootUnlessItOverrides) {
    auto root = MakeCanvas(0.0f);
    root->SetSortingOrder(10);
    auto nestedObject = CreateChild(Engine::Ref<Engine::GameObject>::From(&root->GetGameObject()), "Nested");
    auto nested = nestedObject->AddComponent<Canvas>();
    nested->SetSortingOrder(30);

    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(&nested->RootCanvas(), root.Get());
    // The order 30 is kept but not reported: until it overrides, the nested canvas answers with
    // its root's 10. Switching the override on brings the 30 back without setting it again.
    EXPECT_EQ(nested->SortingOrder(), 10);
    nested->SetOverrideSorting(true);
    EXPECT_EQ(nested->SortingOrder(), 30);
}

}  // namespace
