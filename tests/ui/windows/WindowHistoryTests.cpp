/*
 * Runs two standard windows through shows and hides and checks how the hierarchy's history reacts.
 * SetUp makes A and B and subscribes to their events and to the history transitions. Each test
 * then starts a call, may run a frame or two to look at the middle of a transition, and lets
 * Settle carry it to the end. The order of the journal is compared as a whole in many tests, so a
 * change in when an event is raised shows up there even if the final state is the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ui/elements/UICallArgs.h"
#include "ui/windows/StandardWindow.h"
#include "ui/windows/WindowTestSupport.h"

namespace WindowTests {
namespace {

using Halvoran::UI::IHistoryTrigger;
using Halvoran::UI::StandardWindow;
using Strings = std::vector<std::string>;

// Two history windows, A shown first; the journal holds their events and the history
// transitions as "A WillShow", "A Hidden", "history B>A" ...
class WindowHistoryTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        a = Make<StandardWindow>("A");
        b = Make<StandardWindow>("B");
        for (auto* window : {a.Get(), b.Get()}) {
            const std::string key = window->Key();
            // The key is captured by value because the local string ends with this pass of the
            // loop, while the callback runs much later.
            subscriptions.push_back(window->WillShow().Subscribe([this, key] { journal.push_back(key + " WillShow"); }));
            subscriptions.push_back(window->Shown().Subscribe([this, key] { journal.push_back(key + " Shown"); }));
            subscriptions.push_back(window->WillHide().Subscribe([this, key] { journal.push_back(key + " WillHide"); }));
            subscriptions.push_back(window->Hidden().Subscribe([this, key] { journal.push_back(key + " Hidden"); }));
        }
        subscriptions.push_back(hierarchy->HistoryTransitionWillStart().Subscribe(
            [this](IHistoryTrigger* from, IHistoryTrigger* to) { journal.push_back("history " + Name(from) + ">" + Name(to)); }));
        subscriptions.push_back(hierarchy->HistoryTransitionEnded().Subscribe(
            [this](IHistoryTrigger* from, IHistoryTrigger* to) { journal.push_back("ended " + Name(from) + ">" + Name(to)); }));
    }
    void TearDown() override {
        // The callbacks write to the journal through this, so they are dropped before the base
        // fixture takes the hierarchy and the framework down.
        subscriptions.clear();
        WindowTest::TearDown();
    }

    // A transition can have no window on one side: the first show comes from null, and a hide
    // without hierarchy events goes to null.
    static std::string Name(IHistoryTrigger* window) { return window ? window->Key() : std::string("none"); }

    // Clearing the journal after A has settled lets a test compare only what the next call causes.
    void ShowA() {
        a->Show();
        Settle();
        journal.clear();
    }

    // Keys from the oldest window to the top one, so A followed by B reads as {"A", "B"}.
    Strings History() const {
        Strings keys;
        for (const auto& window : hierarchy->WindowsHistory()) keys.push_back(window->Key());
        return keys;
    }

    Engine::Ref<StandardWindow> a;
    Engine::Ref<StandardWindow> b;
    Strings journal;
    std::vector<Halvoran::ScopedSubscription> subscriptions;
};

TEST_F(WindowHistoryTest, TheFirstWindowStartsAndEndsTheHistoryAlone) {
    a->Show();
    Settle();
    EXPECT_EQ(journal, (Strings{"history none>A", "A WillShow", "ended none>A", "A Shown"}));
    EXPECT_EQ(History(), (Strings{"A"}));
    EXPECT_EQ(FocusedKey(), "A");
}

TEST_F(WindowHistoryTest, ANewWindowWaitsForTheTopToHide) {
    ShowA();
    b->Show();
    // Two frames of 1/16 s make 0.125 s, half of a 0.25 s transition, so A is caught in the middle
    // of its hide.
    Frames(2);
    EXPECT_TRUE(a->IsHiding());
    EXPECT_FALSE(b->IsShowing());
    Settle();
    // The history transition spans both windows: it starts before A begins to hide and ends just
    // before B reports itself shown.
    EXPECT_EQ(journal, (Strings{"history A>B", "A WillHide", "A Hidden", "B WillShow", "ended A>B", "B Shown"}));
    EXPECT_EQ(History(), (Strings{"A", "B"}));
    EXPECT_TRUE(a->IsHidden());
    EXPECT_TRUE(b->IsVisible());
    EXPECT_EQ(TakeLines("will hide triggering show"),
              (Strings{"[ui] Window 'A' -- 'will hide triggering show of window  B.'."}));
}

TEST_F(WindowHistoryTest, SimultaneousWindowsHideAndShowTogether) {
    a->supportsSimultaneousTransition = true;
    b->supportsSimultaneousTransition = true;
    ShowA();
    b->Show();
    // One frame is enough to tell the two modes apart, since B is already showing while A is still
    // hiding.
    Frames(1);
    EXPECT_TRUE(a->IsHiding());
    EXPECT_TRUE(b->IsShowing());
    Settle();
    EXPECT_TRUE(a->IsHidden());
    EXPECT_TRUE(b->IsVisible());
    EXPECT_EQ(History(), (Strings{"A", "B"}));
    // The history transition ends before the new window reports itself shown.
    EXPECT_EQ(journal.front(), "history A>B");
    EXPECT_EQ(journal.back(), "B Shown");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "ended A>B"), 1);
}

TEST_F(WindowHistoryTest, OneWindowWithoutTheFlagMakesTheTransitionSequential) {
    // Just A gets the flag, and B keeps its default. The same single frame as in the simultaneous
    // case now finds B still waiting.
    a->supportsSimultaneousTransition = true;
    ShowA();
    b->Show();
    Frames(1);
    EXPECT_TRUE(a->IsHiding());
    EXPECT_FALSE(b->IsShowing());
    Settle();
    EXPECT_TRUE(b->IsVisible());
}

TEST_F(WindowHistoryTest, HidingTheTopBringsTheWindowBelowBackAfterTheHide) {
    ShowA();
    b->Show();
    Settle();
    journal.clear();

    b->Hide();
    Frames(2);
    EXPECT_TRUE(b->IsHiding());
    EXPECT_TRUE(a->IsHidden());
    Settle();
    // The history announces B>A as soon as B starts to hide, yet A does not start to show until B
    // is hidden. Here the window's WillHide comes before the history line, the reverse of a show.
    EXPECT_EQ(journal, (Strings{"B WillHide", "history B>A", "B Hidden", "A WillShow", "ended B>A", "A Shown"}));
    EXPECT_EQ(History(), (Strings{"A"}));
    EXPECT_TRUE(a->IsVisible());
    EXPECT_TRUE(a->IsEnabled());
    EXPECT_EQ(FocusedKey(), "A");
}

TEST_F(WindowHistoryTest, HidingTheTopOfSimultaneousWindowsShowsTheOneBelowDuringTheHide) {
    a->supportsSimultaneousTransition = true;
    b->supportsSimultaneousTransition = true;
    ShowA();
    b->Show();
    Settle();

    // With the flag on both windows, A comes back while B is still leaving, instead of after "B
    // Hidden" as in the sequential case.
    b->Hide();
    Frames(1);
    EXPECT_TRUE(b->IsHiding());
    EXPECT_TRUE(a->IsShowing());
    Settle();
    EXPECT_TRUE(a->IsVisible());
    EXPECT_TRUE(b->IsHidden());
    EXPECT_EQ(History(), (Strings{"A"}));
}

TEST_F(WindowHistoryTest, AHideWithoutHierarchyEventsLeavesTheWindowBelowAlone) {
    ShowA();
    b->Show();
    Settle();
    journal.clear();

    auto args = std::make_shared<Halvoran::UI::Internal::HideCallArgs>();
    // With the flag off, B still leaves the history, but A is not shown again: it stays hidden
    // although it is the last entry left.
    args->TriggerHierarchyEvents = false;
    b->Hide(args);
    Settle();
    EXPECT_TRUE(b->IsHidden());
    EXPECT_TRUE(a->IsHidden());
    EXPECT_EQ(History(), (Strings{"A"}));
    EXPECT_EQ(journal, (Strings{"B WillHide", "history B>none", "ended B>none", "B Hidden"}));
    // The transition it started ends with it, so the next one is announced again.
    EXPECT_FALSE(hierarchy->IsHistoryInTransition());
}

TEST_F(WindowHistoryTest, AHideWithoutTransitionReactsWhenItEnds) {
    ShowA();
    b->Show();
    Settle();
    journal.clear();

    // No frame runs between this call and the check, so these four entries are raised inside the
    // call itself. A's own show still needs the frames of Settle.
    b->HideWithoutTransition();
    // The history reacts before the hide reports itself done.
    EXPECT_EQ(journal, (Strings{"B WillHide", "history B>A", "A WillShow", "B Hidden"}));
    Settle();
    EXPECT_TRUE(a->IsVisible());
    EXPECT_EQ(History(), (Strings{"A"}));
}

TEST_F(WindowHistoryTest, ClearHistoryWhenShownLeavesOnlyTheNewWindow) {
    ShowA();
    auto args = std::make_shared<Halvoran::UI::Internal::ShowCallArgs>();
    // A was in the history when B was shown. After the show B is at position 0 and A, no longer
    // listed, gives -1.
    args->ClearHistoryWhenShown = true;
    b->Show(args);
    Settle();
    EXPECT_EQ(History(), (Strings{"B"}));
    EXPECT_EQ(hierarchy->GetHistoryPosition(*b), 0);
    EXPECT_EQ(hierarchy->GetHistoryPosition(*a), -1);
}

}  // namespace
}  // namespace WindowTests
