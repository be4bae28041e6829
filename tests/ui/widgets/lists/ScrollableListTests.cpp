/*
 * Checks how the scrollable list turns a content offset into slots, recycled views, snapping and
 * signals. The tests build a list with MakeList, set fields on the component it returns, then call
 * Activate and SetValue. After that they move the content directly, through the drag handlers or
 * through the scroll rect's velocity, and let RunFrames or Settle advance time. In a plain
 * vertical list with a pitch of 100, a content y of 100 x n puts entry n on slot 0, and the
 * expected numbers follow from that. The parameterised suites keep their inputs and results in
 * small case structs.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "platform/engine/PointerEvents.h"
#include "ui/widgets/lists/ScrollableListAnchor.h"
#include "ListTestSupport.h"

namespace ListTests {
namespace {

using Mode = ScrollableList::ScrollMode;

// A viewport of 500 with a pitch of 100 holds five slots, and one more view at each end makes
// seven. The slot centres lie evenly around the viewport's centre, so slot 0 stands at 200, slot 2
// at 0 and slot 4 at -200.
TEST_F(ListTest, AVerticalListLaysOutOneSlotPerPitchPlusTheRecycledEnds) {
    MakeList(500.0f);
    Activate();
    int initialized = 0;
    list->Initialized().Add([&] { ++initialized; });
    list->SetValue(Numbers(20));
    list->SetValue(Numbers(30));

    // Two SetValue calls came after the subscription, yet the signal ran once: a later value
    // reuses the views that are already built.
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(list->SlotsCount(), 5);
    EXPECT_EQ(list->Elements().size(), 7u);
    EXPECT_FLOAT_EQ(list->GetSlotPosition(0).y, 200.0f);
    EXPECT_FLOAT_EQ(list->GetSlotPosition(4).y, -200.0f);
    // The view above the first slot waits for entry -1, which a plain list does not have.
    EXPECT_EQ(Shown(), (std::vector<int>{-1, 0, 1, 2, 3, 4, 5}));
}

// One row of the table: how many entries the list gets, and what its seven views and its two
// scroll signals must then say.
struct FewEntriesCase {
    std::string name;
    bool loop;
    int entries;
    // Entry shown by each view, from the one above slot 0 to the one below slot 4; -1 marks a view
    // without an entry.
    std::vector<int> shown;
    bool forward;
    bool back;
};

class FewEntriesTests : public ListTest, public ::testing::WithParamInterface<FewEntriesCase> {};

// Three plain entries leave the remaining views at -1. When looping, the index wraps around the
// count instead, so the view above slot 0, at index -1, shows entry 2, and slot 3 shows entry 0
// again.
TEST_P(FewEntriesTests, ViewsBeyondTheEntriesShowNoneUnlessTheListLoops) {
    const auto& c = GetParam();
    // The field is set between MakeList and Activate, so the list already has it when it starts.
    MakeList(500.0f).loop = c.loop;
    Activate();
    std::vector<std::string> events;
    list->ScrollForwardEnabled().Add([&] { events.push_back("forward on"); });
    list->ScrollForwardDisabled().Add([&] { events.push_back("forward off"); });
    list->ScrollBackEnabled().Add([&] { events.push_back("back on"); });
    list->ScrollBackDisabled().Add([&] { events.push_back("back off"); });
    list->SetValue(Numbers(c.entries));

    EXPECT_EQ(Shown(), c.shown);
    // After every SetValue both states are reported again, changed or not.
    ASSERT_GE(events.size(), 2u);
    // Setup may have reported earlier states, so the check takes just the last two events. It also
    // fixes their order: the forward state comes before the back state.
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
              (std::vector<std::string>{c.forward ? "forward on" : "forward off", c.back ? "back on" : "back off"}));
}

// Nine entries in five slots leave more below but none above, so forward is on and back is off.
// Three entries fit whole and turn both off, while looping turns both on even though the entries
// would fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, FewEntriesTests,
    ::testing::Values(FewEntriesCase{"ThreeEntriesPlain", false, 3, {-1, 0, 1, 2, -1, -1, -1}, false, false},
                      FewEntriesCase{"ThreeEntriesLooping", true, 3, {2, 0, 1, 2, 0, 1, 2}, true, true},
                      FewEntriesCase{"Empty", false, 0, {-1, -1, -1, -1, -1, -1, -1}, false, false},
                      FewEntriesCase{"MoreEntriesThanSlots", false, 9, {-1, 0, 1, 2, 3, 4, 5}, true, false}),
    [](const auto& each) { return each.param.name; });

TEST_F(ListTest, ScrollForwardOnAShortListGoesToTheLastEntry) {
    MakeList(500.0f);
    Activate();
    // The target of -200 lies before the content's start, a place that the unrestricted movement
    // type lets the content keep.
    scrollRect->SetMovementType(Engine::UI::ScrollRect::MovementType::Unrestricted);
    list->SetValue(Numbers(3));
    list->ScrollForward();
    Settle();
    // Entry 2 on the last slot (4): the content two pitches below its start.
    EXPECT_FLOAT_EQ(list->ContentAnchoredPosition().y, -200.0f);
    EXPECT_EQ(ShownAtSlot(4), 2);
}

// Half of seven slots is 3 in whole numbers, so centring entry 10 makes entry 10 - 3 = 7 the first
// one, and entry 10 lands on slot 3.
TEST_F(ListTest, ScrollingToTheMiddleSubtractsHalfTheSlots) {
    MakeList(700.0f);
    Activate();
    list->SetValue(Numbers(30));
    ASSERT_EQ(list->SlotsCount(), 7);
    // The type of the second argument picks the overload. The bool `true` asks for the middle,
    // while an int, as in `ScrollTo(10, 1, false)`, names the slot; passing 1 here would put entry
    // 10 on slot 1.
    list->ScrollTo(10, true, false);
    EXPECT_EQ(*list->GetEntryAtSlot(0).As<int>(), 7);
    EXPECT_EQ(*list->GetEntryAtSlot(3).As<int>(), 10);
    EXPECT_EQ(ShownAtSlot(3), 10);
}

TEST_F(ListTest, ScrollingRecyclesTheViewsWithoutMakingNewOnes) {
    MakeList(500.0f);
    Activate();
    list->SetValue(Numbers(100));
    // Counted after SetValue, when the views exist, so that any view made while scrolling would
    // show as a difference.
    const auto children = list->Content()->ChildCount();
    // 1230 is 12.3 pitches, so entry 12 stands at slot 0 and the spare view above it holds entry
    // 11, which is what CurrentFirst returns.
    list->SetContentAnchoredPosition({0.0f, 1230.0f});
    RunFrames(1);
    EXPECT_EQ(list->Content()->ChildCount(), children);
    EXPECT_EQ(list->CurrentFirst(), 11);
    EXPECT_EQ(ShownAtSlot(0), 12);
    // Recycling has to keep the views in entry order: the view at position i shows CurrentFirst +
    // i, with no gap or repeat.
    for (std::size_t i = 0; i < list->Elements().size(); ++i)
        EXPECT_EQ(Shown()[i], list->CurrentFirst() + static_cast<int>(i));
}

// The jump of 4000 is 40 pitches, so the first index must go from -1 to 39, one pass for each
// pitch. With 25 passes a frame the first frame ends at index 24, and the second does the 15 that
// are left.
TEST_F(ListTest, AFarJumpIsRecycledOverSeveralFramesAtMostTwentyFivePasses) {
    MakeList(500.0f);
    Activate();
    list->SetValue(Numbers(1000));
    list->SetContentAnchoredPosition({0.0f, 4000.0f});
    RunFrames(1);
    EXPECT_EQ(list->CurrentFirst(), -1 + ScrollableList::MaxRecyclePasses);
    RunFrames(1);
    EXPECT_EQ(ShownAtSlot(0), 40);
}

// A long list keeps its real content offset small by taking whole periods out of it. A case pairs
// the offset that callers see with the one the content's rect really has.
struct FoldCase {
    std::string name;
    Mode mode;
    // What ContentAnchoredPosition takes and returns, as if the content were never folded.
    glm::vec2 virtualPosition;
    int folded;
    // The offset left on the content's own rect: the virtual one with the folded periods taken
    // out. For the horizontal case that is -5600 + 5000 = -600.
    glm::vec2 realPosition;
};

class FoldingTests : public ListTest, public ::testing::WithParamInterface<FoldCase> {};

// Callers must not notice a fold: the reported offset stays the virtual one, and a view on screen
// moves by exactly the distance asked for, even when the rect itself jumps back by 5000.
TEST_P(FoldingTests, TheContentFoldsBackByWholePeriodsAndNothingMovesOnScreen) {
    const auto& c = GetParam();
    // 3 slots of pitch 100: 5 views, a period of 10 x 500.
    MakeList(300.0f, c.mode);
    Activate();
    list->SetValue(Numbers(10000));
    ASSERT_EQ(list->Elements().size(), 5u);
    const auto& view = list->Elements()[2]->GetTransform();
    const glm::vec3 before = view.Position();
    // Taken before the new offset is set, because afterwards ContentAnchoredPosition already
    // returns the new value and the difference would be zero.
    const glm::vec2 moved = c.virtualPosition - list->ContentAnchoredPosition();

    list->SetContentAnchoredPosition(c.virtualPosition);
    EXPECT_EQ(list->FoldedScreensCount(), c.folded);
    EXPECT_EQ(list->Content()->AnchoredPosition(), c.realPosition);
    EXPECT_EQ(list->ContentAnchoredPosition(), c.virtualPosition);
    const glm::vec3 after = view.Position();
    EXPECT_NEAR(after.x - before.x, moved.x, 1e-3);
    EXPECT_NEAR(after.y - before.y, moved.y, 1e-3);
}

// Passing 5000 alone does not fold: 5400 stays as it is, and 5600 becomes 600 with one period
// counted. The gap keeps small movements around 5000 from folding back and forth.
INSTANTIATE_TEST_SUITE_P(Cases, FoldingTests,
                         ::testing::Values(FoldCase{"VerticalBelowAPeriod", Mode::Vertical, {0, 5400}, 0, {0, 5400}},
                                           FoldCase{"VerticalPastAPeriod", Mode::Vertical, {0, 5600}, 1, {0, 600}},
                                           FoldCase{"HorizontalPastAPeriod", Mode::Horizontal, {-5600, 0}, 1, {-600, 0}}),
                         [](const auto& each) { return each.param.name; });

TEST_F(ListTest, TheContentStaysAFewPeriodsLongUntilTheLastScreen) {
    MakeList(300.0f);
    Activate();
    list->SetValue(Numbers(10000));
    // 5 views x (10 + 2) pitches.
    EXPECT_FLOAT_EQ(list->Content()->SizeDelta().y, 6000.0f);
    // Eight entries need less than the capped length, so the content gets its true size, 8 x 100.
    list->SetValue(Numbers(8));
    EXPECT_FLOAT_EQ(list->Content()->SizeDelta().y, 800.0f);
}

// A release at a given offset and speed, and the element on which the list must come to rest.
struct SnapCase {
    std::string name;
    float start;  // content y in pitches of 100
    // In units per second. Positive values move towards later entries; 150 is one and a half
    // pitches per second.
    float velocity;
    bool swipeToSnap;
    // Resting place in pitches, like `start`.
    float expected;
};

class SnapTests : public ListTest, public ::testing::WithParamInterface<SnapCase> {};

// Plays a whole drag by hand: begin, move the content, give it a speed, release, then wait for the
// snap to end.
TEST_P(SnapTests, AReleaseSettlesOnAWholeElement) {
    const auto& c = GetParam();
    MakeList(500.0f).swipeToSnap = c.swipeToSnap;
    Activate();
    list->SetValue(Numbers(100));
    Engine::UI::PointerEventData data;
    list->OnBeginDrag(data);
    list->SetContentAnchoredPosition({0.0f, c.start * 100.0f});
    scrollRect->Rebuild();
    // Set after the move and right before the release, so that OnEndDrag finds the speed of the
    // case.
    scrollRect->SetVelocity({0.0f, c.velocity});
    list->OnEndDrag(data);
    Settle();
    EXPECT_NEAR(list->ContentAnchoredPosition().y, c.expected * 100.0f, 1e-3);
}

// Exact halves go to the even neighbour: 2.5 ends at 2 and 3.5 at 4, where std::round would give 3
// for the first. With swipeToSnap a slow release follows its direction past the nearest element:
// 2.3 moving forward ends at 3, and 2.7 moving back ends at 2.
INSTANTIATE_TEST_SUITE_P(Cases, SnapTests,
                         ::testing::Values(SnapCase{"NoVelocityGoesToTheNearest", 2.3f, 0.0f, false, 2.0f},
                                           SnapCase{"HalfGoesToEvenDown", 2.5f, 0.0f, false, 2.0f},
                                           SnapCase{"HalfGoesToEvenUp", 3.5f, 0.0f, false, 4.0f},
                                           SnapCase{"SlowSwipeToSnapGoesOnForward", 2.3f, 150.0f, true, 3.0f},
                                           SnapCase{"SlowSwipeToSnapGoesOnBack", 2.7f, -150.0f, true, 2.0f},
                                           SnapCase{"SlowWithoutSwipeToSnapGoesToTheNearest", 2.3f, 150.0f, false, 2.0f}),
                         [](const auto& each) { return each.param.name; });

TEST_F(ListTest, AFlingCoastsFreelyAndThenSettlesOnTheNearestElement) {
    MakeList(500.0f).swipeToSnap = true;
    Activate();
    list->SetValue(Numbers(100));
    Engine::UI::PointerEventData data;
    list->OnBeginDrag(data);
    // Ten pitches per second, far above the limit of two below which the snap takes over.
    scrollRect->SetVelocity({0.0f, 1000.0f});
    list->OnEndDrag(data);
    RunFrames(10);
    EXPECT_FALSE(list->IsSnapping());  // still above two pitches per second
    Settle();
    const float settled = list->ContentAnchoredPosition().y / 100.0f;
    // The exact stop depends on how the speed decays, so the test asks for a whole element and a
    // minimum distance, not for one fixed entry.
    EXPECT_NEAR(settled, std::round(settled), 1e-4);
    EXPECT_GE(settled, 3.0f);  // it coasted about four pitches
}

// The nearest element to 2.6 pitches is 3, so the content climbs from 260 towards 300 at a
// constant speed instead of jumping there.
TEST_F(ListTest, ANearestSnapMovesAtTheSnappingSpeed) {
    MakeList(500.0f).snapingSpeed = 2.0f;
    Activate();
    list->SetValue(Numbers(100));
    RunFrames(1);
    Engine::UI::PointerEventData data;
    list->OnBeginDrag(data);
    list->SetContentAnchoredPosition({0.0f, 260.0f});
    list->OnEndDrag(data);
    // Two pitches per second: 4 units per 0.02 s frame, the first one within the release.
    EXPECT_NEAR(list->ContentAnchoredPosition().y, 264.0f, 1e-3);
    EXPECT_TRUE(list->IsSnapping());
    // The scroll rect is off during the snap, which leaves the list alone in moving the content.
    EXPECT_FALSE(scrollRect->Enabled());
    RunFrames(1);
    EXPECT_NEAR(list->ContentAnchoredPosition().y, 268.0f, 1e-3);
}

TEST_F(ListTest, NoSnapStartsWhileOverscrolledButATapSnaps) {
    MakeList(500.0f);
    Activate();
    list->SetValue(Numbers(100));
    Engine::UI::PointerEventData data;
    list->OnBeginDrag(data);
    // Forty units before the first entry: the list is overscrolled, and the release must not begin
    // a snap from there.
    list->SetContentAnchoredPosition({0.0f, -40.0f});
    list->OnEndDrag(data);
    EXPECT_FALSE(list->IsSnapping());

    scrollRect->SetMovementType(Engine::UI::ScrollRect::MovementType::Unrestricted);
    list->SetContentAnchoredPosition({0.0f, 140.0f});
    // A tap has no begin or end of a drag. The list learns of the press here, sees the pointer
    // released through Engine::Input, and starts the snap in the next frame: 140 goes to 100.
    list->OnInitializePotentialDrag(data);
    Engine::Input::PressPointer({0.0f, 0.0f});
    Engine::Input::ReleasePointer({0.0f, 0.0f});
    RunFrames(1);
    EXPECT_TRUE(list->IsSnapping());
    Settle();
    EXPECT_NEAR(list->ContentAnchoredPosition().y, 100.0f, 1e-3);
}

// With blockSwiping the scroll rect stays off, and begin, drag and end all pass without effect. An
// animated ScrollTo still works, since the list moves the content itself, and afterwards the
// scroll rect is still off.
TEST_F(ListTest, BlockedSwipingIgnoresDragsButStillScrollsOnRequest) {
    MakeList(500.0f).blockSwiping = true;
    Activate();
    list->SetValue(Numbers(100));
    EXPECT_FALSE(scrollRect->Enabled());
    // Between two whole elements, where an ended drag would snap.
    list->SetContentAnchoredPosition({0.0f, 130.0f});
    Engine::UI::PointerEventData data;
    list->OnBeginDrag(data);
    EXPECT_FALSE(scrollRect->Enabled());
    EXPECT_FALSE(scrollRect->IsDragging());
    list->OnDrag(data);
    list->OnEndDrag(data);
    RunFrames(3);
    EXPECT_FALSE(list->IsSnapping()) << "the end of the ignored drag snapped the list";
    EXPECT_NEAR(list->ContentAnchoredPosition().y, 130.0f, 1e-3);

    // Entry 5 on slot 0 means five pitches, 500.
    list->ScrollTo(5, 0, true, 10.0f);
    Settle();
    EXPECT_NEAR(list->ContentAnchoredPosition().y, 500.0f, 1e-3);
    EXPECT_FALSE(scrollRect->Enabled());
}

// The signal marks the start of a movement, not each frame of it: five moving frames count once.
// Once the list has settled it is ready to report again, and speed alone is enough, without a
// drag.
TEST_F(ListTest, TheFirstMovementAfterASnapReportsASwipe) {
    MakeList(500.0f);
    Activate();
    list->SetValue(Numbers(100));
    int swipes = 0;
    list->ListSwiped().Add([&] { ++swipes; });
    scrollRect->SetVelocity({0.0f, 1000.0f});
    RunFrames(5);
    EXPECT_EQ(swipes, 1);
    Settle();
    scrollRect->SetVelocity({0.0f, 1000.0f});
    RunFrames(2);
    EXPECT_EQ(swipes, 2);
}

// The scale falls evenly with the distance from the central slot, here 0.1 per pitch: 1.2 at slot
// 3, 1.1 one pitch away, 0.9 three pitches away, and 0.8 at four.
TEST_F(ListTest, ViewsScaleByTheirDistanceFromTheCentralSlotAndTheCentreDrawsLast) {
    auto& made = MakeList(700.0f);
    made.selectedElementScaleFactor = 1.2f;
    made.unselectedElementScaleFactor = 0.8f;
    Activate();
    list->centralSlot = 3;
    list->SetValue(Numbers(30));
    ASSERT_EQ(list->SlotsCount(), 7);
    RunFrames(1);
    const std::vector<std::pair<int, float>> expected{{3, 1.2f}, {2, 1.1f}, {4, 1.1f}, {0, 0.9f}, {6, 0.9f}};
    for (const auto& [slot, scale] : expected)
        EXPECT_NEAR(list->GetElementAtSlot(slot).GetTransform().LocalScale().x, scale, 1e-5) << "slot " << slot;
    // Four pitches away, beyond the last slot.
    EXPECT_NEAR(list->Elements().back()->GetTransform().LocalScale().x, 0.8f, 1e-5);
    const auto& content = *list->Content();
    // Later children draw over earlier ones, so the enlarged central view must be the last child
    // to cover its neighbours.
    EXPECT_EQ(&list->GetElementAtSlot(3).GetTransform(), &content.GetChild(content.ChildCount() - 1));
}

struct BadGeometryCase {
    std::string name;
    float viewport;
    glm::vec2 row;
};

class BadGeometryTests : public ListTest, public ::testing::WithParamInterface<BadGeometryCase> {};

// The number of slots comes from dividing the viewport by the pitch, so a zero on either side
// gives no usable count. The list then logs a message, builds nothing, and answers slot queries
// with null.
TEST_P(BadGeometryTests, AZeroElementOrViewportBuildsNoViews) {
    const auto& c = GetParam();
    MakeList(c.viewport, Mode::Vertical, c.row).resizeMode = ScrollableList::ResizeMode::None;
    Activate();
    list->SetValue(Numbers(10));
    EXPECT_TRUE(list->Elements().empty());
    EXPECT_EQ(list->SlotsCount(), 0);
    EXPECT_EQ(list->Content()->ChildCount(), 0u);
    EXPECT_TRUE(log.Contains("gives no slots; no element views are built.")) << ::testing::PrintToString(log.Messages());
    EXPECT_EQ(list->GetEntryAtSlot(0), nullptr);
    RunFrames(2);  // recycling has nothing to do and does not fail
}

INSTANTIATE_TEST_SUITE_P(Cases, BadGeometryTests,
                         ::testing::Values(BadGeometryCase{"ZeroElementHeight", 500.0f, {200.0f, 0.0f}},
                                           BadGeometryCase{"ZeroViewport", 0.0f, {200.0f, 100.0f}}),
                         [](const auto& each) { return each.param.name; });

// A static list has no spare views and no -1 entries: three entries make exactly three views, and
// a fourth makes it build the set again.
TEST_F(ListTest, AStaticListShowsOneViewPerEntryAndRegeneratesWhenTheCountChanges) {
    MakeList(500.0f).staticList = true;
    Activate();
    list->SetValue(Numbers(3));
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
    list->SetValue(Numbers(4));
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
}

// The spare row above the first slot row accounts for the two leading -1 values, and the last row
// holds entries 6 and 7.
TEST_F(ListTest, AHorizontalGridFillsRowsAcrossTheAxis) {
    auto& made = MakeList(300.0f, Mode::Vertical, {100.0f, 100.0f});
    made.grid = true;
    Activate();
    list->SetValue(Numbers(40));
    // Two cells across 200, 3 rows visible: (3 + 2) rows of 2 views.
    EXPECT_EQ(list->SecondarySize(), 2);
    EXPECT_EQ(list->Elements().size(), 10u);
    EXPECT_EQ(Shown(), (std::vector<int>{-1, -1, 0, 1, 2, 3, 4, 5, 6, 7}));
    // Views 2 and 3 show entries 0 and 1. The right edge of one meets the left edge of the other,
    // half a cell of 50 from each centre.
    EXPECT_FLOAT_EQ(list->Elements()[2]->GetTransform().Position().x + 50.0f,
                    list->Elements()[3]->GetTransform().Position().x - 50.0f);
}

// Where an entry's view stands, however many views wait beyond the visible slots.
TEST_F(ListTest, AnEntrysLocalPlaceIsWhereItsViewStands) {
    // Extra views shift which view holds which entry, so the computed place must not depend on how
    // many there are.
    for (const int extra : {0, 1, 3}) {
        SCOPED_TRACE("additionalVisibleElements " + std::to_string(extra));
        MakeList(500.0f).additionalVisibleElements = extra;
        Activate();
        list->SetValue(Numbers(100));
        list->ScrollTo(10, 1, false);
        RunFrames(1);
        int checked = 0;
        for (const auto& view : list->Elements()) {
            const int entry = dynamic_cast<NumberView&>(*view).shown;
            // A view without an entry has no index to ask about.
            if (entry < 0) continue;
            // The computed place is in the list's own space, so the view's world position is
            // converted before the two are compared.
            const glm::vec3 local = listObject->GetTransform().InverseTransformPoint(view->GetTransform().Position());
            EXPECT_NEAR(list->GetLocalPositionForElementAtIndex(entry).y, local.y, 1e-3) << "entry " << entry;
            ++checked;
        }
        // Without this the test would pass even if the loop skipped all views; the five visible
        // slots alone must be compared.
        EXPECT_GT(checked, 4);
        // Removed at once, so that the list of the next round does not share the scene with this
        // one.
        Engine::Object::DestroyImmediate(listObject);
    }
}

// Entry 2 stands on slot 2 at first. After scrolling to entry 10 it lies above the window, so the
// marker waits at slot 0; entry 40 lies below the window and waits at slot 4.
TEST_F(ListTest, AnAnchorFollowsItsEntryAndWaitsAtTheEndSlots) {
    MakeList(500.0f);
    Activate();
    list->SetValue(Numbers(100));
    auto marker = Engine::GameObject::Create("Marker");
    auto anchor = marker->AddComponent<Halvoran::UI::Lists::ScrollableListAnchor>();
    anchor->SetAt(list, 2);
    RunFrames(1);
    EXPECT_FLOAT_EQ(marker->GetTransform().Position().y, list->GetSlotPosition(2).y);
    list->ScrollTo(10, 0, false);
    RunFrames(1);
    EXPECT_FLOAT_EQ(marker->GetTransform().Position().y, list->GetSlotPosition(0).y);
    list->ScrollTo(0, 0, false);
    // This overload changes just the entry and keeps the list given before.
    anchor->SetAt(40);
    RunFrames(1);
    EXPECT_FLOAT_EQ(marker->GetTransform().Position().y, list->GetSlotPosition(4).y);
}

}  // namespace
}  // namespace ListTests
