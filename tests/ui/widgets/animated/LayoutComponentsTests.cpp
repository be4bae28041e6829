/*
 * Checks three layout helpers against exact sizes, offsets and alphas: one takes the screen's size
 * on an axis, one reaches past the safe area, and one hides rows outside the screen. The expected
 * numbers rest on the 1080 x 1920 resolution that the base fixture sets. Two of the helpers do
 * their work in a frame, so those tests run one before looking, while the offset is applied by a
 * direct call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/services/CoreService.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/CaseNames.h"
#include "support/FakeUIServiceBase.h"
#include "ui/widgets/WidgetTestEnvironment.h"
#include "ui/widgets/animated/AnimatedTestSupport.h"
#include "ui/widgets/animated/LayoutComponents.h"

namespace AnimatedWidgetsTests {
namespace {

using Halvoran::UI::Widgets::OffsetOnIPhoneX;
using Halvoran::UI::Widgets::ScrollVisibilityDisabler;
using Halvoran::UI::Widgets::StretchingComponent;

using LayoutComponentTest = WidgetTest;

// The object is inactive while it is set up, so the axis is in place before the component first
// becomes active. The size starts at (10, 20), with two different values, so a write to the wrong
// axis shows: X gives (1080, 20) and Y gives (10, 1920).
TEST_F(LayoutComponentTest, StretchingTakesTheScreensSizeAlongItsAxisOnly) {
    for (const auto axis : {StretchingComponent::Axis::X, StretchingComponent::Axis::Y}) {
        auto object = Engine::GameObject::Create("Strip");
        object->SetActive(false);
        auto rect = object->AddComponent<Engine::UI::RectTransform>();
        rect->SetSizeDelta({10.0F, 20.0F});
        object->AddComponent<StretchingComponent>()->stretchAxis = axis;
        object->SetActive(true);
        Frames(1);
        const glm::vec2 expected = axis == StretchingComponent::Axis::X ? glm::vec2(1080.0F, 20.0F) : glm::vec2(10.0F, 1920.0F);
        EXPECT_EQ(rect->SizeDelta(), expected);
    }
}

// Stands in for the UI service with a switchable answer to whether the canvas was shrunk to the
// safe area. The flag must be set before Apply is called, since the test applies the offset just
// once.
class SafeAreaService : public Halvoran::CoreService, public TestSupport::FakeUIServiceBase {
public:
    bool IsShrankToSafeArea() const override { return shrunk; }
    bool shrunk = true;

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// On a shrunk canvas the rectangle is stretched over its parent and then pushed out by the
// padding, x past the top and y past the bottom. With a parent 1920 high and padding (96, 40) it
// becomes 2056 high. On an ordinary canvas the size and the centred anchors must stay as they
// were.
TEST_F(LayoutComponentTest, ABackgroundReachesPastTheSafeAreaOnlyOnAShrunkCanvas) {
    for (const bool shrunk : {true, false}) {
        auto service = std::make_shared<SafeAreaService>();
        service->shrunk = shrunk;
        auto parent = Engine::GameObject::Create("Window");
        parent->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({1080.0F, 1920.0F});
        auto object = Engine::GameObject::Create("Background");
        auto rect = object->AddComponent<Engine::UI::RectTransform>();
        rect->SetParent(&parent->GetTransform(), false);
        rect->SetSizeDelta({100.0F, 100.0F});
        auto offset = object->AddComponent<OffsetOnIPhoneX>(UiTests::MakeWidgetEnvironment(service));
        offset->verticalPadding = {96.0F, 40.0F};

        offset->Apply();
        if (shrunk) {
            EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.0F, 0.0F));
            EXPECT_EQ(rect->AnchorMax(), glm::vec2(1.0F, 1.0F));
            EXPECT_EQ(rect->OffsetMax(), glm::vec2(0.0F, 96.0F));
            EXPECT_EQ(rect->OffsetMin(), glm::vec2(0.0F, -40.0F));
        } else {
            EXPECT_EQ(rect->SizeDelta(), glm::vec2(100.0F, 100.0F));
            EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.5F, 0.5F));
        }
    }
}

// One row position: the heights of its lower and upper markers, and the alpha expected after a
// frame.
struct RowCase {
    std::string name;
    float bottomY;
    float topY;
    float alpha;
};

class ScrollVisibilityTest : public WidgetTest, public ::testing::WithParamInterface<RowCase> {};

// Both edges of the band are exclusive: a bottom marker at 1926 hides the row and 1925 shows it,
// while a top marker at -5 hides it and -4 shows it. A partial overlap is enough to draw the row.
TEST_P(ScrollVisibilityTest, ARowIsDrawnOnlyWhileItOverlapsTheScreenBand) {
    const RowCase& c = GetParam();
    auto list = Engine::GameObject::Create("List")->AddComponent<ScrollVisibilityDisabler>();
    auto bottom = Engine::GameObject::Create("Bottom");
    auto top = Engine::GameObject::Create("Top");
    bottom->GetTransform().SetPosition({0.0F, c.bottomY, 0.0F});
    top->GetTransform().SetPosition({0.0F, c.topY, 0.0F});
    auto group = Engine::GameObject::Create("Row")->AddComponent<Engine::UI::CanvasGroup>();
    // Half alpha is neither of the two values the component sets, so a row it failed to touch
    // cannot pass in any case. The same value is used again after Clear, where it must survive a
    // frame.
    group->SetAlpha(0.5F);
    list->AddContent(Engine::Ref<Engine::Transform>::From(&bottom->GetTransform()),
                     Engine::Ref<Engine::Transform>::From(&top->GetTransform()), group);
    Frames(1);
    EXPECT_FLOAT_EQ(group->Alpha(), c.alpha);

    // A cleared list leaves its former rows alone.
    list->Clear();
    group->SetAlpha(0.5F);
    Frames(1);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5F);
}

// The screen is 1920 high; the band runs from the top margin -5 to 1920 + 6.
INSTANTIATE_TEST_SUITE_P(Rows, ScrollVisibilityTest,
                         ::testing::Values(RowCase{"inside", 100.0F, 300.0F, 1.0F},
                                           RowCase{"above the screen", 1926.0F, 2100.0F, 0.0F},
                                           RowCase{"just reaching down from above", 1925.0F, 2100.0F, 1.0F},
                                           RowCase{"below the screen", -300.0F, -5.0F, 0.0F},
                                           RowCase{"just reaching up from below", -300.0F, -4.0F, 1.0F}),
                         TestSupport::NameField{});

}  // namespace
}  // namespace AnimatedWidgetsTests
