/*
 * Drives a plain element through show, hide, enable and disable calls and compares what it did
 * with exact lists of event, callback and step texts. The fixture's journal collects lifecycle
 * events and callback results in the order they happen, while the log holds the step lines, so
 * most tests empty one or both before the action they measure. Locking the hierarchy's command
 * worker freezes queued calls for inspection, and unlocking it lets them run. Time passes only
 * when a test runs frames, so a check made without frames in between shows what a call did before
 * it returned. Parameterized suites cover the combinations: which calls may interrupt, how queued
 * calls collapse, and how transition times are limited.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/CaseNames.h"
#include "ui/effects/EffectGroup.h"
#include "ui/elements/ElementTestSupport.h"
#include "ui/elements/UICallArgs.h"

namespace ElementTests {
namespace {

using Halvoran::UI::Internal::EnableCallArgs;
using Halvoran::UI::Internal::HideCallArgs;
using Halvoran::UI::Internal::ShowCallArgs;

// Running a callback list uses it up: the second OnSuccessCallback finds nothing to run, so the
// count stays at 1. Success does not mark the record as terminated; only Terminate does, and
// repeating it neither clears the flag nor reports the failure again.
TEST(UICallArgsTest, EachCallbackListRunsOnceAndATerminationFailsOnce) {
    ShowCallArgs args;
    int successes = 0;
    int failures = 0;
    args.SuccessCallback().Add([&] { ++successes; });
    args.FailCallback().Add([&] { ++failures; });
    args.OnSuccessCallback();
    args.OnSuccessCallback();
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(args.IsTerminated());
    args.Terminate();
    args.Terminate();
    EXPECT_TRUE(args.IsTerminated());
    EXPECT_EQ(failures, 1);

    // A fail callback that terminates its own record does not run twice.
    HideCallArgs hide;
    int hideFailures = 0;
    // The callback re-enters Terminate while the first Terminate is still running. The record must
    // therefore count the failure as delivered before it calls out, or this would recurse without
    // end.
    hide.FailCallback().Add([&] {
        ++hideFailures;
        hide.Terminate();
    });
    hide.Terminate();
    EXPECT_EQ(hideFailures, 1);
}

// Calls built from plain callbacks rely on these values. OverrideCall starts as true, which lets a
// hide break into a running show unless the caller turns it off.
TEST(UICallArgsTest, NewRecordsHaveTheirDefaults) {
    const ShowCallArgs show;
    EXPECT_TRUE(show.OverrideCall);
    EXPECT_FALSE(show.SkipQueue || show.SkipTransition || show.CausedCallOverride || show.ClearHistoryWhenShown);
    const HideCallArgs hide;
    EXPECT_TRUE(hide.OverrideCall);
    EXPECT_TRUE(hide.TriggerHierarchyEvents);
    EXPECT_FALSE(hide.unfocusAtStart);
    EXPECT_EQ(hide.callType, Halvoran::UI::Internal::CallType::Manual);
    const EnableCallArgs enable;
    EXPECT_EQ(enable.CallType, Halvoran::UI::Internal::EnableCallType::Manual);
    EXPECT_FALSE(enable.OverrideHierarchyLock);
}

using UIElementTest = ElementTest;

// Follows one show through its three stages: registered while the queue is locked, showing once it
// is unlocked, visible and enabled when the transition ends.
TEST_F(UIElementTest, AShowGoesThroughTheQueueAndEndsShownThenEnabled) {
    auto element = Make("A");
    EXPECT_TRUE(element->IsHidden());
    EXPECT_FALSE(element->GetGameObject().ActiveSelf());
    // Drops whatever creation logged, so that the next TakeSteps returns only the lines of the
    // show.
    TakeSteps("A");

    hierarchy->CommandWorker().Lock();
    element->Show(Ok("show"), Failed("show"));
    EXPECT_TRUE(element->IsRegisteredInShowQueue());
    EXPECT_TRUE(TakeJournal().empty()) << "the locked queue holds the call";
    EXPECT_EQ(TakeSteps("A"), (Strings{"Public show call requested", "Internal show call",
                                       "Show call will be registered in the queue"}));

    // Unlocking runs the waiting call before it returns; the checks below pass without a frame in
    // between.
    hierarchy->CommandWorker().Unlock();
    EXPECT_FALSE(element->IsRegisteredInShowQueue());
    EXPECT_TRUE(element->IsShowing());
    EXPECT_TRUE(element->GetGameObject().ActiveSelf());
    EXPECT_EQ(TakeJournal(), Strings{"A WillShow"});
    // TakeSteps cuts one full stop from the end of a message, so a text that still ends with one
    // here was logged with two.
    EXPECT_EQ(TakeSteps("A"),
              (Strings{"Show execution will be invoked.", "Show execution will start with transition."}));

    // Two frames of 1/16 s make 0.125 s, half of the transition. Settle then adds twelve frames,
    // or 0.75 s, well past its end.
    Frames(2);
    EXPECT_TRUE(element->IsShowing()) << "the transition takes 0.25 s";
    Settle();
    EXPECT_TRUE(element->IsVisible());
    EXPECT_TRUE(element->IsEnabled());
    EXPECT_FALSE(element->IsHidden() || element->IsShowing());
    // The order is part of the contract: Shown is raised before the success callback, and the
    // element is enabled only after that callback has run.
    EXPECT_EQ(TakeJournal(), (Strings{"A Shown", "show ok", "A Enabled"}));
    EXPECT_EQ(TakeSteps("A"), (Strings{"Show succeeded", "Enable requested. Is enabled: False"}));
}

// No frame is run here: with nothing ahead of it, the queue starts the call inside Show itself.
// Only the start is immediate, as the element is still showing afterwards.
TEST_F(UIElementTest, AnIdleQueueStartsTheShowBeforeTheCallReturns) {
    auto element = Make("A");
    element->Show();
    EXPECT_EQ(TakeJournal(), Strings{"A WillShow"});
    EXPECT_TRUE(element->IsShowing());
}

// The queue is locked first, so a call that went through it would stall and leave the journal
// empty. In the hide, Disabled comes between WillHide and Hidden, so listeners see the element
// disabled before it is gone.
TEST_F(UIElementTest, ShowAndHideWithoutTransitionCompleteWithinTheCall) {
    auto element = Make("A");
    hierarchy->CommandWorker().Lock();
    element->ShowWithoutTransition(Ok("show"), Failed("show"));
    EXPECT_EQ(TakeJournal(), (Strings{"A WillShow", "A Shown", "show ok", "A Enabled"}));
    EXPECT_TRUE(element->IsVisible());
    element->HideWithoutTransition(Ok("hide"), Failed("hide"));
    EXPECT_EQ(TakeJournal(), (Strings{"A WillHide", "A Disabled", "A Hidden", "hide ok"}));
    EXPECT_TRUE(element->IsHidden());
    EXPECT_FALSE(element->GetGameObject().ActiveSelf());
    EXPECT_TRUE(hierarchy->CommandWorker().Tasks().empty()) << "neither call touched the queue";
    // The depth is still the test's own single lock, so neither call left a lock behind or
    // released one it did not take.
    EXPECT_EQ(hierarchy->CommandWorker().LockDepth(), 1);
    hierarchy->CommandWorker().Unlock();
}

// A hide that interrupts a show fails the show's callback right away, after WillHide. The journal
// has no Disabled line, unlike the hide of a fully shown element, because the show never got as
// far as enabling A.
TEST_F(UIElementTest, AHideInterruptsARunningShowAndHoldsTheQueueUntilItEnds) {
    auto element = Make("A");
    auto other = Make("B");
    element->Show(Ok("show"), Failed("show"));
    Frames(2);
    TakeJournal();
    TakeSteps("A");

    element->Hide(Ok("hide"), Failed("hide"));
    EXPECT_EQ(TakeJournal(), (Strings{"A WillHide", "show failed"}));
    EXPECT_TRUE(element->IsHiding());
    // The lock belongs to the running hide, since the test takes none itself. It is what keeps B
    // waiting below, and it is gone once A is hidden.
    EXPECT_EQ(hierarchy->CommandWorker().LockDepth(), 1);
    const Strings steps = TakeSteps("A");
    EXPECT_EQ(steps.at(2), "Hide call will invoke immediately because SkipQueue: False | Showing & Override: True");

    other->Show(Ok("B show"), Failed("B show"));
    EXPECT_TRUE(other->IsRegisteredInShowQueue()) << "the locked queue holds B";
    Settle();
    EXPECT_TRUE(element->IsHidden());
    EXPECT_EQ(hierarchy->CommandWorker().LockDepth(), 0);
    // B's WillShow comes after A's hide callback, so the next call starts only when the running
    // one has reported its end. Twelve frames are enough for both transitions of four.
    EXPECT_EQ(TakeJournal(), (Strings{"A Hidden", "hide ok", "B WillShow", "B Shown", "B show ok", "B Enabled"}));
}

// One row of the decision whether a call opposite to the running transition starts at once or
// waits in the queue.
struct RoadCase {
    const char* name;
    bool showing;        // else hiding
    bool override;       // the new call's OverrideCall
    bool queuedForIt;    // another call of the element waits
    // The expected result. False means the call must be registered in the queue instead; the test
    // checks both sides, so a call that is neither running nor registered fails it.
    bool runsAtOnce;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const RoadCase& c, std::ostream* out) { *out << c.name; }

class UIElementRoadTest : public ElementTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(UIElementRoadTest, AnOppositeCallRunsAtOnceOnlyWhenItMayInterruptAndNothingWaits) {
    const RoadCase& road = GetParam();
    auto element = Make("A");
    if (road.showing) {
        element->Show();
    } else {
        // Only a visible element can start to hide, so it is shown without a transition first.
        element->ShowWithoutTransition();
        element->Hide();
    }
    // One frame of the four keeps the transition running, and the two assertions stop the test if
    // the starting state is not the one the case describes.
    Frames(1);
    ASSERT_EQ(element->IsShowing(), road.showing);
    ASSERT_EQ(element->IsHiding(), !road.showing);
    // Keeps a queued call in the queue until the checks have read its registration; an idle queue
    // could run it straight away.
    hierarchy->CommandWorker().Lock();
    if (road.queuedForIt) {
        // A call of the element that waits behind the locked queue.
        if (road.showing) {
            auto first = std::make_shared<HideCallArgs>();
            // Without override the call cannot interrupt the running show, so it is certain to
            // wait and to become the waiting call the case needs.
            first->OverrideCall = false;
            element->Hide(first);
        } else {
            auto first = std::make_shared<ShowCallArgs>();
            first->OverrideCall = false;
            element->Show(first);
        }
    }
    const bool waitsBefore = hierarchy->HasTasksForElement(*element);
    ASSERT_EQ(waitsBefore, road.queuedForIt);
    if (road.showing) {
        auto args = std::make_shared<HideCallArgs>();
        args->OverrideCall = road.override;
        element->Hide(args);
    } else {
        auto args = std::make_shared<ShowCallArgs>();
        args->OverrideCall = road.override;
        element->Show(args);
    }
    // The new call runs opposite to the first transition, so a case that starts with a show looks
    // at the hiding state and the hide queue, and the other way round.
    EXPECT_EQ(road.showing ? element->IsHiding() : element->IsShowing(), road.runsAtOnce);
    EXPECT_EQ(road.showing ? element->IsRegisteredInHideQueue() : element->IsRegisteredInShowQueue(), !road.runsAtOnce);
    while (hierarchy->CommandWorker().IsLocked()) hierarchy->CommandWorker().Unlock();
    Settle();
}

// In the last case the second hide has OverrideCall set and a show is running, which alone would
// let it interrupt. The first hide is still waiting, though, so the second is registered behind it
// and the calls of one element keep their order.
INSTANTIATE_TEST_SUITE_P(
    Roads, UIElementRoadTest,
    ::testing::Values(RoadCase{"hideInterruptsAShow", true, true, false, true},
                      RoadCase{"showInterruptsAHide", false, true, false, true},
                      RoadCase{"showWithoutOverrideIsQueued", false, false, false, false},
                      RoadCase{"hideWithoutOverrideIsQueued", true, false, false, false},
                      RoadCase{"aWaitingCallOfTheElementQueuesTheHide", true, true, true, false}),
    TestSupport::NameField());

// Being visible is not checked when the call is made but when it runs. The queue is idle, so that
// happens within Show, and the failure is in the journal at once.
TEST_F(UIElementTest, AShowOfAVisibleElementIsQueuedAndFailsOnceWhenItRuns) {
    auto element = Make("A");
    element->ShowWithoutTransition();
    TakeJournal();
    TakeSteps("A");
    element->Show(Ok("again"), Failed("again"));
    EXPECT_EQ(TakeJournal(), Strings{"again failed"});
    const Strings steps = TakeSteps("A");
    EXPECT_NE(std::find(steps.begin(), steps.end(), "Show invoke aborted, because IsShowing False | IsVisible True."),
              steps.end());
    EXPECT_TRUE(element->IsVisible());
    // Time passes to show that the refused call leaves nothing behind: no second failure and no
    // late event.
    Settle();
    EXPECT_TRUE(TakeJournal().empty());
}

// The counterpart for hiding: a new element starts hidden, so the hide is aborted when it runs,
// without WillHide or Hidden being raised.
TEST_F(UIElementTest, AHideOfAHiddenElementFailsOnce) {
    auto element = Make("A");
    TakeSteps("A");
    element->Hide(Ok("hide"), Failed("hide"));
    EXPECT_EQ(TakeJournal(), Strings{"hide failed"});
    const Strings steps = TakeSteps("A");
    EXPECT_NE(std::find(steps.begin(), steps.end(), "Hide invoke aborted, because IsHiding False | IsHidden True."),
              steps.end());
}

// Calls queued behind a locked queue and what became of each when it ran.
struct QueueCase {
    const char* name;
    // "show A", "hide B", ... in call order; A and B start as given.
    std::vector<std::string> calls;
    // B has no such flag, so it starts hidden in each case.
    bool aVisible;
    // The callback lines in the order they came, such as "show A #1 failed": the call, its
    // position counted from 1, and its result.
    Strings ends;
    bool aVisibleAfter;
    bool bVisibleAfter;
};

void PrintTo(const QueueCase& c, std::ostream* out) { *out << c.name; }

class UIElementQueueTest : public ElementTest, public ::testing::WithParamInterface<QueueCase> {};

// Each call must end in exactly one callback, and afterwards no registration or task may remain.
// The position in the name tells repeated calls apart, so three "show A" calls give three
// different lines.
TEST_P(UIElementQueueTest, QueuedCallsRunOrEndAsFailedButNeverHang) {
    const QueueCase& c = GetParam();
    auto a = Make("A");
    auto b = Make("B");
    if (c.aVisible) a->ShowWithoutTransition();
    TakeJournal();
    hierarchy->CommandWorker().Lock();
    int index = 0;
    for (const auto& call : c.calls) {
        const std::string name = call + " #" + std::to_string(++index);
        // The last letter picks the element and the prefix picks the method, so a call text has to
        // keep the form "show A" or "hide B".
        auto& target = call.back() == 'A' ? a : b;
        if (call.rfind("show", 0) == 0)
            target->Show(Ok(name), Failed(name));
        else
            target->Hide(Ok(name), Failed(name));
    }
    hierarchy->CommandWorker().Unlock();
    // Three transitions one after the other.
    Frames(40);
    Strings ends;
    // Keeps the lines written by the callbacks and drops events such as "A Shown", as the cases
    // list only how the calls ended.
    for (const auto& line : TakeJournal())
        if (line.find(" ok") != std::string::npos || line.find(" failed") != std::string::npos) ends.push_back(line);
    EXPECT_EQ(ends, c.ends);
    EXPECT_EQ(a->IsVisible(), c.aVisibleAfter);
    EXPECT_EQ(b->IsVisible(), c.bVisibleAfter);
    for (const auto* element : {a.Get(), b.Get()}) {
        EXPECT_FALSE(element->IsRegisteredInShowQueue());
        EXPECT_FALSE(element->IsRegisteredInHideQueue());
    }
    EXPECT_TRUE(hierarchy->CommandWorker().Tasks().empty());
}

// Only neighbouring calls of one element affect each other. A show followed directly by a hide
// fails both and leaves A hidden, and of three shows in a row only the last one runs. With B's
// show in between, nothing is dropped: the second show of A waits its turn, finds A visible by
// then and fails last, while a hide of A in that place runs normally.
INSTANTIATE_TEST_SUITE_P(
    Queues, UIElementQueueTest,
    ::testing::Values(
        QueueCase{"aShowAndAHideCancelOut", {"show A", "hide A"}, false, {"show A #1 failed", "hide A #2 failed"},
                  false, false},
        QueueCase{"aHideAndAShowCancelOut", {"hide A", "show A"}, true, {"hide A #1 failed", "show A #2 failed"},
                  true, false},
        QueueCase{"aRepetitionOfOneElementKeepsTheLastCall",
                  {"show A", "show A", "show A"},
                  false,
                  {"show A #1 failed", "show A #2 failed", "show A #3 ok"},
                  true,
                  false},
        QueueCase{"aRepetitionAroundAnotherElementKeepsItsCall",
                  {"show A", "show B", "show A"},
                  false,
                  {"show A #1 ok", "show B #2 ok", "show A #3 failed"},
                  true,
                  true},
        QueueCase{"callsOfTwoElementsRunInTurn", {"show A", "show B", "hide A"}, false,
                  {"show A #1 ok", "show B #2 ok", "hide A #3 ok"}, false, true}),
    TestSupport::NameField());

TEST_F(UIElementTest, ACancelledRequestEndsAsFailedAndLeavesTheQueue) {
    auto element = Make("A");
    element->ShowWithoutTransition();
    hierarchy->CommandWorker().Lock();
    element->Hide(Ok("hide"), Failed("hide"));
    EXPECT_TRUE(element->IsRegisteredInHideQueue());
    TakeJournal();
    // Cancelling works by kind as well as by element. The hide survives this call, and only
    // CancelHideRequest removes it and runs its fail callback, while the queue is still locked.
    hierarchy->CancelShowRequest(*element);
    EXPECT_TRUE(element->IsRegisteredInHideQueue()) << "only the element's shows were cancelled";
    hierarchy->CancelHideRequest(*element);
    EXPECT_FALSE(element->IsRegisteredInHideQueue());
    EXPECT_EQ(TakeJournal(), Strings{"hide failed"});
    hierarchy->CommandWorker().Unlock();
    Settle();
    EXPECT_TRUE(element->IsVisible());
    EXPECT_TRUE(TakeJournal().empty());
}

// The test keeps the record it passed in, so it can terminate the call from outside. The failure
// is reported at that moment, and when the queue is unlocked it passes over the dead call, raises
// no WillShow for A and goes on to B.
TEST_F(UIElementTest, ACallTerminatedWhileItWaitsDoesNotHoldTheQueue) {
    auto a = Make("A");
    auto b = Make("B");
    hierarchy->CommandWorker().Lock();
    auto args = std::make_shared<ShowCallArgs>();
    args->FailCallback().Add(Failed("A show"));
    a->Show(args);
    b->Show(Ok("B show"), Failed("B show"));
    args->Terminate();
    hierarchy->CommandWorker().Unlock();
    Settle();
    EXPECT_EQ(TakeJournal(), (Strings{"A show failed", "B WillShow", "B Shown", "B show ok", "B Enabled"}));
    EXPECT_TRUE(a->IsHidden());
    EXPECT_FALSE(a->IsRegisteredInShowQueue());
    EXPECT_FALSE(hierarchy->CommandWorker().CurrentTask());
}

// A second show during a running one is refused at once and not queued: "twin failed" comes before
// "A Shown", and the first call still ends normally.
TEST_F(UIElementTest, ATwinOfTheRunningCallIsRefusedAsFailed) {
    auto element = Make("A");
    element->Show(Ok("first"), Failed("first"));
    element->Show(Ok("twin"), Failed("twin"));
    EXPECT_FALSE(element->IsRegisteredInShowQueue());
    Settle();
    EXPECT_EQ(TakeJournal(), (Strings{"A WillShow", "twin failed", "A Shown", "first ok", "A Enabled"}));
}

TEST_F(UIElementTest, ACallThatNeedsAHierarchyFailsWithAnErrorOnAnUnboundElement) {
    auto element = Make("Loose", false);
    element->Show(Ok("show"), Failed("show"));
    EXPECT_EQ(TakeJournal(), Strings{"show failed"});
    // The log is read directly because the element reports an error here, and TakeSteps would
    // clear the log for later counts.
    EXPECT_EQ(log_.Count(Engine::LogType::Error,
                         "[ui] 'Loose' - Show call failed, because the element is not bound to a hierarchy."),
              1);
    EXPECT_TRUE(element->IsHidden());

    // Without the queue it needs no hierarchy.
    element->ShowWithoutTransition(Ok("now"), Failed("now"));
    EXPECT_TRUE(element->IsVisible());
    // Even a visible element cannot hide through the queue without a hierarchy, so the call fails
    // and the element stays as it was.
    element->Hide(Ok("hide"), Failed("hide"));
    EXPECT_EQ(log_.Count(Engine::LogType::Error,
                         "[ui] 'Loose' - Hide call failed, because the element is not bound to a hierarchy."),
              1);
    EXPECT_TRUE(element->IsVisible());
}

// SkipQueue is set so that the queue cannot be what stops the call; only the terminate flag is
// left to do it. Show, InvokeShow and Enable are each called directly, as each has to test the
// flag for itself.
TEST_F(UIElementTest, ATerminatedRecordChangesNothingAtAnyStep) {
    auto element = Make("A");
    TakeJournal();
    auto show = std::make_shared<ShowCallArgs>();
    show->Terminate();
    show->SkipQueue = true;
    element->Show(show);
    element->InvokeShow(show);
    auto enable = std::make_shared<EnableCallArgs>();
    enable->Terminate();
    element->Enable(enable);
    EXPECT_TRUE(element->IsHidden());
    EXPECT_FALSE(element->IsEnabled());
    EXPECT_TRUE(TakeJournal().empty());
    const Strings steps = TakeSteps("A");
    // The first two lines come from Show and the third from InvokeShow. "Public show call
    // requested" is absent because passing a record skips the callback overload that logs it, and
    // the refused Enable logs no step.
    EXPECT_EQ(steps, (Strings{"Internal show call", "Show call aborted, because of args termiate flag.",
                              "Show invoke aborted, because of args terminate flag."}));
}

// The first three values are set on the element; the expected ones are what its getters and its
// effect group must report.
struct TimeCase {
    const char* name;
    float show;
    float hide;
    bool equal;
    float expectedShow;
    float expectedHide;
};

void PrintTo(const TimeCase& c, std::ostream* out) { *out << c.name; }

class UIElementTimeTest : public ElementTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(UIElementTimeTest, TransitionTimesHaveAFloorAndTheHideMayFollowTheShow) {
    const TimeCase& c = GetParam();
    auto element = Make("A");
    element->showTransitionTime = c.show;
    element->hideTransitionTime = c.hide;
    element->equalTransitionTime = c.equal;
    EXPECT_FLOAT_EQ(element->ShowTransitionTime(), c.expectedShow);
    EXPECT_FLOAT_EQ(element->HideTransitionTime(), c.expectedHide);
    element->Show();
    // The effect group has to hold the limited time once the show has started, not the raw field,
    // since a getter alone would not prove that the transition uses it.
    EXPECT_FLOAT_EQ(element->EffectGroup()->ShowTransitionTime(), c.expectedShow);
    // The longest time in the cases is 0.5 s, or eight frames, so twelve frames end the show
    // before the hide begins.
    Settle();
    element->Hide();
    EXPECT_FLOAT_EQ(element->EffectGroup()->HideTransitionTime(), c.expectedHide);
    Settle();
}

// With show -1 and hide 0.5 the floor raises only the show, to 0.05. With show 0.5, hide 0.1 and
// equal set, the hide time is ignored and both are 0.5; with equal off, the hide keeps its 0.1.
INSTANTIATE_TEST_SUITE_P(Times, UIElementTimeTest,
                         ::testing::Values(TimeCase{"defaults", 0.25F, 0.25F, true, 0.25F, 0.25F},
                                           TimeCase{"zeroPlaysTheFloor", 0.0F, 0.0F, false, 0.05F, 0.05F},
                                           TimeCase{"negativePlaysTheFloor", -1.0F, 0.5F, false, 0.05F, 0.5F},
                                           TimeCase{"equalIgnoresTheHideTime", 0.5F, 0.1F, true, 0.5F, 0.5F},
                                           TimeCase{"separateHideTime", 0.5F, 0.1F, false, 0.5F, 0.1F}),
                         TestSupport::NameField());

// The element is built by hand because visibleOnActivation and the listeners must be in place
// before TryInitialize, which Make would already have called.
TEST_F(UIElementTest, InitializationRunsOnceAndMayShowTheElementAtOnce) {
    auto object = Engine::GameObject::Create("A");
    auto element = object->AddComponent<TestElement>();
    element->visibleOnActivation = true;
    int initialized = 0;
    int deinitialized = 0;
    element->Initialized().Add([&] { ++initialized; });
    element->Deinitialized().Add([&] { ++deinitialized; });
    // Deinitializing before any initialization does nothing, so the count stays at 0 and the later
    // initialization still works.
    element->TryDeinitialize();
    EXPECT_EQ(deinitialized, 0);
    element->BindToHierarchy(*hierarchy, 5, false);
    EXPECT_EQ(element->GetGameObject().Layer(), 5);
    element->TryInitialize();
    element->TryInitialize();
    EXPECT_EQ(initialized, 1);
    // No frame has been run, so the show on activation completes inside TryInitialize, without a
    // transition.
    EXPECT_TRUE(element->IsVisible());
    EXPECT_TRUE(element->IsEnabled());
    EXPECT_TRUE(element->GetGameObject().ActiveSelf());
    element->TryDeinitialize();
    element->TryDeinitialize();
    EXPECT_EQ(deinitialized, 1);
    EXPECT_FALSE(element->IsInitialized());
}

// The overloads that take a record and the plain Enable follow different rules: the record form is
// refused during a hide but otherwise raises its event each time, even if the state does not
// change.
TEST_F(UIElementTest, EnableFollowsTheHideStateAndDisableAlwaysRaises) {
    auto element = Make("A");
    element->ShowWithoutTransition();
    element->Hide();
    ASSERT_TRUE(element->IsHiding());
    TakeJournal();
    element->Enable(std::make_shared<EnableCallArgs>());
    EXPECT_FALSE(element->IsEnabled()) << "a hiding element stays disabled";
    EXPECT_TRUE(TakeJournal().empty());
    // The hide has already disabled the element, yet Disabled is raised again, so listeners must
    // cope with repeats.
    element->Disable(std::make_shared<Halvoran::UI::Internal::DisableCallArgs>());
    EXPECT_EQ(TakeJournal(), Strings{"A Disabled"});
    Settle();
    // Once the hide has ended the refusal no longer applies, and even a hidden element can be
    // enabled. The second call repeats the event, while the plain Enable below sees that the
    // element is enabled and stays silent.
    element->Enable(std::make_shared<EnableCallArgs>());
    element->Enable(std::make_shared<EnableCallArgs>());
    EXPECT_EQ(TakeJournal(), (Strings{"A Hidden", "A Enabled", "A Enabled"})) << "only the public Enable filters";
    element->Enable();
    EXPECT_TRUE(TakeJournal().empty());
}

}  // namespace
}  // namespace ElementTests
