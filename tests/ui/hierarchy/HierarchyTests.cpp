/*
 * Exercises the window hierarchy directly: key registration, render order, focus stack, history,
 * modal lock, removal, drops and scene unload. The fixture creates and registers windows, the test
 * bodies call the hierarchy's steps one by one, and results are read back from its getters, the
 * log counts, the journal of callbacks and a static list of history reactions. That list is shared
 * by all history windows, so the fixture clears it before each test. Shows and hides that run over
 * several frames need Settle() or Frames() before their end state is checked; focus, render order
 * and history are checked right after the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/facade/ui/IHierarchyManagedWindow.h"
#include "framework/facade/ui/IHistoryTrigger.h"
#include "framework/framehost/WaitForWindow.h"
#include "platform/engine/SceneManager.h"
#include "support/CaseNames.h"
#include "ui/elements/ElementTestSupport.h"

namespace ElementTests {
namespace {

using Halvoran::UI::IHistoryTrigger;
using Halvoran::UI::IWindow;
using Halvoran::UI::Internal::HideCallArgs;
using Halvoran::UI::Internal::ShowCallArgs;

// A history window that tells the test how the history asked it to react.
class HistoryWindow : public TestWindow,
                      public virtual IHistoryTrigger,
                      public virtual Halvoran::UI::IHierarchyManagedWindow {
public:
    // Runs the continue callback within the same call, so a history show moves on without waiting
    // for this window to hide. The second callback is left unnamed and is not called.
    void ReactOnShowCall(IHistoryTrigger& newTopWindow, std::function<void()> continueTransitionCallback,
                         std::function<void()>) override {
        reactions.push_back(key + " makes way for " + newTopWindow.Key());
        if (continueTransitionCallback) continueTransitionCallback();
    }
    void ReactOnHideCall(IHistoryTrigger& prevTopWindow) override {
        reactions.push_back(key + " returns after " + prevTopWindow.Key());
    }
    bool SupportsSimultaneousTransition() const override { return false; }
    bool HidesWhenNextWindowShows() const override { return true; }
    // Hides past the command queue, because DropWindow keeps that queue locked until the drop is
    // over. The same callback is added to success and failure, so the caller hears back whichever
    // way the hide ends. With hierarchy events off, the drop triggers no history reaction.
    void DropInternal(std::function<void()> callback) override {
        auto args = std::make_shared<HideCallArgs>();
        args->SkipQueue = true;
        args->TriggerHierarchyEvents = false;
        args->SuccessCallback().Add(callback);
        args->FailCallback().Add(callback);
        Hide(args);
    }

    // Both reactions append here in call order, so an exchange between two windows can be compared
    // as one list.
    static inline std::vector<std::string> reactions;
};

class HierarchyTest : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        HistoryWindow::reactions.clear();
    }

    // The key is set before AddWindow, so that the hierarchy registers the window under it.
    // Binding and initialization come after the registration.
    Engine::Ref<HistoryWindow> MakeHistoryWindow(const std::string& key) {
        auto object = Engine::GameObject::Create(key);
        auto window = object->AddComponent<HistoryWindow>();
        window->key = key;
        hierarchy->AddWindow(*window);
        window->BindToHierarchy(*hierarchy, 5, false);
        window->TryInitialize();
        return window;
    }

    // Shows the window at once and places it in the render queue, as a window's show does.
    void ShowInQueue(TestWindow& window) {
        window.ShowWithoutTransition();
        hierarchy->UpdateRenderQueue(window);
    }

    // Lists the visible keys from back to front: with layers Hud 1, Page 2 and Modal 4 the result
    // is Hud, Page, Modal.
    Strings RenderOrder() const {
        Strings keys;
        for (const auto& window : hierarchy->VisibleWindows()) keys.push_back(window->Key());
        return keys;
    }
};

TEST_F(HierarchyTest, KeysAreCheckedAndWindowsFollowTheirKeyChanges) {
    EXPECT_FALSE(hierarchy->IsValidWindowKey(""));
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "[ui] A window key is null or empty."), 1);
    auto a = MakeWindow("A");
    // The check also covers uniqueness, so a key already in use gives false and logs an error.
    EXPECT_FALSE(hierarchy->IsValidWindowKey("A"));
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "[ui] A window with key A is already registered in hierarchy."), 1);
    auto b = MakeHistoryWindow("B");

    EXPECT_EQ(hierarchy->GetWindow("A").get(), static_cast<IWindow*>(a.Get()));
    EXPECT_EQ(hierarchy->GetWindow<HistoryWindow>(), b);
    // Key and type must both match. A is registered, but it is not a HistoryWindow, so the lookup
    // gives null.
    EXPECT_EQ(hierarchy->GetWindow<HistoryWindow>("A"), nullptr);
    // B counts here too, since HistoryWindow derives from TestWindow.
    EXPECT_EQ(hierarchy->GetWindows<TestWindow>().size(), 2U);
    EXPECT_EQ(hierarchy->GetWindows().size(), 2U);

    // A rename moves the registration: the old key finds nothing and the new one finds the same
    // window.
    a->Rename("C");
    EXPECT_EQ(hierarchy->GetWindow("A"), nullptr);
    EXPECT_EQ(hierarchy->GetWindow("C").get(), static_cast<IWindow*>(a.Get()));
    // C already belongs to the first window, so the hierarchy refuses the move and still finds
    // this one under B.
    b->Rename("C");
    EXPECT_EQ(hierarchy->GetWindow("C").get(), static_cast<IWindow*>(a.Get())) << "a taken key is not overwritten";
    EXPECT_EQ(hierarchy->GetWindow("B").get(), static_cast<IWindow*>(b.Get()));
}

struct RenderCase {
    const char* name;
    // key and render layer, in show order
    std::vector<std::pair<std::string, int>> shown;
    Strings order;
    // One entry per show, written key@index, with the index the window got at that moment. Later
    // shows can push it further: Modal (4), Hud (1), Page (2) give Modal@0, Hud@0, Page@1,
    // although Modal ends at index 2.
    Strings sorted;
};

// GoogleTest finds this function through the namespace of RenderCase, so it has to stay beside the
// type. A failing case is then printed by its name instead of its raw bytes.
void PrintTo(const RenderCase& c, std::ostream* out) { *out << c.name; }

class HierarchyRenderTest : public HierarchyTest, public ::testing::WithParamInterface<RenderCase> {};

TEST_P(HierarchyRenderTest, TheRenderQueueOrdersByLayerThenOffsetAndKeepsShowOrderForEqualKeys) {
    for (const auto& [key, layer] : GetParam().shown) {
        // The handle goes out of scope with each pass, while the window stays in the render queue
        // that is read after the loop.
        auto window = MakeWindow(key, layer);
        ShowInQueue(*window);
    }
    EXPECT_EQ(RenderOrder(), GetParam().order);
    EXPECT_EQ(hierarchy->sorted, GetParam().sorted);
}

// In the last case Top (5) takes index 0, A (2) is inserted before it at 0, and B (2) lands at 1,
// behind its equal A but still before Top. The final order is A, B, Top.
INSTANTIATE_TEST_SUITE_P(
    Orders, HierarchyRenderTest,
    ::testing::Values(RenderCase{"equalKeysInShowOrder", {{"A", 2}, {"B", 2}, {"C", 2}}, {"A", "B", "C"},
                                 {"A@0", "B@1", "C@2"}},
                      RenderCase{"higherLayersInFront",
                                 {{"Modal", 4}, {"Hud", 1}, {"Page", 2}},
                                 {"Hud", "Page", "Modal"},
                                 {"Modal@0", "Hud@0", "Page@1"}},
                      RenderCase{"aNewcomerGoesAfterItsEquals", {{"Top", 5}, {"A", 2}, {"B", 2}}, {"A", "B", "Top"},
                                 {"Top@0", "A@0", "B@1"}}),
    TestSupport::NameField());

TEST_F(HierarchyTest, AFocusedWindowMovesInFrontOfItsLayer) {
    auto a = MakeWindow("A");
    auto b = MakeWindow("B");
    ShowInQueue(*a);
    ShowInQueue(*b);
    hierarchy->Focus(*a);
    // A is already in the queue, so this second update moves it instead of adding it again: A, B
    // becomes B, A.
    hierarchy->UpdateRenderQueue(*a);
    EXPECT_EQ(RenderOrder(), (Strings{"B", "A"}));
    hierarchy->RemoveVisibleWindow(*a);
    EXPECT_EQ(RenderOrder(), Strings{"B"});
}

TEST_F(HierarchyTest, TheFocusStackKeepsHigherPowersOnTop) {
    auto page = MakeWindow("Page");
    auto modal = MakeWindow("Modal", 4, 4);
    auto other = MakeWindow("Other");
    hierarchy->Focus(*page);
    hierarchy->Focus(*modal);
    EXPECT_FALSE(page->IsFocused());
    EXPECT_TRUE(modal->IsFocused());
    // Other joins the stack although it gets no focus. Page was focused earlier, so once Modal
    // leaves, Other is on top and not Page.
    hierarchy->Focus(*other);
    EXPECT_FALSE(other->IsFocused()) << "it lands below the modal";
    EXPECT_EQ(hierarchy->CurrentFocusedWindow().get(), static_cast<Halvoran::UI::IFocusable*>(modal.Get()));
    hierarchy->Unfocus(*modal);
    EXPECT_TRUE(other->IsFocused());
    // Modal has already left the stack, so this call finds nothing to remove and logs a warning.
    hierarchy->Unfocus(*modal);
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "[ui] Window Modal send a request to un-focus itself, but it is "
                                                   "not present in the focus queue"),
              1);
}

TEST_F(HierarchyTest, HidingTheFocusedWindowNamesTheWindowExpectedNext) {
    // With nothing focused there is nothing to hide, and the result is null.
    EXPECT_EQ(hierarchy->HideCurrentFocusedWindow(), nullptr);
    auto a = MakeHistoryWindow("A");
    auto b = MakeHistoryWindow("B");
    auto popup = MakeWindow("Popup");
    // The loop uses TestWindow pointers, and the cast back to HistoryWindow below is valid because
    // both objects are of that type and TestWindow is a non-virtual base. The history then holds A
    // with B on top.
    for (auto* window : {static_cast<TestWindow*>(a.Get()), static_cast<TestWindow*>(b.Get())}) {
        window->ShowWithoutTransition();
        hierarchy->AddWindowToHistory(*static_cast<HistoryWindow*>(window));
    }
    // The focus order A, Popup, B puts Popup right below B. The focus stack alone would therefore
    // name Popup, so the answer A shows that the history goes first when its top is focused.
    hierarchy->Focus(*a);
    hierarchy->Focus(*popup);
    hierarchy->Focus(*b);
    // The history's top is focused: the history entry below it comes next.
    EXPECT_EQ(hierarchy->HideCurrentFocusedWindow()->Key(), "A");
    EXPECT_TRUE(b->IsHiding());
    Settle();
    hierarchy->Unfocus(*b);
    // Otherwise the focus stack's entry below the top.
    popup->ShowWithoutTransition();
    // Popup is not in the history, so the focus stack decides. With B gone and Popup on top, the
    // entry below is A.
    hierarchy->Focus(*popup);
    EXPECT_EQ(hierarchy->HideCurrentFocusedWindow()->Key(), "A");
    EXPECT_TRUE(popup->IsHiding());
    Settle();
}

TEST_F(HierarchyTest, EveryShowAndHideOfAFocusableWindowCountsAsAFocusTransition) {
    auto page = MakeWindow("Page");
    Strings events;
    hierarchy->WindowWillShow().Add([&](IWindow& window) { events.push_back("will show " + window.Key()); });
    hierarchy->WindowWillHide().Add([&](IWindow& window) { events.push_back("will hide " + window.Key()); });
    hierarchy->NotifyWindowWillShow(*page);
    hierarchy->NotifyWindowWillHide(*page);
    // The semaphore counts notifications, not windows: the show and the hide of the same Page make
    // 2, and each one needs its own ShowOrHideEnded.
    EXPECT_EQ(hierarchy->FocusTransitionSemaphore().Value(), 2);
    EXPECT_TRUE(hierarchy->IsInTransition());
    hierarchy->ShowOrHideEnded(*page);
    hierarchy->ShowOrHideEnded(*page);
    EXPECT_FALSE(hierarchy->IsFocusInTransition());
    // The log lines follow the single notifications as well, so two overlapping transitions give
    // two starts and two ends.
    EXPECT_EQ(log_.Count("[ui] Focus transition started."), 2);
    EXPECT_EQ(log_.Count("[ui] Focus transition ended."), 2);
    EXPECT_EQ(events, (Strings{"will show Page", "will hide Page"}));
}

TEST_F(HierarchyTest, TheHistoryCountsOneTransitionFromItsStartToItsEnd) {
    auto a = MakeHistoryWindow("A");
    auto b = MakeHistoryWindow("B");
    Strings events;
    // Either side can be null. The first show has no window to come from, which is recorded as
    // "start - A".
    hierarchy->HistoryTransitionWillStart().Add([&](IHistoryTrigger* from, IHistoryTrigger* to) {
        events.push_back("start " + (from ? from->Key() : "-") + " " + (to ? to->Key() : "-"));
    });
    hierarchy->TransitionEnded().Add([&](IHistoryTrigger* from, IHistoryTrigger* to) {
        events.push_back("end " + (from ? from->Key() : "-") + " " + (to ? to->Key() : "-"));
    });
    int continued = 0;
    hierarchy->RegisterHistoryTriggerShow(a.Get(), [&] { ++continued; }, {});
    hierarchy->ShowTransitionFinished(*a, ShowCallArgs{});
    // A is on top, so it is asked to react, and its reaction runs the continue callback. The
    // transition stays open after that, until ShowTransitionFinished is called for B.
    hierarchy->RegisterHistoryTriggerShow(b.Get(), [&] { ++continued; }, {});
    EXPECT_TRUE(hierarchy->IsHistoryInTransition());
    hierarchy->ShowTransitionFinished(*b, ShowCallArgs{});
    EXPECT_FALSE(hierarchy->IsHistoryInTransition());
    // B is already on top. Its callback still runs, which makes the third call, but no reaction,
    // event or new history entry follows.
    hierarchy->RegisterHistoryTriggerShow(b.Get(), [&] { ++continued; }, {});
    EXPECT_EQ(continued, 3);
    EXPECT_EQ(HistoryWindow::reactions, Strings{"A makes way for B"});
    EXPECT_EQ(events, (Strings{"start - A", "end - A", "start A B", "end A B"}));
    EXPECT_EQ(log_.Count("[ui] History transition started from 'A' to 'B'."), 1);
    EXPECT_EQ(log_.Count("[ui] Window B -- will be registered in history."), 1);
    // Positions count down from the top, so B is 0 and A is 1. The list itself runs the other way,
    // with the oldest window at the front.
    EXPECT_EQ(hierarchy->GetHistoryPosition(*b), 0);
    EXPECT_EQ(hierarchy->GetHistoryPosition(*a), 1);
    ASSERT_EQ(hierarchy->WindowsHistory().size(), 2U);
    EXPECT_EQ(hierarchy->WindowsHistory().front()->Key(), "A");
}

TEST_F(HierarchyTest, AHistoryHideAsksTheWindowBelowToReactOnlyWhenTheHierarchyMayReact) {
    auto a = MakeHistoryWindow("A");
    auto b = MakeHistoryWindow("B");
    hierarchy->AddWindowToHistory(*a);
    hierarchy->AddWindowToHistory(*b);
    HideCallArgs quiet;
    quiet.TriggerHierarchyEvents = false;
    // B leaves the history even though A is not asked to react. The log then names no target
    // window, and position -1 means that the window is not in the history.
    hierarchy->HistoryTriggerHide(b.Get(), quiet);
    EXPECT_TRUE(HistoryWindow::reactions.empty());
    EXPECT_EQ(log_.Count("[ui] History transition started from 'B' to ''."), 1);
    EXPECT_EQ(hierarchy->GetHistoryPosition(*b), -1);

    // The quiet hide took B out, so it has to be put back before the hide with events can be
    // tried.
    hierarchy->AddWindowToHistory(*b);
    hierarchy->HistoryTriggerHide(b.Get(), HideCallArgs{});
    EXPECT_EQ(HistoryWindow::reactions, Strings{"A returns after B"});
    EXPECT_EQ(hierarchy->TopHistoryWindow().get(), static_cast<IHistoryTrigger*>(a.Get()));

    // A hide of a window outside the history goes to the error policy and changes nothing.
    hierarchy->HistoryTriggerHide(b.Get(), HideCallArgs{});
    EXPECT_EQ(log_.Count("History call trigger was called but the window is not present in history(B)"), 1);
    // This empties the history. An empty history is reported with a different message from one
    // that merely lacks the window.
    hierarchy->RemoveWindowFromHistory(*a);
    hierarchy->HistoryTriggerHide(b.Get(), HideCallArgs{});
    EXPECT_EQ(log_.Count("History call trigger was called, but no window is present in history! (call from window: B)"),
              1);
}

TEST_F(HierarchyTest, TheModalLockGivesEachVisibleWindowItsOwnRecord) {
    // The refusing window first in render order: the window after it must still be locked.
    auto hud = MakeWindow("Hud", 0, 1);
    auto page = MakeWindow("Page");
    hud->refusesLockDisable = true;
    ShowInQueue(*page);
    ShowInQueue(*hud);
    // The checks below depend on this order, so the test stops here if it differs. Page was shown
    // first, but the lower layer puts Hud before it.
    ASSERT_EQ(RenderOrder(), (Strings{"Hud", "Page"}));
    hierarchy->Lock();
    EXPECT_TRUE(hierarchy->IsLockedByModal());
    EXPECT_EQ(log_.Count("[ui] Locked."), 1);
    EXPECT_TRUE(hud->IsEnabled());
    EXPECT_FALSE(page->IsEnabled());
    hierarchy->Lock();
    EXPECT_EQ(log_.Count("[ui] Locked."), 1) << "only the first raise locks";
    // Locks are counted: two Lock calls made 2, this call leaves 1 and Page stays disabled, and
    // the next one reaches 0 and enables it.
    hierarchy->Unlock();
    EXPECT_FALSE(page->IsEnabled());
    hierarchy->Unlock();
    EXPECT_EQ(log_.Count("[ui] Unlocked."), 1);
    EXPECT_TRUE(page->IsEnabled());
}

TEST_F(HierarchyTest, RemovingAWindowEndsItsCallsAndReleasesTheLockOfAVisibleModal) {
    auto modal = MakeWindow("Modal", 4, 4);
    auto page = MakeWindow("Page");
    modal->ShowWithoutTransition();
    hierarchy->UpdateRenderQueue(*modal);
    hierarchy->Focus(*page);
    hierarchy->Focus(*modal);
    hierarchy->Lock(*modal);
    // Holding the worker keeps the hide waiting in the queue, so that the removal meets a call
    // that has not started yet.
    hierarchy->CommandWorker().Lock();
    modal->Hide(Ok("hide"), Failed("hide"));
    EXPECT_TRUE(modal->IsRegisteredInHideQueue());
    // Empties the journal, so that the next reading holds just what the removal causes.
    TakeJournal();

    hierarchy->RemoveWindow("Modal");
    EXPECT_EQ(TakeJournal(), Strings{"hide failed"});
    EXPECT_FALSE(modal->IsRegisteredInHideQueue());
    EXPECT_FALSE(modal->IsInitialized());
    EXPECT_FALSE(hierarchy->IsLockedByModal());
    EXPECT_EQ(hierarchy->GetWindow("Modal"), nullptr);
    EXPECT_TRUE(RenderOrder().empty());
    EXPECT_EQ(hierarchy->removed, Strings{"Modal"});
    EXPECT_TRUE(page->IsFocused()) << "the window now on top is marked focused";
    // Lets the queue run again. If the removed hide were still in it, it would run now and write
    // to the journal a second time.
    hierarchy->CommandWorker().Unlock();
    Settle();
    EXPECT_TRUE(TakeJournal().empty());
}

// Here the call has already started, unlike a queued one. The removal must report its failure once
// and also leave the worker without a current task.
TEST_F(HierarchyTest, RemovingAWindowAbortsItsRunningCall) {
    auto page = MakeWindow("Page");
    page->Show(Ok("show"), Failed("show"));
    ASSERT_TRUE(page->IsShowing());
    TakeJournal();
    hierarchy->RemoveWindow("Page");
    EXPECT_EQ(TakeJournal(), Strings{"show failed"});
    Settle();
    EXPECT_FALSE(hierarchy->CommandWorker().CurrentTask());
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(HierarchyTest, AWaitForAHideThatWasCancelledOutEnds) {
    auto page = MakeWindow("Page");
    page->ShowWithoutTransition();
    // With the worker held, the hide is still pending when the show is requested, and the two
    // cancel out.
    hierarchy->CommandWorker().Lock();
    Halvoran::Engine::WaitForWindowHide wait(hierarchy->GetWindow("Page"));
    EXPECT_TRUE(wait.KeepWaiting());
    page->Show();
    hierarchy->CommandWorker().Unlock();
    Frames(1);
    // The page never becomes hidden, so a wait that looked for the hidden state alone would go on
    // forever.
    EXPECT_FALSE(wait.KeepWaiting());
    EXPECT_TRUE(page->IsVisible());
}

TEST_F(HierarchyTest, DroppingAVisibleWindowHidesItAndBringsTheHistoryTopBack) {
    auto below = MakeHistoryWindow("Below");
    auto top = MakeHistoryWindow("Top");
    // Below is in the history but not shown, while Top is shown but not in the history. That tells
    // the window being dropped from the one that has to come back.
    hierarchy->AddWindowToHistory(*below);
    top->ShowWithoutTransition();
    hierarchy->UpdateRenderQueue(*top);
    hierarchy->Focus(*top);
    TakeJournal();

    hierarchy->DropWindow(top.Get());
    // The hide runs although the queue is locked, because DropInternal skips the queue.
    EXPECT_TRUE(top->IsHiding());
    EXPECT_TRUE(hierarchy->CommandWorker().IsLocked()) << "the queue waits for the drop";
    Settle();
    EXPECT_TRUE(top->IsHidden());
    EXPECT_FALSE(hierarchy->CommandWorker().IsLocked());
    EXPECT_TRUE(RenderOrder().empty());
    // The show of Below may still be running at this point, so either state is accepted.
    EXPECT_TRUE(below->IsVisible() || below->IsShowing()) << "the history's top shows again";
    // Below comes back through a show of its own and not through ReactOnHideCall, so no reaction
    // is recorded.
    EXPECT_TRUE(HistoryWindow::reactions.empty());

    // A null window ends up in the log and does not throw out of the call.
    hierarchy->DropWindow(nullptr);
    EXPECT_EQ(log_.Count("Value cannot be null."), 1);
}

TEST_F(HierarchyTest, DroppingAGroupDropsOnlyItsWindows) {
    auto a = MakeHistoryWindow("A");
    auto b = MakeHistoryWindow("B");
    a->group = "popups";
    a->ShowWithoutTransition();
    // Both windows are visible and differ just in their group, so B staying visible shows that the
    // group was respected.
    b->ShowWithoutTransition();
    hierarchy->DropWindowsFromGroup("popups");
    Settle();
    EXPECT_TRUE(a->IsHidden());
    EXPECT_TRUE(b->IsVisible());
}

TEST_F(HierarchyTest, UnloadingASceneUnloadsExactlyTheWindowsFromIt) {
    auto arena = MakeWindow("ArenaHud");
    arena->sourceScene = "Arena";
    auto lobby = MakeWindow("LobbyPage");
    lobby->sourceScene = "Lobby";
    auto loose = MakeWindow("Dialog");
    Engine::Scene& scene = Engine::SceneManager::CreateScene("Arena");
    // The event is raised by hand and no scene is really unloaded. Windows are matched by the
    // scene's name, so Dialog, which was given no source scene, stays.
    Engine::SceneManager::SceneUnloaded().Invoke(scene);
    EXPECT_EQ(SceneUIService::unloaded, Strings{"ArenaHud"});
    EXPECT_EQ(hierarchy->GetWindow("ArenaHud"), nullptr);
    EXPECT_NE(hierarchy->GetWindow("LobbyPage"), nullptr);
    EXPECT_NE(hierarchy->GetWindow("Dialog"), nullptr);
    // The window is out of the hierarchy at once, but its object is destroyed with the next frame,
    // so the handle is tested after that.
    Frames(1);
    EXPECT_FALSE(arena);
}

}  // namespace
}  // namespace ElementTests
