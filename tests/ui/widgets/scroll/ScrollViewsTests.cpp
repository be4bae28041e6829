/*
 * Checks the scroll views built around the list: dragging past a threshold, handing drags to an
 * enclosing area, paging, pooling views, and reporting the entry under a selector frame. MakeView
 * builds an inactive view with its content, the test adds children and settings, and then
 * activates it, so the component starts with everything in place. Drags are played by calling the
 * handlers directly with one PointerEventData, whose position is counted from the press. Small
 * logging components stand in for the buttons and areas around a view and record what reaches
 * them.
 */
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/PlayerLoop.h"
#include "ui/widgets/scroll/DynamicScrollView.h"
#include "ui/widgets/scroll/NestedScrollRect.h"
#include "ui/widgets/scroll/ScrollRectWithThreshold.h"
#include "ui/widgets/scroll/ScrollSnapRect.h"
#include "ui/widgets/WidgetEnvironment.h"
#include "ui/widgets/scroll/SelectorFrame.h"
#include "ui/widgets/WidgetTestEnvironment.h"
#include "../lists/ListTestSupport.h"

namespace ListTests {
namespace {

using Engine::UI::PointerEventData;
using Engine::UI::RectTransform;
using Halvoran::UI::Scroll::DynamicScrollView;
using Halvoran::UI::Scroll::IBeginScrollHandler;
using Halvoran::UI::Scroll::ISelectableElement;
using Halvoran::UI::Scroll::NestedScrollRect;
using Halvoran::UI::Scroll::ScrollRectWithThreshold;
using Halvoran::UI::Scroll::ScrollSnapRect;
using Halvoran::UI::Scroll::SelectorFrame;
using glm::vec2;

// Stands in for a button inside a scroll view: counts the cancelled presses.
class PressCanceller : public Engine::Behaviour, public IBeginScrollHandler {
public:
    void OnBeginScrollHandler() override { ++cancelled; }
    int cancelled = 0;
};

// An enclosing drag area that logs what reaches it.
class DragLog : public Engine::Behaviour,
                public Engine::UI::IDragHandler,
                public Engine::UI::IEndDragHandler,
                public Engine::UI::IBeginDragHandler {
public:
    // The three handlers write to one list, so a test can check the order of the calls as well as
    // their number.
    void OnBeginDrag(PointerEventData&) override { calls.push_back("begin"); }
    void OnDrag(PointerEventData&) override { calls.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

// Like DragLog but without IBeginDragHandler, for an enclosing area that cannot be told when a
// drag begins.
class DragOnlyLog : public Engine::Behaviour, public Engine::UI::IDragHandler, public Engine::UI::IEndDragHandler {
public:
    void OnDrag(PointerEventData&) override { calls.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

class ScrollViewsTest : public ListTest {
protected:
    // A view of the given size at the origin with a content child hanging from its top (or its
    // centre, for pagers) and the scroll component T on it.
    template <typename T>
    Engine::Ref<T> MakeView(vec2 size, vec2 contentSize, Engine::Transform* parent = nullptr, bool centred = false) {
        auto& view = AddRect("View", parent, vec2(0.5f), vec2(0.5f), vec2(0.5f), size);
        // Inactive while it is being put together: the component below gets its content before it
        // starts, and the calling test activates the object when its children and fields are
        // ready.
        view.GetGameObject().SetActive(false);
        // A pager's content is centred, so that page offsets are symmetrical around zero. Other
        // content hangs from the top edge and stretches with the view's width.
        auto& contentRect = centred ? AddRect("Content", &view, vec2(0.5f), vec2(0.5f), vec2(0.5f), contentSize)
                                    : AddRect("Content", &view, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, contentSize);
        // Some views take a WidgetEnvironment in their constructor and others take nothing. The
        // choice is made at compile time, and both branches return the same type, so the lines
        // after it need not differ.
        auto component = [&view] {
            if constexpr (std::is_constructible_v<T, Halvoran::UI::Widgets::WidgetEnvironment>)
                return view.GetGameObject().template AddComponent<T>(UiTests::MakeWidgetEnvironment());
            else
                return view.GetGameObject().template AddComponent<T>();
        }();
        component->SetContent(Engine::Ref<RectTransform>::From(&contentRect));
        return component;
    }

    // The offset `to` is the whole way from the press, not the step since the last call. Two calls
    // with -20 and -170 therefore move the pointer by 150 between them.
    static void Drag(Engine::UI::IDragHandler& view, PointerEventData& data, vec2 to) {
        data.position = data.pressPosition + to;
        view.OnDrag(data);
    }
};

// The distance of the first drag, and whether it already makes the view scroll.
struct ThresholdCase {
    std::string name;
    float moved;
    bool scrolls;
};

class ThresholdTests : public ScrollViewsTest, public ::testing::WithParamInterface<ThresholdCase> {};

// The limit itself does not count as passed: 10 pixels leave the view still, 10.5 start it. The
// press inside is cancelled once, at the moment the scrolling begins, not for each drag event.
TEST_P(ThresholdTests, ADragScrollsOnlyPastTheThresholdAndThenCancelsThePressesInside) {
    const auto& c = GetParam();
    auto view = MakeView<ScrollRectWithThreshold>({500, 200}, {1000, 0});
    view->SetVertical(false);
    auto& button = AddRect("Button", view->Content().Get(), vec2(0.5f), vec2(0.5f), vec2(0.5f), vec2(10.0f));
    auto canceller = button.GetGameObject().AddComponent<PressCanceller>();
    // Activated after the button exists; by then the view must have found its one handler.
    view->GetGameObject().SetActive(true);
    ASSERT_EQ(view->BeginScrollHandlerCount(), 1u);

    PointerEventData data;
    view->OnBeginDrag(data);
    Drag(*view, data, {-c.moved, 0.0f});
    EXPECT_EQ(view->Dragging(), c.scrolls);
    EXPECT_EQ(canceller->cancelled, c.scrolls ? 1 : 0);
    // The content starts from where the threshold was passed, without a jump.
    EXPECT_EQ(view->Content()->AnchoredPosition().x, 0.0f);
    // Twenty pixels further on. A view that was already scrolling moves its content by exactly 20.
    // One that was still at the limit passes it with this event, which just sets the new starting
    // point, so its content stays at 0.
    Drag(*view, data, {-c.moved - 20.0f, 0.0f});
    EXPECT_EQ(view->Content()->AnchoredPosition().x, c.scrolls ? -20.0f : -0.0f);
    // Holds for both cases: the press was cancelled either by the first drag or by this second
    // one.
    EXPECT_EQ(canceller->cancelled, 1);
    view->OnEndDrag(data);
    EXPECT_FALSE(view->Dragging());
}

INSTANTIATE_TEST_SUITE_P(Cases, ThresholdTests,
                         ::testing::Values(ThresholdCase{"AtTheThreshold", 10.0f, false},
                                           ThresholdCase{"JustPastIt", 10.5f, true}),
                         [](const auto& each) { return each.param.name; });

// A drag with its direction, the kind of enclosing area, and who must receive it.
struct NestedCase {
    std::string name;
    vec2 move;
    bool parentHasBegin;
    // The calls expected on the enclosing area, in order; empty when the nested view keeps the
    // drag.
    std::vector<std::string> parentCalls;
    bool nestedScrolls;
};

class NestedTests : public ScrollViewsTest, public ::testing::WithParamInterface<NestedCase> {};

// The nested view scrolls vertically, so a drag of 30 sideways and 5 down belongs to the pager and
// one of 5 sideways and 30 down to itself. The side that loses must see nothing: no calls on the
// area, or no movement of the nested content.
TEST_P(NestedTests, ADragMostlyAcrossTheNestedAxisGoesToTheEnclosingArea) {
    const auto& c = GetParam();
    auto& pager = AddRect("Pager", nullptr, vec2(0.5f), vec2(0.5f), vec2(0.5f), {600, 600});
    // The two logs share no base class with a `calls` member, so a pointer to the list lets the
    // rest of the test treat them alike.
    std::vector<std::string>* parentCalls = nullptr;
    if (c.parentHasBegin) parentCalls = &pager.GetGameObject().AddComponent<DragLog>()->calls;
    else parentCalls = &pager.GetGameObject().AddComponent<DragOnlyLog>()->calls;
    auto nested = MakeView<NestedScrollRect>({600, 600}, {0, 2000}, &pager);
    nested->SetHorizontal(false);
    nested->GetGameObject().SetActive(true);

    PointerEventData data;
    nested->OnBeginDrag(data);
    // Two moves in the same direction, so that the drag is passed on continuously and not just
    // once; this gives the two "drag" entries.
    Drag(*nested, data, c.move * 0.5f);
    Drag(*nested, data, c.move);
    nested->OnEndDrag(data);
    EXPECT_EQ(*parentCalls, c.parentCalls);
    EXPECT_EQ(nested->Content()->AnchoredPosition().y != 0.0f, c.nestedScrolls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NestedTests,
    ::testing::Values(NestedCase{"SidewaysGoesToThePager", {30, -5}, true, {"begin", "drag", "drag", "end"}, false},
                      NestedCase{"DownScrollsTheNestedList", {5, -30}, true, {}, true},
                      NestedCase{"WithoutAParentBeginTheMovesStillGoUp", {30, -5}, false, {"drag", "drag", "end"}, false}),
    [](const auto& each) { return each.param.name; });

class PagerTest : public ScrollViewsTest {
protected:
    // Page size and offsets come from the 600 wide view, not from the small page rects. The pages
    // and the shrink flag are in place before Initialize, which lays the pages out.
    Engine::Ref<ScrollSnapRect> MakePager(int pages, bool shrink = false) {
        auto pager = MakeView<ScrollSnapRect>({600, 400}, {0, 0}, nullptr, true);
        pager->SetVertical(false);
        pager->shrinkContentToClampScrolling = shrink;
        for (int i = 0; i < pages; ++i)
            AddRect("Page" + std::to_string(i), pager->Content().Get(), vec2(0.5f), vec2(0.5f), vec2(0.5f), vec2(10.0f));
        pager->GetGameObject().SetActive(true);
        pager->Initialize();
        return pager;
    }

    // Which pages are switched on, in child order; the pager keeps pages out of sight inactive.
    static std::vector<bool> ActivePages(const ScrollSnapRect& pager) {
        std::vector<bool> active;
        for (std::size_t i = 0; i < pager.Content()->ChildCount(); ++i)
            active.push_back(pager.Content()->GetChild(i).GetGameObject().ActiveSelf());
        return active;
    }
};

// Page i needs a content offset of 600 - 600 x i: the content is centred, so the middle one of
// three pages is at 0. Its width is 3 x 600 = 1800, and shrinking takes off one page width,
// leaving 1200.
TEST_F(PagerTest, PagesAreLaidOutOnePageWidthApart) {
    auto pager = MakePager(3);
    EXPECT_EQ(pager->PagePositions(), (std::vector<vec2>{{600, 0}, {0, 0}, {-600, 0}}));
    EXPECT_EQ(pager->Content()->SizeDelta(), vec2(1800, 0));
    EXPECT_EQ(ActivePages(*pager), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(MakePager(3, true)->Content()->SizeDelta(), vec2(1200, 0));
}

// A swipe with its length and duration, and the page on which it must end.
struct SwipeCase {
    std::string name;
    int startPage;
    float distance;  // pixels to the left
    int frames;      // of 0.02 s
    int page;
};

class SwipeTests : public PagerTest, public ::testing::WithParamInterface<SwipeCase> {};

// A turn needs a swipe both short and quick. Otherwise the nearest page wins: from page 0 at 600,
// a swipe of 650 ends near -50, closest to page 1 at 0, while 150 ends near 450, closest to page
// 0.
TEST_P(SwipeTests, AShortFastSwipeTurnsAPageAndAnyOtherGoesToTheNearest) {
    const auto& c = GetParam();
    auto pager = MakePager(3);
    pager->SetPage(c.startPage);
    std::vector<int> changes;
    // Subscribed after SetPage, so that just the change made by the swipe is recorded.
    pager->PageChanged().Add([&](int page) { changes.push_back(page); });
    PointerEventData data;
    pager->OnBeginDrag(data);
    // These first 20 pixels come before the timed frames, so that `distance` is what the pointer
    // covers within `frames`.
    Drag(*pager, data, {-20.0f, 0.0f});
    RunFrames(c.frames);
    Drag(*pager, data, {-20.0f - c.distance, 0.0f});
    pager->OnEndDrag(data);
    EXPECT_EQ(pager->CurrentPage(), c.page);
    // One report for each release, even when the page stays the same, as in the slow swipe and the
    // one past the last page.
    EXPECT_EQ(changes, std::vector<int>{c.page});
    // Waits for the movement to end, but for no more than 500 frames.
    for (int frame = 0; frame < 500 && pager->IsLerping(); ++frame) RunFrames(1);
    EXPECT_FALSE(pager->IsLerping());
    EXPECT_EQ(pager->Content()->AnchoredPosition(), pager->PagePositions()[static_cast<std::size_t>(c.page)]);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwipeTests,
                         ::testing::Values(SwipeCase{"FastShortSwipeTurns", 0, 150, 10, 1},
                                           SwipeCase{"TooLongGoesToTheNearest", 0, 650, 10, 1},
                                           SwipeCase{"TooSlowGoesToTheNearest", 0, 150, 20, 0},
                                           SwipeCase{"PastTheLastPageStays", 2, 150, 10, 2}),
                         [](const auto& each) { return each.param.name; });

// The rate of 10 times a frame of 1/60 s is a sixth: the first frame takes 100 of the 600 units,
// and each later one a sixth of what remains. Such a series never quite reaches its goal, so the
// pager ends it within half a unit and sets the exact position, after about 39 frames.
TEST_F(PagerTest, ALerpCoversTheRateTimesTheFrameOfTheRestAndEndsWithinHalfAUnit) {
    Engine::PlayerLoop::SetFrameTime(1.0 / 60.0);
    auto pager = MakePager(3);
    pager->LerpToPage(1);
    RunFrames(1);
    EXPECT_NEAR(pager->Content()->AnchoredPosition().x, 500.0f, 1e-3);
    // Both pages are on while the content is between them; the one left behind goes off when the
    // movement ends.
    EXPECT_EQ(ActivePages(*pager), (std::vector<bool>{true, true, false}));
    int frames = 1;
    while (pager->IsLerping() && frames < 200) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(pager->Content()->AnchoredPosition(), vec2(0.0f));
    EXPECT_EQ(ActivePages(*pager), (std::vector<bool>{false, true, false}));
}

// With no pages there is no valid index, so both calls return without an event, a movement or a
// change of the current page.
TEST_F(PagerTest, WithoutPagesSetPageAndLerpDoNothing) {
    auto pager = MakePager(0);
    int changes = 0;
    pager->PageChanged().Add([&](int) { ++changes; });
    pager->SetPage(0);
    pager->LerpToPage(2);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(pager->IsLerping());
    EXPECT_EQ(pager->CurrentPage(), 0);
}

// Shows an int entry; a template copy travels with its fields.
class EntryView : public Halvoran::UI::Lists::IScrollableElement, public Engine::ICloneableComponent {
public:
    // Tells three cases apart: the entry's number, -1 for a value that is no int, and -2 while
    // nothing has been displayed yet.
    void DisplayValue(const ListEntry& value) override { shown = value.As<int>() ? *value.As<int>() : -1; }
    void CloneTo(Engine::GameObject& copy) const override { copy.AddComponent<EntryView>(); }
    int shown = -2;
};

// The pool grows to the longest list so far and does not shrink: after five entries, three leave
// two views switched off, and seven reuse the five and add two.
TEST_F(ScrollViewsTest, ADynamicViewMakesViewsOnlyForTheLargestListShown) {
    auto& viewport = AddRect("Viewport", nullptr, vec2(0.5f), vec2(0.5f), vec2(0.5f), {200, 300});
    auto& content = AddRect("Content", &viewport, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0});
    auto& row = AddRect("Row", nullptr, vec2(0.5f), vec2(0.5f), vec2(0.5f), {200, 50});
    auto templateView = row.GetGameObject().AddComponent<EntryView>();
    // The template is inactive and stays out of the content, so the active views counted below are
    // those the component switched on itself.
    row.GetGameObject().SetActive(false);
    auto dynamic = viewport.GetGameObject().AddComponent<DynamicScrollView>();
    dynamic->scrollViewTransform = Engine::Ref<RectTransform>::From(&viewport);
    dynamic->scrollViewContent = Engine::Ref<RectTransform>::From(&content);
    dynamic->elementTemplate = templateView;
    int refreshes = 0;
    dynamic->OnRefresh().Add([&] { ++refreshes; });

    // Shows `count` entries with the values 0, 10, 20 and so on, and returns the size of the pool
    // with the number of active views.
    const auto show = [&](int count) {
        std::vector<std::shared_ptr<int>> values;
        for (int i = 0; i < count; ++i) values.push_back(std::make_shared<int>(i * 10));
        dynamic->SetValue(values);
        int active = 0;
        for (const auto& view : dynamic->SpawnedElements()) active += view->GetGameObject().ActiveSelf() ? 1 : 0;
        return std::pair<std::size_t, int>(dynamic->SpawnedElements().size(), active);
    };
    EXPECT_EQ(show(5), (std::pair<std::size_t, int>(5, 5)));
    const auto* first = dynamic->SpawnedElements()[0].Get();
    EXPECT_EQ(show(3), (std::pair<std::size_t, int>(5, 3)));
    EXPECT_EQ(show(7), (std::pair<std::size_t, int>(7, 7)));
    // The same object as before, so the views were reused and not made anew.
    EXPECT_EQ(dynamic->SpawnedElements()[0].Get(), first);
    EXPECT_EQ(dynamic_cast<EntryView&>(*dynamic->SpawnedElements()[6]).shown, 60);
    EXPECT_EQ(show(0), (std::pair<std::size_t, int>(7, 7)));  // an empty list changes nothing
    // Three lists with entries refreshed the view; the empty one returned before the signal.
    EXPECT_EQ(refreshes, 3);
}

// The height of an element's centre, and whether the element counts as out.
struct BorderCase {
    std::string name;
    float elementY;
    bool out;
};

class BorderTests : public ScrollViewsTest, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(BorderTests, AnElementIsOutOnlyWhenWhollyBeyondTheViewportAndItsTolerance) {
    // Viewport 300 high at the origin, elements 50 high, 10 of tolerance at the top.
    auto& viewport = AddRect("Viewport", nullptr, vec2(0.5f), vec2(0.5f), vec2(0.5f), {200, 300});
    auto& element = AddRect("Element", nullptr, vec2(0.5f), vec2(0.5f), vec2(0.5f), {200, 50});
    element.SetPosition({0.0f, GetParam().elementY, 0.0f});
    auto dynamic = viewport.GetGameObject().AddComponent<DynamicScrollView>();
    dynamic->scrollViewTransform = Engine::Ref<RectTransform>::From(&viewport);
    dynamic->outOfBorderCheckOffSet = {10.0f, 0.0f};
    EXPECT_EQ(dynamic->IsElementOutOfScrollBorder(element), GetParam().out);
}

// The top limit is 150 + 10 = 160. At 185 the element's lower edge is 185 - 25 = 160, on the line
// and still inside; at 185.5 it is past it. Below, an element at -176 has its upper edge at -151,
// beyond the viewport's edge at -150.
INSTANTIATE_TEST_SUITE_P(Cases, BorderTests,
                         ::testing::Values(BorderCase{"BottomOnTheTopLine", 185.0f, false},
                                           BorderCase{"JustAboveIt", 185.5f, true},
                                           BorderCase{"Inside", 0.0f, false},
                                           BorderCase{"WhollyBelow", -176.0f, true}),
                         [](const auto& each) { return each.param.name; });

// A carousel view that logs its selection.
class SelectableView : public Halvoran::UI::Lists::IScrollableElement,
                       public ISelectableElement,
                       public Engine::ICloneableComponent {
public:
    void DisplayValue(const ListEntry& value) override { shown = value.As<int>() ? *value.As<int>() : -1; }
    void OnSelect() override { selected = true; }
    void OnUnselect() override { selected = false; }
    void CloneTo(Engine::GameObject& copy) const override { copy.AddComponent<SelectableView>(); }
    int shown = -2;
    bool selected = false;
};

// The frame tells listeners which entry lies under it. It must report again after a reset, even
// when the entry is the same, because the list has replaced its values.
TEST_F(ScrollViewsTest, TheSelectorReportsTheEntryUnderItAgainAfterTheListIsReset) {
    // A horizontal carousel of 5 slots 100 wide; the frame sits over slot 2, at x 0.
    auto& made = MakeList(500.0f, ScrollableList::ScrollMode::Horizontal);
    made.elementTemplate->AddComponent<SelectableView>();
    // Removed so that the template has one scrollable element, the selectable one, when the list
    // starts copying it.
    Engine::Object::DestroyImmediate(made.elementTemplate->GetComponent<NumberView>().Get());
    Activate();
    auto entries = Numbers(10);
    list->SetValue(entries);
    auto frameObject = Engine::GameObject::Create("Frame");
    // Kept inactive until its list, its transform and the listeners are set, so that the first
    // report is not missed.
    frameObject->SetActive(false);
    auto frame = frameObject->AddComponent<SelectorFrame>();
    frame->scrollableList = list;
    frame->selectorTransform = Engine::Ref<Engine::Transform>::From(&frameObject->GetTransform());
    std::vector<int> reported;
    frame->SelectedEntryChanged().Add([&](const ListEntry& entry) { reported.push_back(*entry.As<int>()); });
    int unselected = 0;
    frame->PanelUnselected().Add([&](Halvoran::UI::Lists::IScrollableElement&) { ++unselected; });
    frameObject->SetActive(true);
    RunFrames(2);
    // The frame works out its slot from its place over the list and hands it on as the list's
    // central slot.
    EXPECT_EQ(frame->CenterIndex(), 2);
    EXPECT_EQ(list->centralSlot, 2);
    EXPECT_EQ(reported, std::vector<int>{2});
    EXPECT_TRUE(dynamic_cast<SelectableView&>(*frame->SelectedPanel()).selected);

    // Without animation the report comes within the call, before any frame runs. The panel of
    // entry 2 is unselected once on the way.
    frame->CenterAt(5, false);
    EXPECT_EQ(reported, (std::vector<int>{2, 5}));
    EXPECT_EQ(frame->SelectedEntryIndex(), 5);
    EXPECT_EQ(unselected, 1);

    list->SetValue(entries);  // back to entry 0 at slot 0: entry 2 under the frame again
    RunFrames(1);
    EXPECT_EQ(reported, (std::vector<int>{2, 5, 2}));
    // The list is already at its start and entry 2 is already selected, so nothing moves; the
    // extra 2 comes from the reset alone.
    list->SetValue(entries);
    RunFrames(1);
    EXPECT_EQ(reported, (std::vector<int>{2, 5, 2, 2}));
}

}  // namespace
}  // namespace ListTests
