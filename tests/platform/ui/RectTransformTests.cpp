/*
 * Tests how a rectangle's anchors, pivot, size and anchored position turn into its own rectangle
 * and its place in the parent. A table covers the basic layouts, and single tests then change
 * offsets, parent size, local position, parent or size and check what follows and what stays. Most
 * tests hang the rectangles on a centred 400 by 200 parent, whose edges are at -200, 200, -100 and
 * 100.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Rect.h"
#include "platform/ui/RectTransform.h"
#include "UiTest.h"

namespace {

using Engine::Rect;
using Engine::UI::RectTransform;
using glm::vec2;
using glm::vec3;

struct LayoutCase {
    std::string name;
    // The size delta is added to the span between the anchors, so it is the full size only where
    // the two anchors meet.
    vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect rect;          // in the rectangle's own space
    vec2 localPosition; // in the parent's space, whose rectangle is (-200, -100, 400, 200)
};

class RectLayoutTests : public UiTests::UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTests, PlacesTheRectangleByAnchorsPivotAndSize) {
    const auto& c = GetParam();
    auto& parent = AddRect("Parent", nullptr, vec2(0.5f), vec2(0.5f), vec2(0.5f), {400.0f, 200.0f});
    auto& child = AddRect("Child", &parent, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition);

    EXPECT_EQ(child.GetRect(), c.rect);
    EXPECT_EQ(vec2(child.LocalPosition()), c.localPosition);
    // Reading the anchored position back must give what was put in, whatever the anchors and
    // pivot.
    EXPECT_EQ(child.AnchoredPosition(), c.anchoredPosition);
}

// StretchedWithInset spans 400 by 200 and adds (-20, -40), which gives 380 by 160. In
// StretchedOffCentrePivot the pivot lies a quarter along and three quarters up the parent: -200 +
// 0.25 x 400 = -100 and -100 + 0.75 x 200 = 50. Its own rectangle starts at (-100, -150), since it
// is measured from that pivot.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTests,
    ::testing::Values(
        LayoutCase{"CentredAnchors", vec2(0.5f), vec2(0.5f), vec2(0.5f), {100, 50}, {10, 20}, {-50, -25, 100, 50}, {10, 20}},
        LayoutCase{"StretchedWithInset", vec2(0.0f), vec2(1.0f), vec2(0.5f), {-20, -40}, {0, 0}, {-190, -80, 380, 160}, {0, 0}},
        LayoutCase{"LowerLeftCorner", vec2(0.0f), vec2(0.0f), vec2(0.0f), {50, 30}, {5, 5}, {0, 0, 50, 30}, {-195, -95}},
        LayoutCase{"UpperRightCorner", vec2(1.0f), vec2(1.0f), vec2(1.0f), {50, 30}, {-10, -10}, {-50, -30, 50, 30}, {190, 90}},
        LayoutCase{"TopBand", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {-200, -60, 400, 60}, {0, 100}},
        LayoutCase{"StretchedOffCentrePivot", vec2(0.0f), vec2(1.0f), {0.25f, 0.75f}, {0, 0}, {0, 0}, {-100, -150, 400, 200}, {-100, 50}}),
    [](const auto& each) { return each.param.name; });

class RectTransformTests : public UiTests::UiTest {};

TEST_F(RectTransformTests, OffsetsInsetAStretchedRectangleFromItsAnchors) {
    auto& parent = AddRect("Parent", nullptr, vec2(0.5f), vec2(0.5f), vec2(0.5f), {400.0f, 200.0f});
    auto& child = AddRect("Child", &parent, vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f));

    // Each offset is the distance of a corner from its anchor, so a positive minimum and a
    // negative maximum both pull inwards.
    child.SetOffsetMin({10.0f, 20.0f});
    child.SetOffsetMax({-30.0f, -40.0f});

    EXPECT_EQ(child.OffsetMin(), vec2(10.0f, 20.0f));
    EXPECT_EQ(child.OffsetMax(), vec2(-30.0f, -40.0f));
    // The size delta is the maximum offset less the minimum: -30 - 10 = -40 and -40 - 20 = -60.
    EXPECT_EQ(child.SizeDelta(), vec2(-40.0f, -60.0f));
    const auto corners = child.GetWorldCorners();
    // The parent is centred on the origin, so world corners are its edges plus the offsets: -200 +
    // 10 and -100 + 20.
    EXPECT_EQ(corners[0], vec3(-190.0f, -80.0f, 0.0f));  // lower left
    EXPECT_EQ(corners[2], vec3(170.0f, 60.0f, 0.0f));    // upper right
}

TEST_F(RectTransformTests, ChildrenKeepTheirAnchoredPlaceWhenTheParentResizes) {
    auto& parent = AddRect("Parent", nullptr, vec2(0.5f), vec2(0.5f), vec2(0.5f), {400.0f, 200.0f});
    auto& band = AddRect("Band", &parent, {0, 1}, {1, 1}, {0.5f, 1}, {0, 60});
    auto& badge = AddRect("Badge", &band, vec2(1.0f), vec2(1.0f), vec2(1.0f), {20, 20}, {-5, -5});

    // Only the top parent is resized. The band must follow to the new upper edge at 150 and widen
    // to 600, and the badge must follow the band in turn.
    parent.SetSizeDelta({600.0f, 300.0f});

    EXPECT_EQ(vec2(band.LocalPosition()), vec2(0.0f, 150.0f));
    EXPECT_EQ(band.GetRect(), (Rect{-300, -60, 600, 60}));
    // The band's pivot is at its top centre, so its upper right corner is (300, 0) in its own
    // space; the badge sits (-5, -5) from there.
    EXPECT_EQ(vec2(badge.LocalPosition()), vec2(295.0f, -5.0f));
    EXPECT_EQ(badge.AnchoredPosition(), vec2(-5.0f, -5.0f));
}

TEST_F(RectTransformTests, ALocalPositionWrittenThroughTheTransformMovesTheAnchoredPosition) {
    auto& parent = AddRect("Parent", nullptr, vec2(0.5f), vec2(0.5f), vec2(0.5f), {400.0f, 200.0f});
    auto& child = AddRect("Child", &parent, vec2(0.0f), vec2(0.0f), vec2(0.5f), {10, 10});

    child.SetLocalPosition({-150.0f, -50.0f, 3.0f});

    // The anchors meet at the parent's lower left corner (-200, -100), and (-150, -50) is (50, 50)
    // away from it. The depth is passed through unchanged.
    EXPECT_EQ(child.AnchoredPosition(), vec2(50.0f, 50.0f));
    EXPECT_EQ(child.AnchoredPosition3D(), vec3(50.0f, 50.0f, 3.0f));
}

TEST_F(RectTransformTests, MovingUnderAnotherParentKeepsTheLocalOrTheWorldPlaceAsAsked) {
    auto& small = AddRect("Small", nullptr, vec2(0.5f), vec2(0.5f), vec2(0.5f), {100.0f, 100.0f});
    auto& large = AddRect("Large", nullptr, vec2(0.5f), vec2(0.5f), vec2(0.5f), {400.0f, 400.0f}, {100.0f, 0.0f});
    auto& local = AddRect("Local", &small, vec2(1.0f), vec2(1.0f), vec2(0.5f), {10, 10}, {-10, -10});
    auto& world = AddRect("World", &small, vec2(1.0f), vec2(1.0f), vec2(0.5f), {10, 10}, {-10, -10});

    // Both start at local (40, 40): the upper right corner (50, 50) of Small less 10 each way.
    // False keeps that local place under the new parent, and true keeps the world place.
    local.SetParent(&large, false);
    world.SetParent(&large, true);

    EXPECT_EQ(vec2(local.Position()), vec2(140.0f, 40.0f));
    // The anchor is now the corner (200, 200) of Large, so local (40, 40) is -160 from it on both
    // axes.
    EXPECT_EQ(local.AnchoredPosition(), vec2(-160.0f, -160.0f));
    EXPECT_EQ(vec2(world.Position()), vec2(40.0f, 40.0f));
    // Large is centred at x 100, so world (40, 40) is local (-60, 40), which is (-260, -160) from
    // the corner.
    EXPECT_EQ(world.AnchoredPosition(), vec2(-260.0f, -160.0f));
    EXPECT_EQ(world.GetSiblingIndex(), 1u);
}

TEST_F(RectTransformTests, SizingAlongOneAxisKeepsTheAnchors) {
    auto& parent = AddRect("Parent", nullptr, vec2(0.5f), vec2(0.5f), vec2(0.5f), {400.0f, 200.0f});
    auto& child = AddRect("Child", &parent, {0.25f, 0.5f}, {0.75f, 0.5f}, vec2(0.5f), vec2(0.0f));

    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300.0f);
    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 40.0f);

    // The anchors span half of 400 across, so a width of 300 needs 100 more than their 200. They
    // meet vertically, so the 40 is all size delta.
    EXPECT_EQ(child.SizeDelta(), vec2(100.0f, 40.0f));
    EXPECT_EQ(child.GetRect().Size(), vec2(300.0f, 40.0f));
    EXPECT_EQ(child.AnchorMin(), vec2(0.25f, 0.5f));
}

}  // namespace
