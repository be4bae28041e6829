/*
 * Shows, hides and clicks windows of several kinds and checks which one ends up focused, enabled
 * and on top. Tests call Settle to let a show or hide finish, or run a few Frames to look at it
 * midway. Results are read from the hierarchy's focus, visible list and modal semaphore, from the
 * windows' own flags and from log lines. A visible modal holds a lock that disables standard
 * windows and default HUDs beneath it, and much of the code checks when that lock is taken and
 * released.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/CaseNames.h"
#include "ui/windows/FreeWindow.h"
#include "ui/windows/HudWindow.h"
#include "ui/windows/ModalWindow.h"
#include "ui/windows/StandardWindow.h"
#include "ui/windows/WindowTestSupport.h"

namespace WindowTests {
namespace {

using Halvoran::UI::FreeWindow;
using Halvoran::UI::HudWindow;
using Halvoran::UI::ModalWindow;
using Halvoran::UI::StandardWindow;
using Halvoran::UI::Window;
using Strings = std::vector<std::string>;

// One show after another: "standard A", "modal D", "free F".
struct FocusCase {
    std::string name;
    Strings shows;
    // The expected outcome once the last show has settled. The enabled keys must be listed in
    // alphabetical order, because EnabledKeys sorts what it finds, and lockCount is one for each
    // modal shown.
    std::string focused;
    Strings enabled;
    int lockCount;
};

class WindowFocusTest : public WindowTest, public ::testing::WithParamInterface<FocusCase> {
protected:
    // Splits at the first blank, so "modal D1" gives the kind "modal" and the key "D1". A kind
    // that is neither "standard" nor "modal" becomes a free window. Without a blank, npos + 1
    // wraps to 0, and the whole text serves as both kind and key.
    Engine::Ref<Window> MakeKind(const std::string& kindAndKey) {
        const auto blank = kindAndKey.find(' ');
        const std::string kind = kindAndKey.substr(0, blank);
        const std::string key = kindAndKey.substr(blank + 1);
        if (kind == "standard") return Make<StandardWindow>(key);
        if (kind == "modal") return Make<ModalWindow>(key);
        return Make<FreeWindow>(key);
    }

    Strings EnabledKeys(const std::vector<Engine::Ref<Window>>& windows) const {
        Strings keys;
        for (const auto& window : windows)
            if (window->IsEnabled()) keys.push_back(window->Key());
        // Makes the result independent of show order: in StandardOverFree, F is shown first, yet
        // the keys compare as A, F.
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

TEST_P(WindowFocusTest, ShowsLeaveTheHighestRankedLatestWindowFocused) {
    const FocusCase& c = GetParam();
    std::vector<Engine::Ref<Window>> windows;
    for (const auto& kindAndKey : c.shows) {
        windows.push_back(MakeKind(kindAndKey));
        windows.back()->Show();
        // Each show finishes before the next begins, so the list order is the order of arrival.
        Settle();
    }
    EXPECT_EQ(FocusedKey(), c.focused);
    EXPECT_EQ(EnabledKeys(windows), c.enabled);
    EXPECT_EQ(hierarchy->ModalWindowsSemaphore().Value(), c.lockCount);
    for (const auto& window : windows) {
        EXPECT_TRUE(window->IsVisible()) << window->Key();
        // Each kind that MakeKind builds has to derive from FocusableWindow for this cast to
        // succeed. As the keys within a case differ, the loop also checks that exactly one window
        // holds focus.
        const auto* focusable = dynamic_cast<const Halvoran::UI::FocusableWindow*>(window.Get());
        EXPECT_EQ(focusable->IsFocused(), window->Key() == c.focused) << window->Key();
    }
}

// Rank comes before recency: in StandardUnderAModal, A arrives last but D keeps the focus, and A
// is not enabled. Between equals the latest wins. A second modal disables the first and raises the
// lock count to 2, while free windows stay enabled under another free or standard window.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WindowFocusTest,
    ::testing::Values(FocusCase{"ModalOverStandard", {"standard A", "modal D"}, "D", {"D"}, 1},
                      FocusCase{"TwoModals", {"modal D1", "modal D2"}, "D2", {"D2"}, 2},
                      FocusCase{"StandardUnderAModal", {"modal D", "standard A"}, "D", {"D"}, 1},
                      FocusCase{"TwoFreeWindows", {"free F1", "free F2"}, "F2", {"F1", "F2"}, 0},
                      FocusCase{"StandardOverFree", {"free F", "standard A"}, "A", {"A", "F"}, 0}),
    TestSupport::NameField());

TEST_F(WindowTest, HidingTheModalGivesFocusBackAndUnlocksOnce) {
    auto standard = Make<StandardWindow>("A");
    auto modal = Make<ModalWindow>("D");
    standard->Show();
    Settle();
    modal->Show();
    Settle();
    EXPECT_EQ(TakeLines("[ui] Locked.").size(), 1U);

    modal->Hide();
    // Two frames leave the hide still in progress; Settle would run past the moment checked here.
    Frames(2);
    // A modal keeps focus and the lock until its hide completes.
    EXPECT_EQ(FocusedKey(), "D");
    EXPECT_TRUE(hierarchy->IsLockedByModal());
    Settle();
    EXPECT_EQ(FocusedKey(), "A");
    EXPECT_FALSE(hierarchy->IsLockedByModal());
    EXPECT_TRUE(standard->IsEnabled());
    EXPECT_EQ(TakeLines("[ui] Unlocked.").size(), 1U);
}

TEST_F(WindowTest, HidingTheUpperOfTwoModalsReenablesTheLowerWhileTheLockStays) {
    auto lower = Make<ModalWindow>("D1");
    auto upper = Make<ModalWindow>("D2");
    lower->Show();
    Settle();
    upper->Show();
    Settle();
    EXPECT_EQ(TakeLines("[ui] Locked.").size(), 1U);
    EXPECT_FALSE(lower->IsEnabled());

    upper->Hide();
    Settle();
    EXPECT_EQ(FocusedKey(), "D1");
    EXPECT_TRUE(lower->IsEnabled());
    // The semaphore counts modals, so hiding one of two takes it from 2 to 1. The lock is released
    // only at 0, hence no unlock line yet.
    EXPECT_EQ(hierarchy->ModalWindowsSemaphore().Value(), 1);
    EXPECT_TRUE(TakeLines("[ui] Unlocked.").empty());
}

TEST_F(WindowTest, AStandardWindowUnderAModalIsRefusedItsEnable) {
    auto modal = Make<ModalWindow>("D");
    modal->Show();
    Settle();
    // Drops the lines of the modal's own show, so that the count below concerns only what A's show
    // logs.
    log_.Clear();
    auto standard = Make<StandardWindow>("A");
    standard->Show();
    Settle();
    EXPECT_TRUE(standard->IsVisible());
    EXPECT_FALSE(standard->IsEnabled());
    EXPECT_EQ(TakeLines("[ui] Window 'A' -- 'Enable could not be executed because of current hierarchy state.'.").size(),
              1U);

    // The refused enable is made up for when the modal goes: A gains focus and is enabled without
    // a second Show.
    modal->Hide();
    Settle();
    EXPECT_EQ(FocusedKey(), "A");
    EXPECT_TRUE(standard->IsEnabled());
}

TEST_F(WindowTest, OnlyTheOverModalHudStaysInteractiveUnderTheModalLock) {
    auto below = Make<HudWindow>("HudDefault");
    auto above = Make<HudWindow>("HudOverModal");
    // Set before Show, so the window is already on this layer when it enters the hierarchy.
    above->hudLayer = HudWindow::HudLayer::OverModal;
    below->Show();
    above->Show();
    Settle();
    // Both start enabled, so a disabled state further down can only come from the modal's show.
    ASSERT_TRUE(below->IsEnabled());
    ASSERT_TRUE(above->IsEnabled());

    auto modal = Make<ModalWindow>("D");
    modal->Show();
    Settle();
    EXPECT_FALSE(below->IsEnabled());
    EXPECT_FALSE(below->CanvasGroup()->Interactable());
    EXPECT_TRUE(above->IsEnabled());
    EXPECT_TRUE(above->CanvasGroup()->Interactable());
    EXPECT_TRUE(modal->IsEnabled());

    modal->Hide();
    Settle();
    EXPECT_TRUE(below->IsEnabled());
    EXPECT_TRUE(below->CanvasGroup()->Interactable());
    EXPECT_TRUE(above->IsEnabled());
}

TEST_F(WindowTest, HudRenderKeysPlaceItsLayersAroundTheOtherKinds) {
    auto standard = Make<StandardWindow>("A");
    auto modal = Make<ModalWindow>("D");
    auto overStandard = Make<HudWindow>("HudOverStandard");
    overStandard->hudLayer = HudWindow::HudLayer::OverStandard;
    auto overModal = Make<HudWindow>("HudOverModal");
    overModal->hudLayer = HudWindow::HudLayer::OverModal;
    auto plain = Make<HudWindow>("HudDefault");
    // The offset of 7 does not lift this HUD above A, because the layer is compared before the
    // offset.
    plain->renderOffset = 7;
    // The show order is deliberately unlike the expected one, so the result must come from the
    // render keys and not from arrival. The element type is spelled out because the pointers are
    // of different window classes.
    for (auto* window : std::vector<Window*>{overModal.Get(), modal.Get(), plain.Get(), overStandard.Get(),
                                             standard.Get()}) {
        window->Show();
        Settle();
    }
    Strings order;
    // The visible list runs from the bottom window to the top one.
    for (const auto& window : hierarchy->VisibleWindows()) order.push_back(window->Key());
    EXPECT_EQ(order, (Strings{"HudDefault", "A", "HudOverStandard", "D", "HudOverModal"}));
    EXPECT_EQ(plain->RenderLayer(), 1);
    EXPECT_EQ(plain->RenderOffset(), 7);
    EXPECT_EQ(overModal->RenderLayer(), 5);
}

TEST_F(WindowTest, AHudWithoutQueueShowsAtOnceWhileTheQueueIsHeld) {
    auto hud = Make<HudWindow>("Hud");
    auto queued = Make<HudWindow>("QueuedHud");
    queued->useQueue = true;
    // Holds back queued commands until Unlock. The plain HUD bypasses the queue and is visible
    // with no frame run, while the queued one stays registered but not showing, even after Settle.
    hierarchy->CommandWorker().Lock();
    hud->ShowWithoutTransition();
    EXPECT_TRUE(hud->IsVisible());
    queued->Show();
    Settle();
    EXPECT_TRUE(queued->IsRegisteredInShowQueue());
    EXPECT_FALSE(queued->IsShowing());
    hierarchy->CommandWorker().Unlock();
    Settle();
    EXPECT_TRUE(queued->IsVisible());
}

TEST_F(WindowTest, AFreeWindowGivesUpFocusWhenItsHideStarts) {
    auto first = Make<FreeWindow>("F1");
    auto second = Make<FreeWindow>("F2");
    first->Show();
    Settle();
    second->Show();
    Settle();
    ASSERT_EQ(FocusedKey(), "F2");

    second->Hide();
    // One frame is enough: a free window passes its focus on as the hide begins, while it is still
    // hiding. Standard and modal windows hold theirs until the hide ends.
    Frames(1);
    EXPECT_TRUE(second->IsHiding());
    EXPECT_FALSE(second->IsFocused());
    EXPECT_EQ(FocusedKey(), "F1");
    EXPECT_TRUE(first->IsFocused());
}

TEST_F(WindowTest, AStandardWindowKeepsFocusUntilItsHideCompletes) {
    auto first = Make<FreeWindow>("F");
    auto standard = Make<StandardWindow>("A");
    first->Show();
    Settle();
    standard->Show();
    Settle();
    standard->Hide();
    // Stops partway through the hide, where a free window would already have lost focus.
    Frames(2);
    EXPECT_TRUE(standard->IsHiding());
    EXPECT_EQ(FocusedKey(), "A");
    Settle();
    EXPECT_EQ(FocusedKey(), "F");
}

TEST_F(WindowTest, ClickingAnEnabledBackgroundWindowBringsItToTheFront) {
    auto back = Make<FreeWindow>("F1");
    auto front = Make<FreeWindow>("F2");
    back->Show();
    Settle();
    front->Show();
    Settle();
    ASSERT_EQ(hierarchy->VisibleWindows().back()->Key(), "F2");

    Engine::UI::PointerEventData click;
    // The click acts at once, so no Settle follows.
    back->OnPointerClick(click);
    EXPECT_EQ(FocusedKey(), "F1");
    EXPECT_TRUE(back->IsFocused());
    EXPECT_FALSE(front->IsFocused());
    EXPECT_EQ(hierarchy->VisibleWindows().back()->Key(), "F1");
    // Offsets number the windows of a layer from the bottom up, so bringing F1 to the front gives
    // it 1 and leaves F2 with 0.
    EXPECT_EQ(back->RenderOffset(), 1);
    EXPECT_EQ(front->RenderOffset(), 0);
}

TEST_F(WindowTest, ClickingADisabledBackgroundWindowDoesNothing) {
    auto standard = Make<StandardWindow>("A");
    auto modal = Make<ModalWindow>("D");
    standard->Show();
    Settle();
    modal->Show();
    Settle();

    Engine::UI::PointerEventData click;
    // A is visible but disabled by the modal's lock, so the click must change neither focus nor
    // order.
    standard->OnPointerClick(click);
    EXPECT_EQ(FocusedKey(), "D");
    EXPECT_EQ(hierarchy->VisibleWindows().back()->Key(), "D");
}

TEST_F(WindowTest, FocusMarksAreLoggedAndRaisedOncePerChange) {
    auto window = Make<FreeWindow>("F");
    int focused = 0;
    int unfocused = 0;
    auto a = window->Focused().Subscribe([&focused] { ++focused; });
    auto b = window->Unfocused().Subscribe([&unfocused] { ++unfocused; });
    // Focus and Unfocus are called directly on a window that is never shown. The four calls each
    // log a request, but only the first of each pair changes the state, which gives 4 + 2 = 6
    // lines and one event of each sort.
    window->Focus();
    window->Focus();
    window->Unfocus();
    window->Unfocus();
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(unfocused, 1);
    EXPECT_EQ(TakeLines("[ui] Window 'F'"),
              (Strings{"[ui] Window 'F' -- 'Focus requested'.", "[ui] Window 'F' -- 'Focused'.",
                       "[ui] Window 'F' -- 'Focus requested'.", "[ui] Window 'F' -- 'Un-focus requested'.",
                       "[ui] Window 'F' -- 'Unfocused'.", "[ui] Window 'F' -- 'Un-focus requested'."}));
}

}  // namespace
}  // namespace WindowTests
