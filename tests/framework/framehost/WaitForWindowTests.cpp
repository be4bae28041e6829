/*
 * Drives the show and hide waits against a window whose phase the test sets by hand, then checks
 * which events a lifetime watcher raises. Making a wait calls Show or Hide on the fake, the test
 * moves the phase, and KeepWaiting is read after each move. The routine test goes through co_await
 * instead of polling.
 */
#include "framework/framehost/WaitForWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/facade/ui/FakeWindowMembers.h"
#include "framework/framehost/ComponentLifetimeWatcher.h"
#include "framework/routines/RoutineRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"

using Halvoran::Engine::WaitForWindowHide;
using Halvoran::Engine::WaitForWindowShow;

namespace {

// A window whose show and hide the test moves along by hand.
class FakeWindow : public UITests::FakeWindowMembers {
public:
    enum class Phase { Hidden, Queued, Showing, Visible, Hiding };

    void Show(Callback, Callback) override {
        // Counts even a call that changes nothing; only a Hidden window moves on. The callbacks
        // are never run, so a wait can learn the outcome only from the queries below.
        ++shows;
        if (phase == Phase::Hidden) phase = queueFirst ? Phase::Queued : Phase::Showing;
    }
    void Hide(Callback, Callback) override {
        ++hides;
        if (phase == Phase::Visible) phase = Phase::Hiding;
    }
    void ShowWithoutTransition(Callback, Callback) override { phase = Phase::Visible; }
    void HideWithoutTransition(Callback, Callback) override { phase = Phase::Hidden; }
    // Each phase makes exactly one of these queries true. Queued is neither hidden nor showing, so
    // a wait that looked at IsShowing alone would end too early.
    bool IsVisible() const override { return phase == Phase::Visible; }
    bool IsHidden() const override { return phase == Phase::Hidden; }
    bool IsShowing() const override { return phase == Phase::Showing; }
    bool IsHiding() const override { return phase == Phase::Hiding; }
    bool IsRegisteredInShowQueue() const override { return phase == Phase::Queued; }
    bool IsRegisteredInHideQueue() const override { return false; }
    const std::string& Key() const override { return key; }

    Phase phase = Phase::Hidden;
    bool queueFirst = false;
    int shows = 0;
    int hides = 0;
    std::string key = "Fake";
};

TEST(WaitForWindowTest, ShowWaitsThroughTheQueueAndTheTransition) {
    auto window = std::make_shared<FakeWindow>();
    window->queueFirst = true;
    WaitForWindowShow wait(window);
    EXPECT_EQ(window->shows, 1) << "making the wait starts the show";
    EXPECT_TRUE(wait.KeepWaiting());
    window->phase = FakeWindow::Phase::Showing;
    EXPECT_TRUE(wait.KeepWaiting());
    window->phase = FakeWindow::Phase::Visible;
    EXPECT_FALSE(wait.KeepWaiting());

    WaitForWindowHide hide(window);
    EXPECT_EQ(window->hides, 1);
    EXPECT_TRUE(hide.KeepWaiting());
    window->phase = FakeWindow::Phase::Hidden;
    EXPECT_FALSE(hide.KeepWaiting());
}

TEST(WaitForWindowTest, NoWaitForAVisibleWindowAGoneOneOrAnUnknownKey) {
    auto visible = std::make_shared<FakeWindow>();
    visible->phase = FakeWindow::Phase::Visible;
    EXPECT_FALSE(WaitForWindowShow(visible).KeepWaiting());

    auto showing = std::make_shared<FakeWindow>();
    WaitForWindowShow wait(showing);
    // This drops the test's only reference. A wait that owned the window would still find it in
    // Showing and keep waiting.
    showing.reset();  // the window system let go of it
    EXPECT_FALSE(wait.KeepWaiting());

    EXPECT_FALSE(WaitForWindowShow(std::shared_ptr<Halvoran::UI::IWindow>{}).KeepWaiting());
    EXPECT_FALSE(WaitForWindowHide(nullptr, "NoSuchWindow").KeepWaiting()) << "no window service, no window";
}

TEST(WaitForWindowTest, ARoutineWaitingForAnAlreadyVisibleWindowGoesOnAtOnce) {
    Engine::PlayerLoop::Reset();
    Halvoran::RoutineRunner runner;
    auto window = std::make_shared<FakeWindow>();
    window->phase = FakeWindow::Phase::Visible;
    bool passed = false;
    // The window and the flag are parameters, not captures, because a coroutine frame keeps its
    // parameters while captures would die with the temporary lambda. No player loop step follows
    // Start, so the flag must be set within that call.
    runner.Start([](std::shared_ptr<FakeWindow> shown, bool& done) -> Halvoran::Routine {
        co_await WaitForWindowShow(shown);
        done = true;
    }(window, passed));
    EXPECT_TRUE(passed);
}

TEST(ComponentLifetimeWatcherTest, ReportsEnablingDisablingAndDestruction) {
    Engine::PlayerLoop::Reset();
    auto object = Engine::GameObject::Create("Effect");
    // Inactive before the component is added, so the handlers are in place before the first
    // enable.
    object->SetActive(false);
    auto watcher = object->AddComponent<Halvoran::Engine::ComponentLifetimeWatcher>();
    std::string events;
    watcher->EnabledEvent().Add([&] { events += "E"; });
    watcher->DisabledEvent().Add([&] { events += "D"; });
    watcher->DestroyedEvent().Add([&] { events += "X"; });
    object->SetActive(true);
    watcher->SetEnabled(false);
    watcher->SetEnabled(true);
    // Destroying an enabled watcher reports the disabling first, then the destruction: E from
    // SetActive, D and E from the SetEnabled pair, then D and X from here.
    Engine::Object::DestroyImmediate(object);
    EXPECT_EQ(events, "EDEDX");
    Engine::PlayerLoop::Reset();
}

}  // namespace
