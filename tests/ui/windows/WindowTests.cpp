/*
 * Checks what single windows do when they are bound, shown, hidden, renamed, dropped or removed,
 * and how pool origins pass their calls on to instances. Most tests take a window from Make, which
 * registers and binds it, then call it and run frames until its transition is over. Pooled windows
 * are set up by hand, because an origin must carry its pool flag before it is bound. The log and
 * the modal semaphore of the hierarchy serve as evidence beside the window's own state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/ExceptionTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"
#include "ui/windows/ActivityWindow.h"
#include "ui/elements/UICallArgs.h"
#include "ui/pools/WindowsPools.h"
#include "ui/windows/FreeWindow.h"
#include "ui/windows/ISafeAreaStretch.h"
#include "ui/windows/HudWindow.h"
#include "ui/windows/LoadingWindow.h"
#include "ui/windows/ModalWindow.h"
#include "ui/windows/StandardWindow.h"
#include "ui/windows/WindowTestSupport.h"
#include "ui/windows/WindowTypes.h"

namespace WindowTests {
namespace {

using Halvoran::UI::HudWindow;
using Halvoran::UI::IWindow;
using Halvoran::UI::ModalWindow;
using Halvoran::UI::StandardWindow;
using Halvoran::UI::Window;
using Strings = std::vector<std::string>;

// The pointer shares ownership with the window's own shared pointer but points at its IWindow
// part, so no second owner is created for the same object.
std::shared_ptr<IWindow> Shared(Window& window) {
    return std::shared_ptr<IWindow>(window.shared_from_this(), &window);
}

TEST_F(WindowTest, BindingPlacesTheWindowAndLeavesItInert) {
    auto window = Make<ModalWindow>("D");
    EXPECT_EQ(hierarchy->assigned, (Strings{"D"}));
    // The 5 is the layer that Register hands to BindToHierarchy.
    EXPECT_EQ(window->GetGameObject().Layer(), 5);
    EXPECT_FALSE(window->GetGameObject().ActiveSelf());
    EXPECT_EQ(window->SourceScene(), window->GetGameObject().GetScene().Name());
    ASSERT_TRUE(window->CanvasGroup());
    EXPECT_FALSE(window->CanvasGroup()->Interactable());
    EXPECT_FALSE(window->CanvasGroup()->BlocksRaycasts());
    EXPECT_TRUE(window->IsHidden());
    EXPECT_FALSE(window->IsEnabled());
}

// Records which windows it was fitted to.
class RecordingStretch : public Engine::Behaviour, public Halvoran::UI::ISafeAreaStretch {
public:
    void Apply(const Window& window) override { appliedTo.push_back(window.Key()); }
    Strings appliedTo;
};

// Binds by hand rather than through Register, because Register passes false as the last argument
// and this test needs true.
TEST_F(WindowTest, BindingFitsEverySafeAreaPartBelowTheWindowInactiveOnesIncluded) {
    auto object = Engine::GameObject::Create("D");
    auto window = object->AddComponent<ModalWindow>();
    window->SetKeyInternal("D");
    auto own = object->AddComponent<RecordingStretch>();
    auto child = Engine::GameObject::Create("hidden part");
    child->GetTransform().SetParent(&object->GetTransform());
    auto nested = child->AddComponent<RecordingStretch>();
    // Switched off before the binding, so the check on the nested part fails if the search skips
    // inactive objects.
    child->SetActive(false);
    // Moved away from the origin so that the reset to zero made by the binding can be seen.
    object->GetTransform().SetLocalPosition({3.0F, 4.0F, 0.0F});

    hierarchy->AddWindow(*window);
    window->BindToHierarchy(*hierarchy, 5, true);
    EXPECT_EQ(own->appliedTo, (Strings{"D"}));
    EXPECT_EQ(nested->appliedTo, (Strings{"D"}));
    EXPECT_EQ(object->GetTransform().LocalPosition(), glm::vec3(0.0F));
}

TEST_F(WindowTest, AModalShownAgainDuringItsHideKeepsOneCountOfTheLock) {
    auto modal = Make<ModalWindow>("D");
    modal->Show();
    Settle();
    ASSERT_EQ(hierarchy->ModalWindowsSemaphore().Value(), 1);

    modal->Hide();
    Frames(2);
    ASSERT_TRUE(modal->IsHiding());
    // The first show took one count and the interrupted hide has not given it back. Showing again
    // must not take a second one: the value stays 1, and the single hide at the end is enough to
    // unlock the hierarchy.
    modal->Show();
    Settle();
    EXPECT_TRUE(modal->IsVisible());
    EXPECT_EQ(hierarchy->ModalWindowsSemaphore().Value(), 1);
    EXPECT_TRUE(modal->IsEnabled());

    modal->Hide();
    Settle();
    EXPECT_TRUE(modal->IsHidden());
    EXPECT_FALSE(hierarchy->IsLockedByModal());
}

// A modal removed before its hide completes never completes it: the removal gives the count back.
TEST_F(WindowTest, RemovingAModalInTheMiddleOfItsShowOrHideReleasesItsCount) {
    for (const bool duringHide : {false, true}) {
        SCOPED_TRACE(duringHide ? "during its hide" : "during its show");
        // Each pass makes a window under its own key, so nothing registered in the first pass can
        // stand in the way of the second.
        auto modal = Make<ModalWindow>(duringHide ? "Hiding" : "Showing");
        modal->Show();
        if (duringHide) {
            Settle();
            modal->Hide();
        }
        // Two frames of 1/16 s stop halfway through a 0.25 s transition, so the modal is removed
        // while it is still moving.
        Frames(2);
        ASSERT_TRUE(duringHide ? modal->IsHiding() : modal->IsShowing());
        ASSERT_EQ(hierarchy->ModalWindowsSemaphore().Value(), 1);

        hierarchy->RemoveWindow(modal->Key());
        EXPECT_FALSE(hierarchy->IsLockedByModal());
        // Looks again after the time the transition would have needed, to see that the value is
        // still zero and was not changed late.
        Settle();
        EXPECT_EQ(hierarchy->ModalWindowsSemaphore().Value(), 0);
    }
}

TEST_F(WindowTest, AModalThatIsNotOnTopIsRefusedItsEnable) {
    auto lower = Make<ModalWindow>("D1");
    auto upper = Make<ModalWindow>("D2");
    lower->Show();
    Settle();
    // The upper modal is now the top of the focus queue, so the lower one is visible without being
    // entitled to its enable.
    upper->Show();
    Settle();
    log_.Clear();
    int failed = 0;
    auto args = std::make_shared<Halvoran::UI::Internal::EnableCallArgs>();
    // The refusal happens inside Enable: the count is checked without running a frame in between.
    args->FailCallback() += [&failed] { ++failed; };
    lower->Enable(args);
    EXPECT_FALSE(lower->IsEnabled());
    EXPECT_TRUE(args->IsTerminated());
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(log_.Contains(
        "[ui] Window 'D1' -- 'Modal enable terminated, because it's not a top window in the focus queue''."));
}

TEST_F(WindowTest, EveryWindowEventIsForwardedAndLogged) {
    auto window = Make<ModalWindow>("D");
    Strings events;
    auto s1 = hierarchy->WindowShown().Subscribe([&events](IWindow& w) { events.push_back("shown " + w.Key()); });
    auto s2 = hierarchy->WindowHidden().Subscribe([&events](IWindow& w) { events.push_back("hidden " + w.Key()); });
    auto s3 = hierarchy->WindowEnabled().Subscribe([&events](IWindow& w) { events.push_back("enabled " + w.Key()); });
    auto s4 = hierarchy->WindowDisabled().Subscribe([&events](IWindow& w) { events.push_back("disabled " + w.Key()); });
    log_.Clear();
    // Neither call needs a frame, so the events are complete when they are compared. Enabling
    // follows the show, and disabling comes before the hidden event.
    window->ShowWithoutTransition();
    window->HideWithoutTransition();
    EXPECT_EQ(events, (Strings{"shown D", "enabled D", "disabled D", "hidden D"}));
    const Strings lines = TakeLines("[ui] Window 'D' -- '");
    // The lines are matched whole and must occur once each, so a step logged twice fails as well
    // as a missing one.
    for (const std::string step : {"Will show", "Shown", "Enabled", "Will hide", "Disabled", "Hidden"})
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "[ui] Window 'D' -- '" + step + "'."), 1) << step;
}

TEST_F(WindowTest, SetKeyWithATakenKeyChangesNothing) {
    auto first = Make<StandardWindow>("A");
    auto second = Make<StandardWindow>("B");
    Strings changes;
    auto subscription = second->KeyChanged().Subscribe(
        [&changes](const std::string& from, const std::string& to) { changes.push_back(from + ">" + to); });

    // Neither a key in use nor an empty one is accepted. The key stays "B", no change is
    // announced, and "A" still leads to the first window.
    second->SetKey("A");
    second->SetKey("");
    EXPECT_EQ(second->Key(), "B");
    EXPECT_TRUE(changes.empty());
    // Both sides are compared as IWindow pointers, because with several base classes the address
    // of that part can differ from the address of the whole window.
    EXPECT_EQ(hierarchy->GetWindow("A").get(), static_cast<IWindow*>(first.Get()));
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "[ui] A window with key A is already registered in hierarchy."), 1);

    second->SetKey("C");
    EXPECT_EQ(second->Key(), "C");
    // A single entry, since the two refused calls raised nothing.
    EXPECT_EQ(changes, (Strings{"B>C"}));
    EXPECT_EQ(hierarchy->GetWindow("C").get(), static_cast<IWindow*>(second.Get()));
    // The old key is freed together with the change, so a lookup by it finds nothing.
    EXPECT_FALSE(hierarchy->GetWindow("B"));
    EXPECT_TRUE(log_.Contains("[ui] Window 'C' -- 'New key set'."));
}

TEST_F(WindowTest, DropHidesAtOnceWithoutTheHistoryReacting) {
    auto below = Make<StandardWindow>("A");
    auto top = Make<StandardWindow>("B");
    below->Show();
    Settle();
    top->Show();
    Settle();

    int ended = 0;
    top->DropInternal([&ended] { ++ended; });
    // The callback does not run inside the call but during the frames that follow, and then once.
    EXPECT_EQ(ended, 0);
    Settle();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(top->IsHidden());
    // An ordinary hide of the top window would bring the one below back. After a drop it stays
    // hidden.
    EXPECT_TRUE(below->IsHidden());
}

TEST_F(WindowTest, APoolOriginGetsItsPoolWhenBound) {
    // Make cannot be used here: it registers the window at once, and the pool flag must be set
    // before that, because the pool is requested during the binding.
    auto object = Engine::GameObject::Create("Dialog");
    auto origin = object->AddComponent<ModalWindow>();
    origin->SetKeyInternal("Dialog");
    origin->useWindowPool = true;
    Register(*origin);
    EXPECT_TRUE(origin->IsPoolOrigin());
    EXPECT_EQ(pools->origins, (Strings{"Dialog"}));
}

// Adds an origin whose flag is set before it is bound, and instances that the test puts into the
// fake pool itself. Without a call to Instance the idle list is empty, which is the case the error
// tests rely on.
class PooledWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        auto object = Engine::GameObject::Create("Dialog");
        origin = object->AddComponent<ModalWindow>();
        origin->SetKeyInternal("Dialog");
        origin->useWindowPool = true;
        Register(*origin);
    }

    Engine::Ref<ModalWindow> Instance(const std::string& key) {
        auto instance = Make<ModalWindow>(key);
        // The mark has to be on the window before a show can hand it out, or it would count as a
        // window of its own.
        instance->SetIsInstance(true);
        pools->idle.push_back(Shared(*instance));
        return instance;
    }

    Engine::Ref<ModalWindow> origin;
};

// The fake hands instances out from the front, so the first show takes Dialog1 and the second
// Dialog2. A hide on the origin then goes to Dialog2, the last one handed out, and the origin
// itself never becomes visible.
TEST_F(PooledWindowTest, CallsOnTheOriginGoToItsInstancesNewestFirst) {
    auto first = Instance("Dialog1");
    auto second = Instance("Dialog2");
    origin->Show();
    Settle();
    origin->Show();
    Settle();
    EXPECT_TRUE(first->IsVisible());
    EXPECT_TRUE(second->IsVisible());
    EXPECT_TRUE(origin->IsHidden());

    log_.Clear();
    origin->Hide();
    Settle();
    EXPECT_TRUE(second->IsHidden());
    EXPECT_TRUE(first->IsVisible());
    EXPECT_EQ(pools->released, (Strings{"Dialog2"}));
    EXPECT_EQ(origin->GetLastWindowInstance<Window>().Get(), static_cast<Window*>(first.Get()));
    // Asked of an instance instead of the origin, the last instance is the window itself.
    EXPECT_EQ(first->GetLastWindowInstance<Window>().Get(), static_cast<Window*>(first.Get()));
}

TEST_F(PooledWindowTest, HidingAnOriginWithoutInstancesInUseIsAnArgumentError) {
    try {
        origin->Hide();
        // Reached when nothing was thrown. The error is caught by hand rather than with a throw
        // check so that its text can be compared too.
        FAIL() << "no error";
    } catch (const Halvoran::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Methods of a window using pooling cannot be used while there are no active instances.");
    }
}

TEST_F(PooledWindowTest, ShowingAnOriginWhosePoolYieldsNoneIsAnArgumentError) {
    try {
        // The idle list is empty, so the fake returns null and the show has no window to pass the
        // call to.
        origin->Show();
        FAIL() << "no error";
    } catch (const Halvoran::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Could not create instance of origin window with key: Dialog.");
    }
    EXPECT_TRUE(origin->IsHidden());
}

// The UI service's own pools: instances are clones of the origin's object.
TEST_F(WindowTest, ShowingAnOriginThroughTheRealPoolsShowsANewCloneEachTime) {
    auto real = std::make_shared<Halvoran::UI::WindowsPools>(*Core::UI());
    real->Initialize();
    // Replaces the fake before the origin is registered, because the pool is created from this
    // field at that moment.
    PoolsUIService::pools = real;
    auto object = Engine::GameObject::Create("Dialog");
    // The clones are made from this object, so the canvas group is put on it before they are
    // taken.
    object->AddComponent<Engine::UI::CanvasGroup>();
    auto origin = object->AddComponent<ModalWindow>();
    origin->SetKeyInternal("Dialog");
    origin->useWindowPool = true;
    Register(*origin);

    origin->Show();
    Settle();
    origin->Show();
    Settle();
    // The clones are found under the origin's key with a running number: the first show gave
    // Dialog1 and the second Dialog2.
    auto first = hierarchy->GetWindow<ModalWindow>("Dialog1");
    auto second = hierarchy->GetWindow<ModalWindow>("Dialog2");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_TRUE(first->IsInstance());
    EXPECT_TRUE(first->IsVisible());
    EXPECT_TRUE(second->IsVisible());
    EXPECT_TRUE(origin->IsHidden());
    EXPECT_EQ(FocusedKey(), "Dialog2");

    log_.Clear();
    origin->Hide();
    Settle();
    EXPECT_TRUE(second->IsHidden());
    // The hidden clone is no longer in the hierarchy, so its key finds nothing, and focus falls
    // back to the clone shown before it.
    EXPECT_FALSE(hierarchy->GetWindow("Dialog2"));
    EXPECT_TRUE(first->IsVisible());
    EXPECT_EQ(FocusedKey(), "Dialog1");
    EXPECT_TRUE(first->IsEnabled());
    origin->Hide();
    Settle();
    // Both clones are hidden by now, so the two counts they held as modals have been given back.
    EXPECT_FALSE(hierarchy->IsLockedByModal());
    real->Deinitialize();
}

TEST_F(WindowTest, TheActivityWindowSkipsTheQueueDrawsOnTopAndSwallowsTheBackKey) {
    auto activity = Make<Halvoran::UI::DefinedWindows::ActivityWindow>("ActivityWindow");
    auto modal = Make<ModalWindow>("D");
    modal->Show();
    Settle();
    // With the command queue locked, a queued show would have to wait. The activity window is
    // showing right after the call, before any frame has run, which proves that it goes past the
    // queue.
    hierarchy->CommandWorker().Lock();
    activity->Show();
    EXPECT_TRUE(activity->IsShowing());
    Settle();
    hierarchy->CommandWorker().Unlock();
    EXPECT_TRUE(activity->IsVisible());
    EXPECT_EQ(FocusedKey(), "ActivityWindow");
    EXPECT_EQ(activity->RenderLayer(), 1073741823);
    // The list of visible windows ends with the one drawn on top.
    EXPECT_EQ(hierarchy->VisibleWindows().back()->Key(), "ActivityWindow");

    log_.Clear();
    activity->ProcessBackRequest();
    // The log was cleared just before, so comparing the whole list also shows that the back
    // request caused no hide and no other line.
    EXPECT_EQ(log_.Messages(), (Strings{"ActivityWindow is blocking back requests during an activity."}));
    EXPECT_TRUE(activity->IsVisible());
}

TEST_F(WindowTest, TheLoadingWindowKeepsItsProgress) {
    auto loading = Make<Halvoran::UI::PredefinedWindows::LoadingWindow>("LoadingWindow");
    Halvoran::UI::ILoadingWindow& contract = *loading;
    contract.SetLoadingProgress(0.4F);
    EXPECT_FLOAT_EQ(contract.LoadingProgress(), 0.4F);
}

// A plain test without the fixture: the type registry can be filled and read without starting the
// framework.
TEST(WindowTypesTest, TemplatesCanNameTheWindowKindsAndTheirFields) {
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::UI::RegisterWindowTypes(registry);
    struct Kind {
        const char* name;
        bool creatable;
        std::vector<std::string> fields;
    };
    // The names are also looked up on kinds further down, such as the modal window, so a field
    // must be found there as well as on its base.
    const std::vector<std::string> element{"visibleOnActivation", "showTransitionTime", "hideTransitionTime",
                                           "equalTransitionTime"};
    const std::vector<std::string> window{"key", "groupIdentifier", "alternativeCanvas", "useWindowPool"};
    for (const Kind& kind : std::vector<Kind>{{"Halvoran.UI.UIElement", false, element},
                                              {"Halvoran.UI.Window", false, window},
                                              {"Halvoran.UI.FocusableWindow", false, window},
                                              {"Halvoran.UI.StandardWindow", true, {"supportsSimultaneousTransition"}},
                                              {"Halvoran.UI.ModalWindow", true, window},
                                              {"Halvoran.UI.FreeWindow", true, window},
                                              {"Halvoran.UI.HudWindow", true, {"hudLayer", "renderOffset", "useQueue"}},
                                              {"Halvoran.UI.PredefinedWindows.ActivityWindow", true, element},
                                              {"Halvoran.UI.DefinedWindows.ActivityWindow", true, window},
                                              {"Halvoran.UI.PredefinedWindows.LoadingWindow", true, element}}) {
        const auto* type = registry.FindByFullName(kind.name);
        // Stops the test for an unknown name, since the pointer is used right below.
        ASSERT_NE(type, nullptr) << kind.name;
        EXPECT_EQ(type->CanCreateInstance(), kind.creatable) << kind.name;
        for (const auto& field : kind.fields) EXPECT_NE(type->FindField(field), nullptr) << kind.name << "." << field;
    }
    EXPECT_NE(registry.FindByFullName("Halvoran.UI.HudWindow+HudLayer"), nullptr);
    // The question is put to the base type: a modal window must accept a loading window where a
    // modal is expected.
    EXPECT_TRUE(registry.FindByFullName("Halvoran.UI.ModalWindow")
                    ->IsAssignableFrom(*registry.FindByFullName("Halvoran.UI.PredefinedWindows.LoadingWindow")));
}

}  // namespace
}  // namespace WindowTests
