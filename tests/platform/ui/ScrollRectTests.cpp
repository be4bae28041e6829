/*
 * Drives a scroll view through three routes: drag handlers called directly, engine frames, and
 * simulated pointer input routed by an event system. The fixture builds one view with taller
 * content, and the tests read the result from the content's anchored position, which is 0 at the
 * top and grows as the content moves up. Dragging moves the content inside the handlers, while
 * inertia, the elastic return and the change event need frames to run. The last test leaves
 * scrolling aside and checks how a layout rebuild sizes and places the content's children.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/ScrollRect.h"
#include "UiTest.h"

namespace {

using namespace Engine::UI;
using glm::vec2;

// A view 200 x 500 centred on the origin over a content 1000 high hanging from its top.
class ScrollRectTests : public UiTests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& view = AddRect("View", nullptr, vec2(0.5f), vec2(0.5f), vec2(0.5f), {200.0f, 500.0f});
        auto& contentRect = AddRect("Content", &view, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 1000.0f});
        content = Engine::Ref<RectTransform>::From(&contentRect);
        scroll = view.GetGameObject().AddComponent<ScrollRect>();
        scroll->SetContent(content);
        // Vertical movement alone stays enabled, over a range of 1000 - 500 = 500 units.
        scroll->SetHorizontal(false);
    }

    // A drag from the press point by the given moves, one event per move.
    void Drag(vec2 press, const std::vector<vec2>& moves) {
        // Moves are offsets from the press point, not from the previous move, so the last one
        // decides where the drag ends.
        PointerEventData data;
        data.position = data.pressPosition = press;
        scroll->OnInitializePotentialDrag(data);
        scroll->OnBeginDrag(data);
        for (vec2 move : moves) {
            data.position = press + move;
            scroll->OnDrag(data);
        }
        scroll->OnEndDrag(data);
    }

    static void RunFrames(int count) {
        for (int i = 0; i < count; ++i) Engine::PlayerLoop::RunFrame();
    }

    Engine::Ref<RectTransform> content;
    Engine::Ref<ScrollRect> scroll;
};

TEST_F(ScrollRectTests, ADragMovesTheContentOnlyAlongItsAxes) {
    // Both moves count from the press, so y ends at 120 and not at 40 + 120 = 160. The sideways 70
    // is dropped because horizontal scrolling is off.
    Drag({0, 0}, {{30, 40}, {70, 120}});
    EXPECT_EQ(content->AnchoredPosition(), vec2(0.0f, 120.0f));
}

struct EndCase {
    const char* name;
    ScrollRect::MovementType type;
    // The bounds low and high apply right after the drag, before a frame has run; settled is the
    // position after the frames that follow.
    float dragged;
    float low;
    float high;
    float settled;
};

class MovementEndTests : public ScrollRectTests, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MovementEndTests, DraggingPastTheTopFollowsTheMovementType) {
    const auto& c = GetParam();
    scroll->SetMovementType(c.type);
    // Content at its top has y = 0, so pulling it down by 100 asks for y = -100, which is outside
    // the range.
    Drag({0, 0}, {{0, -100}});
    EXPECT_GE(content->AnchoredPosition().y, c.low);
    EXPECT_LE(content->AnchoredPosition().y, c.high);
    // Sixty frames are 1.2 seconds at 50 frames a second, the time given to the elastic case to
    // come back to 0.
    RunFrames(60);
    EXPECT_NEAR(content->AnchoredPosition().y, c.settled, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Cases, MovementEndTests,
                         ::testing::Values(EndCase{"Clamped", ScrollRect::MovementType::Clamped, -100, 0, 0, 0},
                                           EndCase{"ElasticGivesWayAndReturns", ScrollRect::MovementType::Elastic,
                                                   -100, -99, -1, 0},
                                           EndCase{"Unrestricted", ScrollRect::MovementType::Unrestricted, -100,
                                                   -100, -100, -100}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(ScrollRectTests, ReleasedContentSlowsDownByTheDecelerationRatePerSecond) {
    scroll->SetVelocity({0.0f, 1000.0f});
    RunFrames(50);  // one second
    // The expected 135 is 1000 * 0.135, what remains after one second. The distance covered by
    // then is about 430 units, still inside the 500 unit range, so the end of the content does not
    // disturb the velocity.
    EXPECT_NEAR(scroll->Velocity().y, 135.0f, 0.5f);
    EXPECT_GT(content->AnchoredPosition().y, 400.0f);

    scroll->SetInertia(false);
    scroll->SetVelocity({0.0f, 1000.0f});
    const float before = content->AnchoredPosition().y;
    // Without inertia one frame has to clear the velocity before it moves the content at all.
    RunFrames(1);
    EXPECT_EQ(content->AnchoredPosition().y, before);
    EXPECT_EQ(scroll->Velocity(), vec2(0.0f));
}

TEST_F(ScrollRectTests, ADragGivesTheContentItsVelocity) {
    PointerEventData data;
    scroll->OnBeginDrag(data);
    for (int frame = 1; frame <= 20; ++frame) {
        // A frame lasts 1/50 second, so 4 units a frame make 200 a second. Twenty frames move 80
        // units, well short of the end of the range.
        data.position.y = 4.0f * static_cast<float>(frame);  // 200 units per second
        scroll->OnDrag(data);
        // The frame must run after the move, since the velocity comes from how far the content
        // went during a frame.
        RunFrames(1);
    }
    scroll->OnEndDrag(data);
    EXPECT_NEAR(scroll->Velocity().y, 200.0f, 30.0f);
}

TEST_F(ScrollRectTests, TheVerticalNormalizedPositionIsOneAtTheTop) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    // The normalized position is 1 - y / 500: y = 500 gives 0, and setting 0.5 puts y at 250.
    content->SetAnchoredPosition({0.0f, 500.0f});
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 250.0f);
}

TEST_F(ScrollRectTests, ValueChangedComesOncePerFrameInWhichTheContentMoved) {
    std::vector<vec2> values;
    scroll->ValueChanged().Add([&](vec2 value) { values.push_back(value); });
    RunFrames(2);
    EXPECT_TRUE(values.empty());
    // Moving the content directly, without a drag, must also be noticed. The second frame finds it
    // at rest and adds no report, so one value of 1 - 250 / 500 = 0.5 is left.
    content->SetAnchoredPosition({0.0f, 250.0f});
    RunFrames(2);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0].y, 0.5f);
}

// The pointer routing starts a drag once the pointer has moved the threshold, and the drag takes
// the press away from a button under it.
TEST_F(ScrollRectTests, PointerRoutingDragsTheViewAndCancelsTheButtonUnderIt) {
    auto events = Engine::GameObject::Create("EventSystem");
    events->AddComponent<Engine::EventSystem>();
    events->AddComponent<Engine::StandaloneInputModule>();
    auto canvasObject = Engine::GameObject::Create("Canvas");
    auto canvas = canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<GraphicRaycaster>();
    auto& view = dynamic_cast<RectTransform&>(scroll->GetTransform());
    // The view was built at the scene root; it has to sit under the canvas for that canvas's
    // raycaster to find it.
    view.SetParent(canvas->GetRectTransform(), false);
    view.SetAnchoredPosition({0.0f, 0.0f});
    view.GetGameObject().AddComponent<Image>();
    // Stretched anchors with no extra size make the button cover the whole content, so the pointer
    // stays over it during the drag.
    auto& buttonRect = AddRect("Button", content.Get(), vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f));
    buttonRect.GetGameObject().AddComponent<Image>();
    int clicks = 0;
    buttonRect.GetGameObject().AddComponent<Button>()->OnClick().Add([&] { ++clicks; });
    // A frame runs before the view's position is read, so that the press point comes from the
    // canvas as it is laid out.
    RunFrames(1);

    const vec2 press = vec2(view.Position());
    Engine::Input::PressPointer(press);
    RunFrames(1);
    // Five units are below the drag threshold and twenty are above it.
    Engine::Input::MovePointer(press + vec2(0.0f, 5.0f));
    RunFrames(1);
    EXPECT_FALSE(scroll->IsDragging());
    Engine::Input::MovePointer(press + vec2(0.0f, 20.0f));
    RunFrames(1);
    EXPECT_TRUE(scroll->IsDragging());
    Engine::Input::MovePointer(press + vec2(0.0f, 120.0f));
    RunFrames(1);
    // The content follows from where the drag began, not from the press: 120 - 20 = 100.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 100.0f);
    Engine::Input::ReleasePointer(press + vec2(0.0f, 120.0f));
    RunFrames(1);
    EXPECT_FALSE(scroll->IsDragging());
    // The release happens over the button, so a click would be counted here if the drag had not
    // cancelled the press.
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollRectTests, AnImmediateRebuildStacksTheChildrenAndFitsTheContent) {
    auto group = content->GetGameObject().AddComponent<VerticalLayoutGroup>();
    group->padding.top = 5;
    group->padding.left = 10;
    group->spacing = 10.0f;
    group->childControlHeight = true;
    group->childControlWidth = true;
    content->GetGameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    for (float height : {100.0f, 30.0f, 100.0f}) rows.push_back(&AddRect("Row", content.Get(), vec2(0.5f), vec2(0.5f), vec2(0.5f), {50.0f, height}));
    // The preferred height of 60 replaces the row's own 30, while the other two rows have no
    // layout element and count with their height of 100.
    rows[1]->GetGameObject().AddComponent<LayoutElement>()->preferredHeight = 60.0f;
    auto& ignored = AddRect("Badge", content.Get(), vec2(0.5f), vec2(0.5f), vec2(0.5f), {10.0f, 500.0f});
    // Its height of 500 would show in the fitted content if the badge were counted.
    ignored.GetGameObject().AddComponent<LayoutElement>()->ignoreLayout = true;

    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    EXPECT_FLOAT_EQ(content->GetRect().height, 5.0f + 100.0f + 10.0f + 60.0f + 10.0f + 100.0f);
    // The width is the content's 200 less the left padding of 10.
    EXPECT_EQ(rows[1]->GetRect().Size(), vec2(190.0f, 60.0f));
    // Row tops: 5, 115 and 185 below the content's top.
    EXPECT_FLOAT_EQ(rows[0]->AnchoredPosition().y, -55.0f);
    // Positions refer to the row's centre, measured from the content's top left corner: the top at
    // 115 plus half of 60 gives 145 down. Across, 10 + 190 / 2 = 105.
    EXPECT_FLOAT_EQ(rows[1]->AnchoredPosition().y, -145.0f);
    EXPECT_FLOAT_EQ(rows[2]->AnchoredPosition().y, -235.0f);
    EXPECT_FLOAT_EQ(rows[0]->AnchoredPosition().x, 105.0f);
    EXPECT_EQ(ignored.GetRect().height, 500.0f);
}

}  // namespace
